/*
 * Runs a helper until its output shows work under way, kills it after a random delay and reads the
 * SQLite file left behind. During() returns the helper's lines, which a test can compare with what
 * Rows() finds; Integrity() is one such query. The delays come from the seeded generator, so each
 * call to During() that reaches the kill advances it.
 */
#include "support/KillRun.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

namespace {
const char* const kCheck = "killcheck";
}

QByteArray KillRun::During(const QString& program, const QStringList& args, const QString& home, int maxMs,
                           QString* error) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home);
    p.setProcessEnvironment(env);
    // Error output bypasses the captured text, so a warning cannot be counted as one of the two
    // lines.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(program, args);
    if (!p.waitForStarted(10000)) {
        *error = program + QStringLiteral(" did not start");
        return {};
    }
    QByteArray out;
    // Work has begun once a line after the "db" line is there.
    QElapsedTimer clock;
    clock.start();
    while (out.count('\n') < 2 && clock.elapsed() < 20000 && p.state() == QProcess::Running) {
        p.waitForReadyRead(100);
        out += p.readAllStandardOutput();
    }
    if (out.count('\n') < 2) {
        *error = program + QStringLiteral(" wrote nothing: ") + QString::fromLocal8Bit(out);
        p.kill();
        p.waitForFinished(5000);
        return {};
    }
    // bounded(150) gives 0 to 149, so with maxMs 150 the delay is 1 to 150 ms.
    QThread::msleep(1 + random_.bounded(quint32(maxMs)));
    p.kill();  // SIGKILL
    p.waitForFinished(5000);
    // Lines still in the pipe at the kill are collected too.
    return out + p.readAllStandardOutput();
}

QList<QVariantList> KillRun::Rows(const QString& file, const QString& sql) {
    QList<QVariantList> rows;
    {
        // The inner scope destroys the handle and query before removeDatabase(), which needs the
        // connection unused.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(kCheck));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql)) {
                while (q.next()) {
                    QVariantList row;
                    for (int i = 0; i < q.record().count(); ++i) row << q.value(i);
                    rows << row;
                }
            }
            q.finish();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QLatin1String(kCheck));
    return rows;
}

QString KillRun::Integrity(const QString& file) {
    const QList<QVariantList> rows = Rows(file, QStringLiteral("PRAGMA integrity_check"));
    return rows.isEmpty() ? QStringLiteral("no answer") : rows.first().value(0).toString();
}
