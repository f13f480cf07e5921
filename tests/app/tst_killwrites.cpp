// SIGKILL at random moments while the program writes its database: settings, resume positions, notes
// and watched stretches, and the uploads queue. After every kill the file passes SQLite's integrity check and nothing
// that was committed is gone; a queued upload is either on the server already or still queued, and the next start sends
// it. The writer is a helper process of ours (vx_killhelper) driving the program's code.
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

#include "model/WatchedSpans.h"
#include "support/KillRun.h"
#include "support/VxServerProcess.h"

namespace {
constexpr int kKills = 25;

// What a killed helper said before it died.
struct Said {
    QString db, journal, sync;
    QString learner, learnerJournal, learnerSync;  // the learner's own file
    QList<qint64> numbers;                         // of every "stored" or "queued" line
    qint64 Last() const { return numbers.isEmpty() ? -1 : numbers.last(); }
};

Said Parse(const QByteArray& out) {
    Said s;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.value(0) == "db" && w.size() == 4) {
            s.db = QFile::decodeName(w[1]);
            s.journal = QString::fromLatin1(w[2]);
            s.sync = QString::fromLatin1(w[3]);
        } else if (w.value(0) == "learner" && w.size() == 4) {
            s.learner = QFile::decodeName(w[1]);
            s.learnerJournal = QString::fromLatin1(w[2]);
            s.learnerSync = QString::fromLatin1(w[3]);
        } else if ((w.value(0) == "stored" || w.value(0) == "queued") && w.size() == 2) {
            s.numbers << w[1].toLongLong();
        }
    }
    return s;
}

// The number a watched-intervals record of the helper carries in its item identifier.
qint64 NumberOf(const QByteArray& record) {
    if (record.size() < 38) return -1;
    qint64 n = 0;
    for (int i = 34; i < 38; ++i) n = (n << 8) | quint8(record[i]);
    return n;
}
}  // namespace

class TestKillWrites : public QObject {
    Q_OBJECT
private:
    KillRun kill_{16};

    static QString Helper() {
        return qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tests/app/vx_killhelper");
    }

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(Helper()), qPrintable(Helper())); }

    // Settings and resume positions: every kill leaves a sound file, and each value is at least the
    // last one the helper saw committed (at most two further: writes that were under way).
    void killDuringWrites_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("query");
        QTest::newRow("settings") << "settings"
                                  << "SELECT val FROM configs WHERE key IN ('pgain', 'prate', 'dltill')";
        QTest::newRow("resume positions") << "metas"
                                          << "SELECT num FROM metas WHERE key = 0";
    }
    void killDuringWrites() {
        QFETCH(QString, mode);
        QFETCH(QString, query);
        QTemporaryDir home;
        qint64 committed = 0;
        int kills = 0;
        for (int k = 0; k < kKills; ++k) {
            QString error;
            const Said said = Parse(kill_.During(Helper(), {mode}, home.path(), 150, &error));
            QVERIFY2(error.isEmpty(), qPrintable(error));
            ++kills;
            QCOMPARE(said.journal, QStringLiteral("delete"));
            QCOMPARE(said.sync, QStringLiteral("2"));  // FULL
            QCOMPARE(KillRun::Integrity(said.db), QStringLiteral("ok"));
            committed = qMax(committed, said.Last());
            const QList<QVariantList> rows = KillRun::Rows(said.db, query);
            QCOMPARE(rows.size(), mode == QLatin1String("settings") ? 3 : 10);
            for (const QVariantList& row : rows) {
                const qint64 value = row.value(0).toLongLong();
                QVERIFY2(
                    value >= committed && value <= committed + 2,
                    qPrintable(QStringLiteral("kill %1: %2 stored, %3 committed").arg(k).arg(value).arg(committed)));
            }
        }
        qInfo("%s: %d kills survived, %lld writes committed", qPrintable(mode), kills, committed);
    }

    // Notes: every note kept before the kill is there with its edit, in order and without a gap; at
    // most the one under way is there besides, as written or as edited (and stays so: the next start
    // goes on with the next note); the watched stretches reach at least the last committed second.
    void killDuringNoteWrites() {
        QTemporaryDir home;
        qint64 committed = 0;
        QSet<int> interrupted;  // notes a kill caught between their writing and their edit
        for (int k = 0; k < kKills; ++k) {
            QString error;
            const Said said = Parse(kill_.During(Helper(), {QStringLiteral("notes")}, home.path(), 150, &error));
            QVERIFY2(error.isEmpty(), qPrintable(error));
            // Notes and stretches live in the learner's own file, written ahead of a log.
            QCOMPARE(said.learnerJournal, QStringLiteral("wal"));
            QCOMPARE(said.learnerSync, QStringLiteral("2"));
            QCOMPARE(KillRun::Integrity(said.learner), QStringLiteral("ok"));
            committed = qMax(committed, said.Last());
            const QList<QVariantList> notes =
                KillRun::Rows(said.learner, QStringLiteral("SELECT body FROM notes ORDER BY id"));
            const QString where =
                QStringLiteral("kill %1, %2 committed, %3 rows").arg(k).arg(committed).arg(notes.size());
            QVERIFY2(notes.size() >= committed && notes.size() <= committed + 1, qPrintable(where));
            if (notes.size() > committed) interrupted.insert(notes.size());
            for (int i = 0; i < notes.size(); ++i) {
                const QString body = notes.at(i).value(0).toString();
                const QString kept = QStringLiteral("note %1 kept").arg(i + 1);
                QVERIFY2(body == kept || (interrupted.contains(i + 1) && body == QStringLiteral("note %1").arg(i + 1)),
                         qPrintable(where + QStringLiteral(": ") + body));
            }
            const QList<QVariantList> spans =
                KillRun::Rows(said.learner, QStringLiteral("SELECT spans, length FROM watched"));
            QCOMPARE(spans.size(), committed > 0 ? 1 : spans.size());
            if (!spans.isEmpty()) {
                const qint64 ms =
                    WatchedSpans::Decode(spans.at(0).value(0).toByteArray(), spans.at(0).value(1).toLongLong())
                        .WatchedMs();
                QVERIFY2(ms >= committed * 1000 && ms <= (committed + 1) * 1000, qPrintable(where));
            }
        }
        qInfo("notes: %d kills survived, %lld notes committed", kKills, committed);
    }

    // Uploads: a record the helper had queued is, after the kill, on the server or still in the queue;
    // the next start sends what is queued and empties the queue. Nothing is lost; a record may reach
    // the server twice (it was taken, but the kill came before its row went).
    void killDuringUploads() {
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        const QString port = QString::number(server.Port());
        const QString ca = server.Folder() + QStringLiteral("/tls/ca.crt");
        QTemporaryDir home;
        QSet<qint64> queued;
        QString db;
        for (int k = 0; k < kKills; ++k) {
            QString error;
            const Said said = Parse(
                kill_.During(Helper(), {"upload", port, ca, QString::number(k * 100000)}, home.path(), 300, &error));
            QVERIFY2(error.isEmpty(), qPrintable(error));
            db = said.db;
            QCOMPARE(KillRun::Integrity(db), QStringLiteral("ok"));
            for (qint64 n : said.numbers) queued.insert(n);
            QSet<qint64> kept;
            for (const QVariantList& row : KillRun::Rows(db, QStringLiteral("SELECT body FROM uploads")))
                kept.insert(NumberOf(row.value(0).toByteArray()));
            QSet<qint64> taken;
            for (const VxRecord& r : server.Records())
                if (r.type == 110 && r.status == 200) taken.insert(NumberOf(r.body));
            for (qint64 n : said.numbers)
                QVERIFY2(kept.contains(n) || taken.contains(n),
                         qPrintable(QStringLiteral("record %1 lost at kill %2").arg(n).arg(k)));
        }
        QVERIFY(queued.size() > kKills);

        // The next start.
        QProcess next;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        next.setProcessEnvironment(env);
        next.start(Helper(), {"resend", port, ca});
        QVERIFY(next.waitForFinished(40000));
        QCOMPARE(next.exitCode(), 0);
        QCOMPARE(KillRun::Integrity(db), QStringLiteral("ok"));
        QVERIFY(KillRun::Rows(db, QStringLiteral("SELECT body FROM uploads")).isEmpty());
        QSet<qint64> taken;
        int received = 0;
        for (const VxRecord& r : server.Records()) {
            if (r.type != 110 || r.status != 200) continue;
            taken.insert(NumberOf(r.body));
            ++received;
        }
        for (qint64 n : queued) QVERIFY2(taken.contains(n), qPrintable(QStringLiteral("record %1 never sent").arg(n)));
        qInfo("uploads: %d kills survived, %d records queued, %d received (%d twice)", kKills, int(queued.size()),
              received, received - int(taken.size()));
    }
};

QTEST_GUILESS_MAIN(TestKillWrites)
#include "tst_killwrites.moc"
