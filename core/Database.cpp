#include "core/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QVariant>
#include <sqlite3.h>

#include "core/LearnerDatabase.h"
#include "core/Restart.h"

namespace {
const char* const kDbName = "vx5.db";
const char* const kOldDbName = "vx.db";
const char* const kOldConnection = "vx4";
const char* const kLearnerDbName = "learner.db";
bool g_unreadable = false;
QString g_learnerSetAside;

void CreateSchema(QSqlDatabase& db) {
    static const char* const statements[] = {
        "CREATE TABLE packages (lid BLOB PRIMARY KEY, user BLOB, info TEXT)",
        "CREATE TABLE courses (lid BLOB, cid BLOB, data BLOB, info TEXT, path TEXT, sync INTEGER, star INTEGER, "
        "last INTEGER, PRIMARY KEY (lid, cid))",
        "CREATE TABLE downloads (id INTEGER PRIMARY KEY AUTOINCREMENT, lid BLOB, cid BLOB, mid BLOB, low INTEGER, "
        "size INTEGER, name TEXT)",
        "CREATE UNIQUE INDEX uniq ON downloads (lid, cid, mid, low)",
        "CREATE TABLE uploads (id INTEGER PRIMARY KEY AUTOINCREMENT, body BLOB)",
        "CREATE TABLE metas (id BLOB, key INTEGER, num INTEGER, buf BLOB, PRIMARY KEY (id, key))",
        "CREATE TABLE configs (key TEXT PRIMARY KEY, val BLOB)",
        "INSERT INTO configs (key, val) VALUES ('ver', '1')",
    };
    QSqlQuery q(db);
    for (const char* s : statements) q.exec(QString::fromLatin1(s));  // not checked: a half schema shows later
}

// Records waiting in `uploads` (exam results, watched time) exist nowhere else, so a commit must
// survive a power cut, not only a crash of the program. The rollback journal with full syncs does
// that: the journal reaches the disk before the database changes, and the database before the
// journal goes. Write-ahead logging would sync less, but leaves "-wal" and "-shm" files beside the
// database that a reset, which removes "vx5.db" alone, would leave for the next fresh database to
// stumble over; the program writes a few rows per item, so the extra syncs cost nothing that shows.
// Both are set every time: the journal mode sticks to a file that another tool switched to WAL.
void ChooseDurability(QSqlDatabase& db) {
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

void ImportOldGeneration(QSqlDatabase& db, const QDir& folder) {
    const QString oldPath = folder.filePath(QString::fromLatin1(kOldDbName));
    if (!QFile::exists(oldPath)) return;
    {
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QString::fromLatin1(kOldConnection));
        old.setDatabaseName(oldPath);
        if (!old.open()) {
            old = QSqlDatabase();
            QSqlDatabase::removeDatabase(QString::fromLatin1(kOldConnection));
            return;
        }
        QSqlQuery read(old);
        QSqlQuery write(db);
        if (read.exec(QStringLiteral("SELECT lid FROM packages"))) {
            while (read.next()) {
                write.prepare(QStringLiteral("INSERT INTO packages (lid) VALUES (?)"));
                write.addBindValue(read.value(0));
                write.exec();  // a collision with an existing package is skipped
            }
        }
        if (read.exec(QStringLiteral("SELECT * FROM courses"))) {
            const QSqlRecord rec = read.record();
            const int lid = rec.indexOf(QStringLiteral("lid")), cid = rec.indexOf(QStringLiteral("cid"));
            const int info = rec.indexOf(QStringLiteral("info")), path = rec.indexOf(QStringLiteral("path"));
            while (read.next()) {
                write.prepare(QStringLiteral("INSERT INTO courses (lid, cid, info, path) VALUES (?, ?, ?, ?)"));
                write.addBindValue(read.value(lid));
                write.addBindValue(read.value(cid));
                write.addBindValue(read.value(info));
                write.addBindValue(read.value(path));
                write.exec();  // rows that collide with existing keys are skipped silently
            }
        }
        read.finish();
        old.close();
    }
    QSqlDatabase::removeDatabase(QString::fromLatin1(kOldConnection));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm"));
    QFile::rename(oldPath, folder.filePath(QStringLiteral("vx4@") + stamp + QStringLiteral(".db")));
}
}  // namespace

QString DatabaseFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

bool OpenDatabase(LearnerFile learner) {
    QSqlDatabase db = QSqlDatabase::contains(QSqlDatabase::defaultConnection)
                          ? QSqlDatabase::database(QSqlDatabase::defaultConnection, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"));
    const QString folderPath = DatabaseFolder();
    QDir().mkpath(folderPath);
    const QDir folder(folderPath);
    db.setDatabaseName(folder.filePath(QString::fromLatin1(kDbName)));
    if (!db.open()) return false;
    ChooseDurability(db);

    g_unreadable = false;
    int version = 0;
    {
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("SELECT val FROM configs WHERE key='ver'"))) {
            if (q.next()) version = q.value(0).toString().toInt();
        } else if (!q.lastError().databaseText().contains(QStringLiteral("no such table"))) {
            // SQLite opens lazily: a file that is not a database fails here, not in open().
            g_unreadable = true;
            return true;
        }
    }
    if (version == 0) CreateSchema(db);
    if (version != 0 && version != 1) return true;
    ImportOldGeneration(db, folder);
    g_learnerSetAside.clear();
    // Without the learner's file the player still plays; its notes and progress are then not kept.
    if (learner == LearnerFile::Attach)
        LearnerDatabase::Attach(db, folder.filePath(QString::fromLatin1(kLearnerDbName)), &g_learnerSetAside);
    return true;
}

QByteArray StoredValueBeforeStart(const char* key) {
    const QByteArray path = QFile::encodeName(QDir(DatabaseFolder()).filePath(QString::fromLatin1(kDbName)));
    if (!QFile::exists(QString::fromLocal8Bit(path))) return QByteArray();
    sqlite3* db = nullptr;
    QByteArray value;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT val FROM configs WHERE key = ?", -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_bind_text(statement, 1, key, -1, SQLITE_STATIC) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const void* bytes = sqlite3_column_blob(statement, 0);
            value = QByteArray(static_cast<const char*>(bytes), sqlite3_column_bytes(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);  // also after a failed open, which still hands out a handle
    return value;
}

QString LearnerFileSetAside() {
    return g_learnerSetAside;
}

bool DatabaseIsOpen() {
    return QSqlDatabase::database(QSqlDatabase::defaultConnection, false).isOpen();
}

bool DatabaseUnreadable() {
    return g_unreadable;
}

void RemoveDatabaseFile() {
    QString path;
    {
        QSqlDatabase db = QSqlDatabase::database(QSqlDatabase::defaultConnection, false);
        path = db.databaseName();
        db.close();
    }
    if (path.isEmpty()) path = QDir(DatabaseFolder()).filePath(QString::fromLatin1(kDbName));
    QFile::remove(path);
}

void ResetDatabase() {
    // The program closes first (its last writes go to the file that is then deleted); while an exam
    // runs the reset does not happen and the file stays.
    Restart::FreshProcess(RemoveDatabaseFile);
}
