/*
 * Runs the Store functions against a real SQLite file and compares what they return, or what the
 * tables then hold, with literal values. Each test body makes its own TestProfile and calls
 * OpenDatabase() before anything else, since the helpers here run their queries on Qt's default
 * connection and need it open. Fill() gives the shared starting rows, and CourseRow() and
 * PackageRow() turn a stored row into one string for comparison. The failure test swaps the file
 * for one that is no database and checks which calls report that.
 */
#include <QFile>
#include <QSqlQuery>
#include <QtTest>
#include <functional>

#include "core/Database.h"
#include "model/Store.h"
#include "support/TestProfile.h"

// Lets a table row carry the write to perform as a column of its own.
Q_DECLARE_METATYPE(std::function<void()>)

namespace {
// Identifiers are BLOBs: x'41' is "A", x'42' is "B".
const QByteArray kA("A"), kB("B"), kC1("\x01", 1), kC2("\x02", 1), kC3("\x03", 1);
// Pasted into a quoted SQL literal, this would close the quote and make the condition true for
// every row. Bound as a value it is only a 12-byte id that no row has.
const QByteArray kHostile("A' OR '1'='1");

// On failure QVERIFY2 returns from this helper only: the test is marked as failed, but the caller
// goes on with its next line.
void Exec(const char* sql) {
    QSqlQuery q;
    QVERIFY2(q.exec(QString::fromLatin1(sql)), sql);
}

// Package A with courses 1, 2 (opened at 10 and 30) and 3 (never opened); course 4 of a package that
// is gone.
void Fill() {
    // Course 4 has the highest last of all, 99, so a list that forgot to require the package would
    // show it first. Course 3 leaves last out, which stores NULL. The user x'7b7d' is the text {}
    // held as a BLOB, while info is TEXT.
    for (const char* s :
         {"INSERT INTO packages (lid, user, info) VALUES (x'41', x'7b7d', '{\"tkn\":\"t\"}')",
          "INSERT INTO courses (lid, cid, info, path, last) VALUES (x'41', x'01', '{\"n\":1}', '/one', 10)",
          "INSERT INTO courses (lid, cid, info, path, last) VALUES (x'41', x'02', '{\"n\":2}', '/two', 30)",
          "INSERT INTO courses (lid, cid, info, path) VALUES (x'41', x'03', '{\"n\":3}', '/three')",
          "INSERT INTO courses (lid, cid, info, path, last) VALUES (x'42', x'04', '{\"n\":4}', '/four', 99)"})
        Exec(s);
}

// One course row as text, with the storage type of every column, so that a write that binds a
// different type shows.
QString CourseRow(const QByteArray& cid) {
    // In SQL, joining anything with NULL gives NULL, so ifnull() keeps one empty column from
    // blanking the whole line. hex() turns NULL into an empty string by itself. A failed query and
    // a missing row give different marks, so one cannot pass for the other.
    QSqlQuery q;
    q.prepare(
        QStringLiteral("SELECT typeof(info) || ':' || ifnull(info, '-') || '|' || typeof(data) || ':' || "
                       "hex(data) || '|' || ifnull(path, '-') || '|' || ifnull(sync, '-') || "
                       "'|' || ifnull(last, '-') FROM courses WHERE lid = x'41' AND cid = ?"));
    // A QByteArray is bound as a BLOB, which SQLite never finds equal to TEXT with the same bytes;
    // the x'..' literals in Fill() match for that reason.
    q.addBindValue(cid);
    if (!q.exec()) return QStringLiteral("<error>");
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// The same idea as CourseRow() for a package: the type of user and its content, then the type of
// info and its content.
QString PackageRow(const QByteArray& lid) {
    QSqlQuery q;
    q.prepare(
        QStringLiteral("SELECT typeof(user) || ':' || ifnull(user, '-') || '|' || typeof(info) || ':' || "
                       "ifnull(info, '-') FROM packages WHERE lid = ?"));
    q.addBindValue(lid);
    if (!q.exec()) return QStringLiteral("<error>");
    return q.next() ? q.value(0).toString() : QStringLiteral("<none>");
}

// A data folder whose "vx5.db" is not a database: every statement fails.
int Count(const QString& table) {
    // A table name cannot be bound as a parameter, hence the joined string. The constructor runs
    // the query at once; if that fails there is no row, and -1 equals no expected count.
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM ") + table);  // table names come from the test itself
    return q.next() ? q.value(0).toInt() : -1;
}

// Needs the previous default connection closed. OpenDatabase() still returns true here, because
// SQLite does not read the file until a statement needs it; DatabaseUnreadable() is what tells the
// difference.
void OpenUnreadable(const TestProfile& profile) {
    QDir().mkpath(profile.Folder());
    QFile f(profile.File(QStringLiteral("vx5.db")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The content must not be empty, since SQLite takes an empty file for a new database. This
    // writes 15 * 300 = 4500 bytes without SQLite's header.
    f.write(QByteArray("not a database\n").repeated(300));
    // Closing flushes the bytes to disk before SQLite opens the same file.
    f.close();
    QVERIFY(OpenDatabase());
    QVERIFY(DatabaseUnreadable());
}
}  // namespace

class TestStore : public QObject {
    Q_OBJECT
private slots:
    void coursesListNewestFirstWithPackage() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Fill();
        // Starts out as a valid error, so the check below proves that a successful call clears it.
        QSqlError error(QStringLiteral("stale"), QString(), QSqlError::UnknownError);
        const QList<CourseRecord> rows = Store::CoursesByLastOpened(&error);
        QVERIFY(!error.isValid());
        QStringList seen;
        for (const CourseRecord& r : rows)
            seen << QString::fromLatin1(r.lid + ":" + r.cid.toHex()) + ":" + r.path + ":" + QString::fromUtf8(r.info);
        // Newest first: 30, then 10, then the course without a last. Course 4 is missing although
        // its 99 is the highest, as its package has no row. The outer parentheses keep the commas
        // of the list from splitting the macro's arguments.
        QCOMPARE(seen, (QStringList{"A:02:/two:{\"n\":2}", "A:01:/one:{\"n\":1}", "A:03:/three:{\"n\":3}"}));
    }

    // The expected text is path, last or "never", course info and package user, split by bars.
    void courseWithPackage_data() {
        QTest::addColumn<QByteArray>("lid");
        QTest::addColumn<QByteArray>("cid");
        QTest::addColumn<QString>("expected");
        QTest::newRow("present") << kA << kC2 << "/two|30|{\"n\":2}|{}";
        QTest::newRow("never opened") << kA << kC3 << "/three|never|{\"n\":3}|{}";
        // The course row exists under this package id, but there is no package row to go with it.
        QTest::newRow("package gone") << kB << QByteArray("\x04", 1) << "<none>";
        // Course 1 exists only under package A, so the lookup must match both ids.
        QTest::newRow("other package's course") << kB << kC1 << "<none>";
        QTest::newRow("hostile package id") << kHostile << kC1 << "<none>";
    }
    void courseWithPackage() {
        QFETCH(QByteArray, lid);
        QFETCH(QByteArray, cid);
        QFETCH(QString, expected);
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Fill();
        QSqlError error;
        const auto found = Store::CourseWithPackage(lid, cid, &error);
        // A missing course is an empty result, not an error.
        QVERIFY(!error.isValid());
        const QString got = !found
                                ? QStringLiteral("<none>")
                                : found->row.path + '|' +
                                      (found->row.opened ? QString::number(found->row.last) : QStringLiteral("never")) +
                                      '|' + QString::fromUtf8(found->row.info) + '|' + QString::fromUtf8(found->user);
        QCOMPARE(got, expected);
    }

    // Every write changes its own row and nothing else, and stores the same column types as before.
    void writes_data() {
        QTest::addColumn<std::function<void()>>("write");
        QTest::addColumn<QString>("course2");
        QTest::addColumn<QString>("packageA");
        // Order of the parts: type and text of info, type and hex of data, path, sync, last. A
        // dash stands for NULL, and "null:" with nothing after it is an unset data.
        const QString untouched2 = "text:{\"n\":2}|null:|/two|-|30";
        const QString untouchedA = "blob:{}|text:{\"tkn\":\"t\"}";
        // The writes are stored as functions because no database is open while the rows are built;
        // writes() calls them after Fill().
        QTest::newRow("path") << std::function<void()>([] { Store::SetCoursePath(kA, kC2, QStringLiteral("/new")); })
                              << "text:{\"n\":2}|null:|/new|-|30" << untouchedA;
        // The value does not fit in 32 bits, so a narrower binding would show as a different
        // number.
        QTest::newRow("last opened") << std::function<void()>(
                                            [] { Store::SetCourseLastOpened(kA, kC2, 1700000000123LL); })
                                     << "text:{\"n\":2}|null:|/two|-|1700000000123" << untouchedA;
        // Fills data for the first time, so its type goes from null to blob; "[1]" is 5B 31 5D in
        // hex. The 77 lands in sync, while path and last keep their values.
        QTest::newRow("documents") << std::function<void()>([] {
            Store::SetCourseDocuments(kA, kC2, QStringLiteral("{\"n\":9}"), QByteArray("[1]"), 77);
        }) << "text:{\"n\":9}|blob:5B315D|/two|77|30"
                                   << untouchedA;
        QTest::newRow("delete") << std::function<void()>([] { Store::DeleteCourse(kA, kC2); }) << "<none>"
                                << untouchedA;
        QTest::newRow("package user") << std::function<void()>([] { Store::SetPackageUser(kA, "{\"e\":[]}"); })
                                      << untouched2 << "blob:{\"e\":[]}|text:{\"tkn\":\"t\"}";
        // user must stay a BLOB and info TEXT, even when one call writes both.
        QTest::newRow("package user and info") << std::function<void()>([] {
            Store::SetPackageUserAndInfo(kA, "{\"e\":[1]}", QStringLiteral("{\"tkn\":\"u\"}"));
        }) << untouched2 << "blob:{\"e\":[1]}|text:{\"tkn\":\"u\"}";
        QTest::newRow("hostile ids are data") << std::function<void()>([] {
            Store::SetCoursePath(kHostile, kC2, QStringLiteral("/x"));
            Store::DeleteCourse(kHostile, kC2);
            Store::SetPackageUser(kHostile, "x");
        }) << untouched2 << untouchedA;
    }
    void writes() {
        QFETCH(std::function<void()>, write);
        QFETCH(QString, course2);
        QFETCH(QString, packageA);
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Fill();
        // Taken before the write and compared after it, to catch a statement that matches by
        // package alone and so touches the neighbouring course.
        const QString course1 = CourseRow(kC1);
        write();
        QCOMPARE(CourseRow(kC2), course2);
        QCOMPARE(PackageRow(kA), packageA);
        QCOMPARE(CourseRow(kC1), course1);
    }

    void packageInfo() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Fill();
        QCOMPARE(Store::PackageInfoJson(kA), QByteArray("{\"tkn\":\"t\"}"));
        // An unknown package gives an empty answer, with no error to look at.
        QCOMPARE(Store::PackageInfoJson(kB), QByteArray());
        QCOMPARE(Store::PackageInfoJson(kHostile), QByteArray());
    }

    void uploadsQueue() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        const qint64 first = Store::AddUpload("one");
        const qint64 second = Store::AddUpload(QByteArray("t\0o", 3));
        const qint64 third = Store::AddUpload("three");
        // Ids start above 0 because AddUpload() returns 0 when it fails, as
        // unreadableFileReports() checks.
        QVERIFY(first > 0);
        QVERIFY(second > first && third > second);
        Store::DeleteUpload(second);
        // Deleting an id that is not in the queue leaves the other records alone.
        Store::DeleteUpload(9999);
        const QList<QPair<qint64, QByteArray>> expected = {{first, "one"}, {third, "three"}};
        // Records come back in the order they were added, and the ids of those left do not change.
        QCOMPARE(Store::PendingUploads(), expected);
    }

    void resumeSecond() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        // The two ids differ only in their last byte, so a shortened comparison would mix them up.
        const QByteArray item = QByteArray::fromHex("0affe1d2c3b4a59687786950");
        const QByteArray other = QByteArray::fromHex("0affe1d2c3b4a59687786951");
        // Without a stored row the answer is 0, the same as for a position at the very start.
        QCOMPARE(Store::ResumeSecond(item), 0);
        Store::SetResumeSecond(item, 77);
        Store::SetResumeSecond(other, 300);
        QCOMPARE(Store::ResumeSecond(item), 77);
        Store::SetResumeSecond(item, 12);  // replaces, never adds a second row
        QCOMPARE(Store::ResumeSecond(item), 12);
        QCOMPARE(Store::ResumeSecond(other), 300);
        QCOMPARE(Store::ResumeSecond(kHostile), 0);
    }

    // The statements the user must hear about report the error; the quiet ones give empty answers.
    void unreadableFileReports() {
        TestProfile profile;
        {
            // The same calls on a good, empty database come first: an empty list without an error
            // is a normal answer there.
            QSqlError error;
            QVERIFY(OpenDatabase());
            QVERIFY(!Store::VersionQueryError().isValid());
            QVERIFY(Store::CoursesByLastOpened(&error).isEmpty());
            QVERIFY(!error.isValid());
        }
        // The connection has to go before the file is replaced; otherwise the old one could stay
        // in use and the new content would never be read.
        TestProfile::CloseDefaultConnection();
        QFile::remove(profile.File(QStringLiteral("vx5.db")));
        OpenUnreadable(profile);
        QVERIFY(Store::VersionQueryError().isValid());
        QSqlError listError;
        QVERIFY(Store::CoursesByLastOpened(&listError).isEmpty());
        QVERIFY(listError.isValid());
        QSqlError rowError;
        // The result is empty for a missing course and for a failed query alike; only the error
        // tells them apart.
        QVERIFY(!Store::CourseWithPackage(kA, kC1, &rowError));
        QVERIFY(rowError.isValid());
        QCOMPARE(Store::AddUpload("x"), 0);
        QVERIFY(Store::PendingUploads().isEmpty());
        QCOMPARE(Store::ResumeSecond(kA), 0);
    }
    // A package goes with its courses and download rows, all in one transaction; the other tables stay.
    void removePackageKeepsOtherTables() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        QSqlQuery q;
        // Identifiers are BLOBs: x'41' is "A", x'42' is "B".
        for (const char* s :
             {"INSERT INTO packages (lid) VALUES (x'41')", "INSERT INTO packages (lid) VALUES (x'42')",
              "INSERT INTO courses (lid, cid) VALUES (x'41', x'01')",
              "INSERT INTO courses (lid, cid) VALUES (x'41', x'02')",
              "INSERT INTO courses (lid, cid) VALUES (x'42', x'01')",
              "INSERT INTO downloads (lid, cid, mid, low) VALUES (x'41', x'01', x'0f', 0)",
              "INSERT INTO downloads (lid, cid, mid, low) VALUES (x'42', x'01', x'0f', 0)",
              "INSERT INTO metas (id, key, num) VALUES (x'0f', 0, 42)", "INSERT INTO uploads (body) VALUES ('x')"})
            QVERIFY2(q.exec(QString::fromLatin1(s)), s);
        // Course id x'01' and download x'0f' exist under both packages, so the deletion has to go
        // by lid. Of 2 packages, 3 courses and 2 downloads, one of each is left, all belonging to
        // B. The metas row has the same id as the removed download and still stays.
        Store::RemovePackage("A");
        QCOMPARE(Count(QStringLiteral("packages")), 1);
        QCOMPARE(Count(QStringLiteral("courses")), 1);
        QCOMPARE(Count(QStringLiteral("downloads")), 1);
        QCOMPARE(Count(QStringLiteral("metas")), 1);
        QCOMPARE(Count(QStringLiteral("uploads")), 1);
        // A hostile identifier is data, never SQL.
        Store::RemovePackage("B' OR '1'='1");
        // The id begins with B, the package still there, so joined into the SQL it would have
        // removed that last row.
        QCOMPARE(Count(QStringLiteral("packages")), 1);
    }
};

// Makes a QCoreApplication, which Qt needs to load the SQL driver plugin, but no GUI, so the test
// runs without a display.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
