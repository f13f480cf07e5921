#include "core/LearnerDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include "core/CaptionTables.h"
#include "core/LearnerTables.h"

namespace {
const char* const kSchema = "learner";
// The tables an older release kept in the program's file. The cues' index is left for last: it holds
// no key to skip a row already copied, so it is copied only into an empty index.
const char* const kMovedTables[] = {"notes", "watched", "places", "captions", "caption_choice"};
const char* const kCueColumns = "words, keys, shown, lid, cid, mid, lang, origin, start, stop";

bool AttachFile(QSqlDatabase& db, const QString& path, QSqlError* error) {
    QSqlQuery q(db);
    q.prepare(QStringLiteral("ATTACH DATABASE ? AS learner"));
    q.addBindValue(path);
    if (q.exec()) {
        // SQLite reads a file's header lazily: a file that is not a database fails here.
        if (q.exec(QStringLiteral("SELECT count(*) FROM learner.sqlite_master"))) return true;
        *error = q.lastError();
        q.exec(QStringLiteral("DETACH DATABASE learner"));
        return false;
    }
    *error = q.lastError();
    return false;
}

bool NotADatabase(const QSqlError& error) {
    const QString text = error.databaseText();
    return text.contains(QStringLiteral("not a database")) || text.contains(QStringLiteral("malformed"));
}

// The damaged file and its log move together, so that a new file never replays an old log.
QString SetAside(const QString& path) {
    const QFileInfo info(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm-ss"));
    QString aside = info.dir().filePath(QStringLiteral("learner-damaged-") + stamp + QStringLiteral(".db"));
    for (int n = 2; QFile::exists(aside); ++n)
        aside = info.dir().filePath(QStringLiteral("learner-damaged-%1-%2.db").arg(stamp).arg(n));
    if (!QFile::rename(path, aside)) return QString();
    for (const char* log : {"-wal", "-shm"})
        if (QFile::exists(path + QLatin1String(log)))
            QFile::rename(path + QLatin1String(log), aside + QLatin1String(log));
    return aside;
}

QStringList ProgramFileTables(QSqlDatabase& db) {
    QStringList names;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM main.sqlite_master WHERE type = 'table'"))) return names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

QString Columns(QSqlDatabase& db, const QString& table) {
    QStringList names;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA main.table_info(") + table + QLatin1Char(')'));  // our own table names
    while (q.next()) names << q.value(1).toString();
    return names.join(QStringLiteral(", "));
}

bool RunAll(QSqlDatabase& db, const QStringList& statements) {
    QSqlQuery q(db);
    for (const QString& s : statements)
        if (!q.exec(s)) return false;
    return true;
}

// Copies the rows, committed in the learner's file alone, then drops the old tables in the
// program's file. SQLite cannot commit one transaction atomically across a file written ahead of a
// log and another, so it is two; a cut between them leaves the rows in both, and the next open copies
// again: keyed rows already there are skipped, and the index is only copied into an empty one.
void MoveOldRows(QSqlDatabase& db) {
    const QStringList present = ProgramFileTables(db);
    QStringList copy, drop;
    for (const char* t : kMovedTables) {
        const QString table = QString::fromLatin1(t);
        if (!present.contains(table)) continue;
        copy << QStringLiteral("INSERT OR IGNORE INTO learner.%1 (%2) SELECT %2 FROM main.%1")
                    .arg(table, Columns(db, table));
        drop << QStringLiteral("DROP TABLE main.") + table;
    }
    if (present.contains(QStringLiteral("cues"))) {
        QSqlQuery count(db);
        const bool empty = count.exec(QStringLiteral("SELECT count(*) FROM learner.cues")) && count.next() &&
                           count.value(0).toLongLong() == 0;
        if (empty)
            copy << QStringLiteral("INSERT INTO learner.cues (%1) SELECT %1 FROM main.cues")
                        .arg(QString::fromLatin1(kCueColumns));
        drop << QStringLiteral("DROP TABLE main.cues");
    }
    if (drop.isEmpty()) return;
    if (!db.transaction()) return;
    if (!RunAll(db, copy) || !db.commit()) {
        // Nothing moved: the old tables stay in use, and the next open tries again.
        db.rollback();
        return;
    }
    if (!db.transaction()) return;
    if (!RunAll(db, drop) || !db.commit()) db.rollback();
}
}  // namespace

namespace LearnerDatabase {

bool Attach(QSqlDatabase& db, const QString& path, QString* setAside) {
    setAside->clear();
    QSqlError error;
    if (!AttachFile(db, path, &error)) {
        if (!QFile::exists(path) || !NotADatabase(error)) return false;
        *setAside = SetAside(path);
        if (setAside->isEmpty() || !AttachFile(db, path, &error)) return false;
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA learner.journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA learner.synchronous=FULL"));
    const QString schema = QString::fromLatin1(kSchema);
    CreateLearnerTables(db, schema);
    CreateCaptionTables(db, schema);
    MoveOldRows(db);
    return true;
}

}  // namespace LearnerDatabase
