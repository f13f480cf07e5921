/*
 * Runs OpenDatabase on throwaway profiles and checks the files and rows it leaves: a fresh schema,
 * upgrades, the import of an older file, damaged files and a reset. Tests that need an existing
 * file write it first through a separate connection named "writer", or damage one that
 * OpenDatabase made. Version, Count and Tables then look at the default connection, where "vx5.db"
 * is the main schema and "learner.db" is attached as "learner". A restart is played by closing the
 * default connection and calling OpenDatabase again on the same profile.
 */
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <algorithm>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "support/TestProfile.h"
#include "ui/DatabaseError.h"
#include "ui/WDialog.h"

namespace {
// The tables or indexes of one schema of the default connection, without SQLite's own and the
// full-text index's storage.
QStringList Tables(const QString& type, const QString& schema = QStringLiteral("main")) {
    QSqlQuery q;
    // A schema name cannot be bound as a value, so it is joined into the text. In LIKE the
    // underscore stands for exactly one character, so 'cues_%' hides names such as "cues_data" but
    // keeps the table "cues" itself.
    q.prepare(QStringLiteral("SELECT name FROM ") + schema +  // the schema names come from the test itself
              QStringLiteral(".sqlite_master WHERE type = ? AND name NOT LIKE 'sqlite_%' AND name NOT LIKE "
                             "'cues_%' ORDER BY name"));
    q.addBindValue(type);
    q.exec();
    QStringList names;
    while (q.next()) names << q.value(0).toString();
    return names;
}

// Gives a null string when the row or the table is missing, which equals none of the versions the
// tests expect.
QString Version() {
    QSqlQuery q(QStringLiteral("SELECT val FROM configs WHERE key='ver'"));
    return q.next() ? q.value(0).toString() : QString();
}

// Returns -1 when the query fails, so a missing table differs from an empty one, which gives 0.
// SQLite looks up a plain name in the main schema before the attached ones, so "notes" finds
// learner.notes once the main file has no such table.
int Count(const QString& table) {
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM ") + table);  // table names come from the test itself
    return q.next() ? q.value(0).toInt() : -1;
}

// Writes a database of the previous generation with the given packages and courses.
void WriteOldGeneration(const QString& path, const QList<QByteArray>& lids,
                        const QList<QStringList>& courses /* lid, cid, info, path */) {
    {
        // The inner block ends the life of both the connection object and its query before
        // removeDatabase runs. Qt warns about a connection that is removed while still in use, and
        // its queries stop working.
        QSqlDatabase old = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        old.setDatabaseName(path);
        QVERIFY(old.open());
        QSqlQuery q(old);
        QVERIFY(q.exec(QStringLiteral("CREATE TABLE packages (lid BLOB PRIMARY KEY, user BLOB, info TEXT)")));
        QVERIFY(
            q.exec(QStringLiteral("CREATE TABLE courses (lid BLOB, cid BLOB, data BLOB, info TEXT, path TEXT, "
                                  "sync INTEGER, PRIMARY KEY (lid, cid))")));
        for (const QByteArray& lid : lids) {
            q.prepare(QStringLiteral("INSERT INTO packages (lid, user, info) VALUES (?, '{}', '{}')"));
            q.addBindValue(lid);
            QVERIFY(q.exec());
        }
        for (const QStringList& c : courses) {
            q.prepare(
                QStringLiteral("INSERT INTO courses (lid, cid, data, info, path, sync) VALUES (?, ?, ?, ?, ?, 7)"));
            // Bound as bytes, so the key is stored as a blob. SQLite never treats a blob and a
            // text as equal, so a key stored as text would not collide with the same key in the
            // new database.
            q.addBindValue(c[0].toLatin1());
            q.addBindValue(c[1].toLatin1());
            // This and the fixed sync of 7 are real values on purpose: the import test expects
            // both columns to be null afterwards, which shows that they were dropped and not
            // merely empty before.
            q.addBindValue(QByteArray("[{\"old\":1}]"));
            q.addBindValue(c[2]);
            q.addBindValue(c[3]);
            QVERIFY(q.exec());
        }
        old.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
}
}  // namespace

// The tests share no members. Each one makes its own TestProfile, so none depends on rows left by
// another.
class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QString::fromLatin1(kAppName)); }

    // The program's own tables in "vx5.db"; everything of the learner's in "learner.db" beside it,
    // written ahead of a log so that a note typed and a stretch watched cost one small sync.
    void freshProfileGetsSchema() {
        TestProfile profile;
        // The folder must be missing here, which proves that OpenDatabase creates it and not the
        // test profile.
        QVERIFY(!QDir(profile.Folder()).exists());
        QVERIFY(OpenDatabase());
        QVERIFY(QFile::exists(profile.File(QStringLiteral("vx5.db"))));
        QCOMPARE(Tables(QStringLiteral("table")),
                 QStringList({"configs", "courses", "downloads", "metas", "packages", "uploads"}));
        // The indexes SQLite makes for primary keys are called sqlite_autoindex_ and so on, and
        // the filter in Tables drops them. Only indexes created by name remain.
        QCOMPARE(Tables(QStringLiteral("index")), QStringList({"uniq"}));
        QCOMPARE(Version(), QStringLiteral("1"));
        QVERIFY(!DatabaseUnreadable());

        // table_info gives one row per column of the table, with the name in field 1 and the
        // declared type in field 2.
        QSqlQuery columns(QStringLiteral("PRAGMA table_info(packages)"));
        QStringList described;
        while (columns.next()) described << columns.value(1).toString() + ' ' + columns.value(2).toString();
        QCOMPARE(described, QStringList({"lid BLOB", "user BLOB", "info TEXT"}));

        QVERIFY(QFile::exists(profile.File(QStringLiteral("learner.db"))));
        QCOMPARE(Tables(QStringLiteral("table"), QStringLiteral("learner")),
                 QStringList({"caption_choice", "captions", "cues", "notes", "places", "watched"}));
        QCOMPARE(Tables(QStringLiteral("index"), QStringLiteral("learner")), QStringList({"notes_item"}));
        // The schema prefix asks for the journal mode of the attached file alone. The main file
        // has a mode of its own, which is not checked here.
        QSqlQuery mode(QStringLiteral("PRAGMA learner.journal_mode"));
        QVERIFY(mode.next());
        QCOMPARE(mode.value(0).toString(), QStringLiteral("wal"));
        // The learner's tables are reached by their plain names.
        QSqlQuery q;
        // Written by the plain name and counted by the full one, which shows that the row landed
        // in the learner's file.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO notes (lid, cid, mid, at, body) VALUES ('L', 'C', 'M', 5, 'n')")));
        QCOMPARE(Count(QStringLiteral("learner.notes")), 1);
    }

    // A tool that only reads or adds courses never makes the learner's file.
    void toolsLeaveTheLearnerFileAlone() {
        TestProfile profile;
        QVERIFY(OpenDatabase(LearnerFile::Leave));
        QVERIFY(QFile::exists(profile.File(QStringLiteral("vx5.db"))));
        QVERIFY(!QFile::exists(profile.File(QStringLiteral("learner.db"))));
        QCOMPARE(Tables(QStringLiteral("table")),
                 QStringList({"configs", "courses", "downloads", "metas", "packages", "uploads"}));
    }

    // A profile of the release before: the learner's rows in "vx5.db". Every row moves to
    // "learner.db", the old tables go, and a move cut short after its copy (both files holding the
    // rows) moves nothing twice.
    void learnerRowsMoveOut_data() {
        QTest::addColumn<bool>("copiedBefore");
        QTest::newRow("rows in the program's file") << false;
        QTest::newRow("a move cut short after the copy") << true;
    }
    void learnerRowsMoveOut() {
        QFETCH(bool, copiedBefore);
        TestProfile profile;
        // OpenDatabase has not run yet, and SQLite creates a missing file but not a missing
        // folder.
        QDir().mkpath(profile.Folder());
        const char* const learnerTables[] = {
            "CREATE TABLE notes (id INTEGER PRIMARY KEY AUTOINCREMENT, lid BLOB, cid BLOB, mid BLOB, at INTEGER, "
            "body TEXT, made INTEGER, changed INTEGER)",
            "CREATE INDEX notes_item ON notes (lid, cid, mid, at)",
            "CREATE TABLE watched (lid BLOB, cid BLOB, mid BLOB, spans BLOB, length INTEGER, "
            "PRIMARY KEY (lid, cid, mid))",
            "CREATE TABLE places (lid BLOB, cid BLOB, mid BLOB, rate INTEGER, done INTEGER, PRIMARY KEY (lid, cid))",
            "CREATE TABLE captions (lid BLOB, cid BLOB, mid BLOB, lang TEXT, file TEXT, origin INTEGER, "
            "state INTEGER, PRIMARY KEY (lid, cid, mid, lang, origin))",
            "CREATE VIRTUAL TABLE cues USING fts5(words, keys, shown UNINDEXED, lid UNINDEXED, cid UNINDEXED, "
            "mid UNINDEXED, lang UNINDEXED, origin UNINDEXED, start UNINDEXED, stop UNINDEXED, columnsize = 0, "
            "detail = column, tokenize = 'unicode61 remove_diacritics 2')",
            "CREATE TABLE caption_choice (lid BLOB, cid BLOB, lang TEXT, PRIMARY KEY (lid, cid))",
        };
        // The note ids 1 and 7 leave a gap on purpose. If the move numbered the rows anew they
        // would become 1 and 2 and the next note would get 3, while kept ids lead to 8.
        const char* const rows[] = {
            "INSERT INTO notes VALUES (1, 'L1', 'C1', 'M1', 65000, 'light', 10, 11)",
            "INSERT INTO notes VALUES (7, 'L1', 'C1', 'M2', -1, 'a page', 12, 12)",
            "INSERT INTO watched VALUES ('L1', 'C1', 'M1', x'0102', 90000)",
            "INSERT INTO places VALUES ('L1', 'C1', 'M1', 150, 420)",
            "INSERT INTO captions VALUES ('L1', 'C1', 'M1', 'fa', 'm1.fa.vtt', 1, 0)",
            "INSERT INTO cues (words, keys, shown, lid, cid, mid, lang, origin, start, stop) VALUES "
            "('light', 'k1', 'Light', 'L1', 'C1', 'M1', 'en', 0, 0, 900), "
            "('shadow', 'k1', 'Shadow', 'L1', 'C1', 'M1', 'en', 0, 900, 1800)",
            "INSERT INTO caption_choice VALUES ('L1', 'C1', 'fa')",
        };
        // Writes the same learner tables and rows into either file. For the program's file it
        // first adds the packages table and the version row, so that OpenDatabase meets a file of
        // version 1. The connection and its query are locals, so they are gone when the name
        // "writer" is removed after the call.
        auto write = [&](const QString& file, bool program) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            db.setDatabaseName(profile.File(file));
            QVERIFY(db.open());
            QSqlQuery q(db);
            if (program) {
                for (const char* s : {"CREATE TABLE packages (lid BLOB PRIMARY KEY, user BLOB, info TEXT)",
                                      "CREATE TABLE configs (key TEXT PRIMARY KEY, val BLOB)",
                                      "INSERT INTO configs (key, val) VALUES ('ver', '1')"})
                    QVERIFY2(q.exec(QString::fromLatin1(s)), s);
            }
            for (const char* s : learnerTables) QVERIFY2(q.exec(QString::fromLatin1(s)), s);
            for (const char* s : rows) QVERIFY2(q.exec(QString::fromLatin1(s)), s);
            db.close();
        };
        write(QStringLiteral("vx5.db"), true);
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        if (copiedBefore) write(QStringLiteral("learner.db"), false);
        // Without a second file the name was already removed above, and this call finds nothing to
        // do.
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));

        // The first pass performs the move and the second must find it done. Notes are counted
        // before each pass adds its own: 2 at first, then 3, because the first pass inserted id 8.
        // The second pass gets id 9.
        for (int start = 0; start < 2; ++start) {
            QVERIFY(OpenDatabase());
            for (const char* table : {"notes", "watched", "places", "captions", "cues", "caption_choice"})
                QVERIFY2(!Tables(QStringLiteral("table")).contains(QString::fromLatin1(table)), table);
            // Each start below adds one note of its own.
            const std::pair<const char*, int> counts[] = {{"notes", 2 + start}, {"watched", 1}, {"places", 1},
                                                          {"captions", 1},      {"cues", 2},    {"caption_choice", 1}};
            // With the copy already made, both files hold the same rows, so a move that simply
            // appended would give 4 cues instead of 2. The cues table has no key that would refuse
            // a second copy, which makes its count the most telling one.
            for (const auto& [table, count] : counts)
                QCOMPARE(Count(QStringLiteral("learner.") + QString::fromLatin1(table)), count);
            QSqlQuery note(QStringLiteral("SELECT id, at, body FROM learner.notes ORDER BY id"));
            QVERIFY(note.next());
            QCOMPARE(note.value(0).toInt(), 1);
            QCOMPARE(note.value(1).toInt(), 65000);
            QCOMPARE(note.value(2).toString(), QStringLiteral("light"));
            QSqlQuery place(QStringLiteral("SELECT mid, rate, done FROM learner.places"));
            QVERIFY(place.next());
            QCOMPARE(place.value(1).toInt(), 150);
            // MATCH goes through the full-text index, so this shows that the moved cues can be
            // searched and not only that their rows arrived.
            QSqlQuery found(QStringLiteral("SELECT shown FROM cues WHERE cues MATCH 'shadow'"));
            QVERIFY(found.next());
            QCOMPARE(found.value(0).toString(), QStringLiteral("Shadow"));
            // A new note goes on from the highest id, as it did in the old file.
            QSqlQuery next;
            QVERIFY(next.exec(QStringLiteral("INSERT INTO notes (lid, body) VALUES ('L1', 'next')")));
            QCOMPARE(next.lastInsertId().toInt(), 8 + start);
            TestProfile::CloseDefaultConnection();
        }
    }

    // A learner's file that is not a database is set aside under another name, never deleted, and a
    // new one takes its place; the program's file is untouched.
    void damagedLearnerFileSetAside() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        {
            // The query lives in its own block so that it is gone before the default connection is
            // closed.
            QSqlQuery q;
            QVERIFY(q.exec(QStringLiteral("INSERT INTO uploads (body) VALUES ('kept')")));
        }
        TestProfile::CloseDefaultConnection();
        // 22 bytes repeated 300 times make 6600. The file must not be empty, because SQLite
        // accepts an empty file as a new database and nothing would count as damaged.
        const QByteArray garbage = QByteArray("not a database at all\n").repeated(300);
        // A write-ahead log left beside the file could be applied to the replaced contents, so
        // both companion files go before the garbage is written.
        for (const char* extra : {"-wal", "-shm"}) QFile::remove(profile.File(QStringLiteral("learner.db") + extra));
        {
            QFile f(profile.File(QStringLiteral("learner.db")));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(garbage);
        }
        QVERIFY(OpenDatabase());
        QVERIFY(!DatabaseUnreadable());
        const QString aside = LearnerFileSetAside();
        QVERIFY(!aside.isEmpty());
        QVERIFY2(QFileInfo(aside).fileName().startsWith(QStringLiteral("learner-damaged-")), qPrintable(aside));
        QFile kept(aside);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // Comparing every byte shows that the file was only moved to its new name, not repaired or
        // cut.
        QCOMPARE(kept.readAll(), garbage);
        QCOMPARE(Count(QStringLiteral("uploads")), 1);
        QSqlQuery note;
        QVERIFY(note.exec(QStringLiteral("INSERT INTO notes (lid, body) VALUES ('L1', 'fresh')")));
        QCOMPARE(Count(QStringLiteral("learner.notes")), 1);
        TestProfile::CloseDefaultConnection();
        QVERIFY(OpenDatabase());
        QVERIFY(LearnerFileSetAside().isEmpty());  // said once, for the open that did it
    }

    // Opening a profile that is already current must change nothing. A table made anew would lose
    // the upload, and a version row written again as a second one would raise the count of configs
    // to 2.
    void secondStartCreatesNothing() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("INSERT INTO uploads (body) VALUES ('kept')")));
        TestProfile::CloseDefaultConnection();
        QVERIFY(OpenDatabase());
        QCOMPARE(Count(QStringLiteral("uploads")), 1);
        QCOMPARE(Count(QStringLiteral("configs")), 1);  // still only the version row
    }

    // A database written before notes, progress and captions existed: every row stays, the version
    // row too, and the new tables start empty.
    void upgradeKeepsEveryRow() {
        TestProfile profile;
        QDir().mkpath(profile.Folder());
        {
            QSqlDatabase before = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            before.setDatabaseName(profile.File(QStringLiteral("vx5.db")));
            QVERIFY(before.open());
            QSqlQuery q(before);
            // These are the six tables of the program's file without any of the learner's. Each
            // gets one row, except configs, which gets a language beside the version, hence the
            // expected count of 2.
            const char* const statements[] = {
                "CREATE TABLE packages (lid BLOB PRIMARY KEY, user BLOB, info TEXT)",
                "CREATE TABLE courses (lid BLOB, cid BLOB, data BLOB, info TEXT, path TEXT, sync INTEGER, "
                "star INTEGER, last INTEGER, PRIMARY KEY (lid, cid))",
                "CREATE TABLE downloads (id INTEGER PRIMARY KEY AUTOINCREMENT, lid BLOB, cid BLOB, mid BLOB, "
                "low INTEGER, size INTEGER, name TEXT)",
                "CREATE UNIQUE INDEX uniq ON downloads (lid, cid, mid, low)",
                "CREATE TABLE uploads (id INTEGER PRIMARY KEY AUTOINCREMENT, body BLOB)",
                "CREATE TABLE metas (id BLOB, key INTEGER, num INTEGER, buf BLOB, PRIMARY KEY (id, key))",
                "CREATE TABLE configs (key TEXT PRIMARY KEY, val BLOB)",
                "INSERT INTO configs (key, val) VALUES ('ver', '1'), ('lang', 'fa')",
                "INSERT INTO packages VALUES ('L1', '{\"passed\":1}', '{\"token\":\"t\"}')",
                "INSERT INTO courses VALUES ('L1', 'C1', '[]', '{}', '/media/one', 3, 1, 99)",
                "INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES ('L1', 'C1', 'M1', 0, 5, 'one')",
                "INSERT INTO uploads (body) VALUES ('waiting')",
                "INSERT INTO metas VALUES ('M1', 1, 2, 'b')",
            };
            for (const char* s : statements) QVERIFY2(q.exec(QString::fromLatin1(s)), s);
            before.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("writer"));

        for (int start = 0; start < 2; ++start) {  // the second start finds the new tables there
            QVERIFY(OpenDatabase());
            QCOMPARE(Version(), QStringLiteral("1"));
            const std::pair<const char*, int> counts[] = {{"packages", 1}, {"courses", 1}, {"downloads", 1},
                                                          {"uploads", 1},  {"metas", 1},   {"configs", 2},
                                                          {"notes", 0},    {"watched", 0}, {"places", 0},
                                                          {"captions", 0}, {"cues", 0},    {"caption_choice", 0}};
            // An expected 0 also proves that the table exists, since Count gives -1 for a missing
            // one.
            for (const auto& [table, count] : counts) QCOMPARE(Count(QString::fromLatin1(table)), count);
            // Joining the two tables without a condition gives a single row here, because each of
            // them holds exactly one.
            QSqlQuery row(QStringLiteral("SELECT user, path, star, last FROM packages, courses"));
            QVERIFY(row.next());
            QCOMPARE(row.value(0).toString(), QStringLiteral("{\"passed\":1}"));
            QCOMPARE(row.value(1).toString(), QStringLiteral("/media/one"));
            QCOMPARE(row.value(2).toInt(), 1);
            QCOMPARE(row.value(3).toInt(), 99);
            TestProfile::CloseDefaultConnection();
        }
    }

    // A database with a version other than 1 must be opened as it is. Two baits are laid out for
    // this: a dropped table that a schema repair would bring back, and an old "vx.db" that an
    // import would take in and rename.
    void otherVersionLeftAlone() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("UPDATE configs SET val = '2' WHERE key = 'ver'")));
        QVERIFY(q.exec(QStringLiteral("DROP TABLE metas")));
        TestProfile::CloseDefaultConnection();
        const QString old = profile.File(QStringLiteral("vx.db"));
        WriteOldGeneration(old, {"L1"}, {{"L1", "C1", "{}", "/x"}});

        QVERIFY(OpenDatabase());
        QCOMPARE(Version(), QStringLiteral("2"));
        QVERIFY(!Tables(QStringLiteral("table")).contains(QStringLiteral("metas")));  // no schema repair
        QCOMPARE(Count(QStringLiteral("courses")), 0);
        // A finished import renames the old file, so finding it under its own name confirms that
        // none took place.
        QVERIFY(QFile::exists(old));
    }

    // Follows the import of "vx.db" into "vx5.db": keys, info and path are copied, and the old
    // file is renamed so that the next start does not find it again. The second half shows that a
    // later "vx.db" is still imported into a database that already has rows.
    void importsPreviousGenerationOnce() {
        TestProfile profile;
        QDir().mkpath(profile.Folder());
        const QString old = profile.File(QStringLiteral("vx.db"));
        WriteOldGeneration(
            old, {"L1", "L2"},
            {{"L1", "C1", "{\"name\":\"one\"}", "/media/one"}, {"L2", "C2", "{\"name\":\"two\"}", "/media/two"}});

        // The new file name carries the time to the minute. The minute can change while
        // OpenDatabase runs, so the time is taken on both sides of the call and either one is
        // accepted below.
        const QString before = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm"));
        QVERIFY(OpenDatabase());
        const QString after = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-hh-mm"));

        QCOMPARE(Count(QStringLiteral("packages")), 2);
        QSqlQuery q(QStringLiteral("SELECT lid, cid, data, info, path, sync FROM courses ORDER BY cid"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toByteArray(), QByteArray("L1"));
        QCOMPARE(q.value(1).toByteArray(), QByteArray("C1"));
        QVERIFY(q.value(2).isNull());  // data and sync come from the server at the first opening
        QCOMPARE(q.value(3).toString(), QStringLiteral("{\"name\":\"one\"}"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("/media/one"));
        QVERIFY(q.value(5).isNull());
        QVERIFY(q.next());
        QVERIFY(!q.next());

        QVERIFY(!QFile::exists(old));
        const QStringList renamed = QDir(profile.Folder()).entryList({QStringLiteral("vx4@*.db")});
        QCOMPARE(renamed.size(), 1);
        QVERIFY(renamed[0] == "vx4@" + before + ".db" || renamed[0] == "vx4@" + after + ".db");

        // A second file of the old generation with an overlapping key: the new row is skipped, the rest imported.
        TestProfile::CloseDefaultConnection();
        WriteOldGeneration(old, {"L3"},
                           {{"L1", "C1", "{\"name\":\"changed\"}", "/elsewhere"}, {"L3", "C3", "{}", "/three"}});
        QVERIFY(OpenDatabase());
        // Two courses from the first file and C3 from the second make 3. The second L1/C1 is not
        // added, and the path read below shows that it did not overwrite the first one either.
        QCOMPARE(Count(QStringLiteral("courses")), 3);
        QSqlQuery kept;
        kept.prepare(QStringLiteral("SELECT path FROM courses WHERE cid = ?"));
        // Bound as bytes to match the stored blob. The text 'C1' would find no row.
        kept.addBindValue(QByteArray("C1"));
        QVERIFY(kept.exec());
        QVERIFY(kept.next());
        QCOMPARE(kept.value(0).toString(), QStringLiteral("/media/one"));
    }

    void resetRemovesOnlyTheDatabase() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        QSqlQuery note;
        QVERIFY(
            note.exec(QStringLiteral("INSERT INTO notes (lid, cid, mid, at, body) VALUES ('L', 'C', 'M', 5, 'n')")));
        // Neighbours in the same folder that the reset must not touch: a file named like an
        // imported old database, and one that has nothing to do with the program.
        const QStringList others = {profile.File(QStringLiteral("vx4@2024-01-01-10-00.db")),
                                    profile.File(QStringLiteral("notes.txt"))};
        for (const QString& path : others) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep");
        }
        QTemporaryDir course;
        const QString media = course.filePath(QStringLiteral("00112233445566778899aabb.vexa"));
        {
            QFile f(media);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("media");
        }
        // Called while the default connection is still open, unlike the restarts in the other
        // tests. The OpenDatabase below must then work on a new file and not go on with the
        // removed one.
        RemoveDatabaseFile();
        QVERIFY(!QFile::exists(profile.File(QStringLiteral("vx5.db"))));
        for (const QString& path : others) QVERIFY(QFile::exists(path));
        QVERIFY(QFile::exists(media));
        QVERIFY(OpenDatabase());  // the restarted program starts from a fresh schema
        QCOMPARE(Version(), QStringLiteral("1"));
        QCOMPARE(Count(QStringLiteral("uploads")), 0);
        QCOMPARE(Count(QStringLiteral("notes")), 1);  // the learner's notes and progress are kept
    }

    void unopenableFolderFails() {
        TestProfile profile;
        // A plain file where the data folder's parent should be: nothing can be created under it.
        QFile blocker(profile.Home() + QStringLiteral("/blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Creating a folder beneath a plain file fails for every user, even root, which taking
        // away write permission would not ensure.
        qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
        QVERIFY(!OpenDatabase());
    }

    void corruptFileIsReportedAndResetRecovers_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text file") << QByteArray("this is not a database, just some notes\n").repeated(200);
        // The length of 16 is given because the text ends in a zero byte, at which the plain
        // constructor would stop. With 4080 more bytes the file has 4096. It passes for SQLite by
        // its opening text and fails on the header fields after it, while the other row fails on
        // the opening text already.
        QTest::newRow("damaged header") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\xff');
    }
    void corruptFileIsReportedAndResetRecovers() {
        QFETCH(QByteArray, content);
        TestProfile profile;
        QDir().mkpath(profile.Folder());
        {
            QFile f(profile.File(QStringLiteral("vx5.db")));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        // An unreadable file still counts as opened, and DatabaseUnreadable tells the difference.
        // Only a database that cannot be opened at all, as in unopenableFolderFails, makes
        // OpenDatabase return false.
        QVERIFY(OpenDatabase());
        QVERIFY(DatabaseUnreadable());

        QSqlQuery failed;
        QVERIFY(!failed.exec(QStringLiteral("SELECT * FROM courses")));
        QWidget parent;
        // The call must return with the dialog still showing, since the lines below inspect it.
        // The dialog is looked up as a child of the parent widget, so it is also deleted with it.
        QVERIFY(ReportDatabaseError(&parent, failed));
        WDialog* dialog = parent.findChild<WDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        const auto* body = qobject_cast<QLabel*>(dialog->Body());
        QVERIFY(body);
        QVERIFY2(body->text().contains(QStringLiteral("DB 2 Error.")), qPrintable(body->text()));
        // The driver's message is compared in its escaped form, because the label holds HTML,
        // where a raw < or & would be read as markup.
        QVERIFY(body->text().contains(failed.lastError().driverText().toHtmlEscaped()));
        const auto buttons = dialog->ButtonRow()->findChildren<QPushButton*>();
        // Resetting is the only choice offered, so a second button in the row fails the test.
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0]->text(), QStringLiteral("Reset APP"));
        dialog->close();

        // The button was only looked at, not pressed. The test does the removal itself and opens
        // again, which must give a readable database of version 1.
        RemoveDatabaseFile();
        QVERIFY(OpenDatabase());
        QVERIFY(!DatabaseUnreadable());
        QCOMPARE(Version(), QStringLiteral("1"));
    }

    // The counterpart of the damaged file: for a query without an error the report returns false
    // and creates no dialog, so callers can pass it a query whether or not it failed.
    void successfulQueryReportsNothing() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        QSqlQuery ok;
        QVERIFY(ok.exec(QStringLiteral("SELECT * FROM courses")));
        QWidget parent;
        QVERIFY(!ReportDatabaseError(&parent, ok));
        QVERIFY(!parent.findChild<WDialog*>());
    }
};

QTEST_MAIN(TestDatabase)
#include "tst_database.moc"
