/*
 * Checks the exchange with the server against a real server process and a real database: the
 * update check, the upload queue, refreshing a course, fetching pictures and asking for an exam.
 * Each case gets a fresh profile and database from init, fills the tables or the server with what
 * it needs, makes one or more calls on ServerSync and lets the event loop run until the answer is
 * in. It then compares three things: what the caller was told, what the tables hold and what the
 * server recorded. Waits are bounded, and where nothing is supposed to happen a short fixed wait
 * comes before the check.
 */
#include <QJsonDocument>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>
#include <memory>

#include "app/ServerSync.h"
#include "core/BuildProfile.h"
#include "model/ApiRecords.h"
#include "model/CourseRecord.h"
#include "support/TestProfile.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("5f00000000000000000000a1");
const QByteArray kCid = QByteArray::fromHex("5f00000000000000000000c1");
const QByteArray kItem = QByteArray::fromHex("5f00000000000000000000e1");

// Gives -1 when the query itself fails, so that a broken table can't pass for an empty queue.
int UploadRows() {
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM uploads"));
    return q.next() ? q.value(0).toInt() : -1;
}

// Writes the package row as well as the course row, since StoredCourse joins the two on lid and
// finds nothing if either is missing. The return type is void because QVERIFY leaves a function
// without a value.
void StoreCourse(const QByteArray& info, const QByteArray& data, qint64 sync) {
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO packages (lid, user, info) VALUES (?, ?, ?)"));
    q.addBindValue(kLid);
    // The passed exams before a refresh. The refresh rows look for "ab" when they must be
    // untouched and for "cd" when they were replaced.
    q.addBindValue(QByteArray("{\"exams\":[\"ab\"]}"));
    q.addBindValue(QStringLiteral("{\"name\":\"pkg\"}"));
    QVERIFY(q.exec());
    q.prepare(QStringLiteral("INSERT INTO courses (lid, cid, info, data, path, sync) VALUES (?, ?, ?, ?, ?, ?)"));
    q.addBindValue(kLid);
    q.addBindValue(kCid);
    q.addBindValue(QString::fromUtf8(info));
    q.addBindValue(data);
    q.addBindValue(QStringLiteral("/tmp"));
    q.addBindValue(sync);
    QVERIFY(q.exec());
}

CourseRecord StoredCourse() {
    QSqlQuery q;
    q.prepare(
        QStringLiteral("SELECT * FROM courses AS c JOIN packages AS l ON c.lid = l.lid WHERE c.lid = ? AND c.cid = ?"));
    q.addBindValue(kLid);
    q.addBindValue(kCid);
    // A failed query and a missing row both give a default record.
    if (!q.exec() || !q.next()) return CourseRecord();
    return CourseRecord::FromRecord(q.record());
}

QByteArray PackageUser() {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT user FROM packages WHERE lid = ?"));
    q.addBindValue(kLid);
    q.exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

// Runs one refresh and waits (bounded) for its outcome.
bool RefreshOnce(ServerSync& sync, ServerSync::Refresh* result) {
    bool done = false;
    // The course is read from the table at the moment of the call, so the request carries the sync
    // number stored there.
    sync.RefreshCourse(StoredCourse(), [&](const ServerSync::Refresh& r) {
        *result = r;
        done = true;
    });
    QDeadlineTimer deadline(20000);
    while (!done && !deadline.hasExpired()) QTest::qWait(20);
    return done;
}
}  // namespace

class TestServerSync : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestProfile> profile_;

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QString::fromLatin1(kAppName)); }
    void init() {
        // The profile has to exist before the database is opened, because the database file is
        // created inside it.
        profile_ = std::make_unique<TestProfile>();
        QVERIFY(OpenDatabase());
    }
    void cleanup() { profile_.reset(); }

    // Read against build 33, which the request reports: the first number of the reply is the
    // lowest build still accepted and the second the newest one. "30-34" gives notice 1 as 34 is
    // newer, "34-35" gives 550 as 33 is below 34, and "30-33" gives none, written as 0.
    void updateCheck_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("notice");
        QTest::newRow("newer build") << QByteArray("30-34") << 1;
        QTest::newRow("refused build") << QByteArray("34-35") << 550;
        QTest::newRow("current build") << QByteArray("30-33") << 0;
    }
    void updateCheck() {
        QFETCH(QByteArray, reply);
        QFETCH(int, notice);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        server.PutUpdate(reply);
        ServerSync sync;
        QSignalSpy notices(&sync, &ServerSync::UpdateNotice);
        sync.CheckForUpdate();
        QTRY_VERIFY_WITH_TIMEOUT(!server.Log(QStringLiteral("update")).isEmpty(), 20000);
        if (notice) {
            // wait() only sees a signal that comes after it starts. The notice may already be
            // there by then, so the count is checked as well.
            QVERIFY(notices.wait(20000) || notices.size() == 1);
            QCOMPARE(notices.takeFirst().at(0).toInt(), notice);
        } else {
            QTest::qWait(300);  // the reply has been answered; nothing may follow it
            QCOMPARE(notices.size(), 0);
        }
        const VxLogEntry entry = server.Log(QStringLiteral("update")).first();
        QCOMPARE(entry.path, QStringLiteral("/player/"));
        QCOMPARE(entry.scheme, QStringLiteral("https"));
        QCOMPARE(entry.Query(QStringLiteral("v")), QStringLiteral("33"));
        QCOMPARE(entry.Query(QStringLiteral("u")), QString::fromLatin1(kBuild.publisherId));
    }

    // Follows the number of queued rows through the life of the queue: 0 after a taken upload, 1
    // after a refused one, 2 after one that was only queued, still 2 without a server, and 0 again
    // after the next start.
    void uploadLeavesTheQueueOnlyWhenTaken() {
        auto server = std::make_unique<VxServerProcess>();
        QVERIFY2(server->IsRunning(), qPrintable(server->ErrorString()));
        ServerSync sync;
        QSignalSpy sent(&sync, &ServerSync::UploadSent);
        const QByteArray body = ApiRecords::WatchedBody(kItem, {{0, 10}});

        sync.PostUpload(kLid, kCid, -1, body, false);
        QVERIFY(sent.wait(20000));
        QCOMPARE(UploadRows(), 0);
        const QList<VxRecord> records = server->Records();
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].body, ApiRecords::Upload(-1, kLid, kCid, body));

        // Refused by the server: the row stays.
        server->AddRule(VxFault::Status(QStringLiteral("api"), 500));
        sync.PostUpload(kLid, kCid, -2, "result", false);
        // The log still holds the first upload, so the refused one is the second entry.
        QTRY_COMPARE_WITH_TIMEOUT(server->Log(QStringLiteral("upload")).size(), 2, 20000);
        // The log shows that the request arrived, not that its answer was handled; the pause gives
        // a wrong removal of the row time to happen.
        QTest::qWait(200);
        QCOMPARE(UploadRows(), 1);

        // Queue only (the program is quitting): nothing is sent.
        sync.PostUpload(kLid, kCid, -1, body, true);
        QCOMPARE(UploadRows(), 2);

        // Server unreachable: the rows stay for the next start.
        server.reset();
        sync.SendPendingUploads();
        // An unreachable server sets off no signal to wait for, so a fixed time has to pass before
        // the rows are counted.
        QTest::qWait(1500);
        QCOMPARE(UploadRows(), 2);

        // The next start sends both and forgets them once taken.
        VxServerProcess again;
        QVERIFY2(again.IsRunning(), qPrintable(again.ErrorString()));
        // A new object knows nothing of the earlier calls, so what it sends can only come from the
        // uploads table, as after a restart of the program.
        ServerSync next;
        QSignalSpy nextSent(&next, &ServerSync::UploadSent);
        next.SendPendingUploads();
        QTRY_COMPARE_WITH_TIMEOUT(nextSent.size(), 2, 20000);
        QCOMPARE(UploadRows(), 0);
        QCOMPARE(again.Records().size(), 2);
    }

    void refresh_data() {
        QTest::addColumn<bool>("serverHasCourse");
        QTest::addColumn<QJsonObject>("reply");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("replaced");
        // The full reply: "crs" replaces the course's info, data and sync number, and "lcn"
        // replaces the passed exams of the package.
        const QJsonObject fresh{{"crs", QJsonObject{{"info", QJsonObject{{"name", "new"}}},
                                                    {"data", QJsonArray{QJsonObject{{"_id", "aa"}}}},
                                                    {"sync", 9}}},
                                {"lcn", QJsonObject{{"data", QJsonObject{{"exams", QJsonArray{"cd"}}}},
                                                    {"info", QJsonObject{{"name", "pkg2"}}}}}};
        QTest::newRow("new documents") << true << fresh << 200 << true;
        // Without "crs" the answer is still a 200, but the stored documents stay.
        QTest::newRow("documents current") << true << QJsonObject{{"lcn", QJsonObject{}}} << 200 << false;
        QTest::newRow("unknown course") << false << QJsonObject() << 404 << false;
    }
    void refresh() {
        QFETCH(bool, serverHasCourse);
        QFETCH(QJsonObject, reply);
        QFETCH(int, status);
        QFETCH(bool, replaced);
        StoreCourse("{\"name\":\"old\"}", "[]", 3);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        if (serverHasCourse) server.PutCourse(kLid, kCid, reply);
        ServerSync sync;
        ServerSync::Refresh r;
        QVERIFY(RefreshOnce(sync, &r));
        QCOMPARE(r.status, status);
        QCOMPARE(r.transportError, 0);
        QCOMPARE(r.replaced, replaced);
        // The request names the stored sync number, 3, which is the value StoreCourse was given
        // above.
        QCOMPARE(server.Records().first().body, ApiRecords::Refresh(kLid, kCid, 3));

        const CourseRecord stored = StoredCourse();
        if (replaced) {
            QCOMPARE(r.info.value("name").toString(), QStringLiteral("new"));
            QCOMPARE(stored.info, QByteArray("{\"name\":\"new\"}"));
            QCOMPARE(stored.data, QByteArray("[{\"_id\":\"aa\"}]"));
            QCOMPARE(stored.sync, qint64(9));
            QCOMPARE(PackageUser(), QByteArray("{\"exams\":[\"cd\"]}"));
            QCOMPARE(r.user, QByteArray("{\"exams\":[\"cd\"]}"));
        } else {
            // Without new documents the result still carries the stored ones, so the caller has a
            // course to show either way.
            QCOMPARE(r.info.value("name").toString(), QStringLiteral("old"));
            QCOMPARE(stored.info, QByteArray("{\"name\":\"old\"}"));
            QCOMPARE(stored.data, QByteArray("[]"));
            QCOMPARE(stored.sync, qint64(3));
        }
        // Neither "lcn" without data nor a refused refresh touches the passed exams.
        if (!replaced) QCOMPARE(PackageUser(), QByteArray("{\"exams\":[\"ab\"]}"));
    }

    void refreshWithoutServer() {
        StoreCourse("{\"name\":\"old\"}", "[1]", 3);
        auto server = std::make_unique<VxServerProcess>();
        QVERIFY2(server->IsRunning(), qPrintable(server->ErrorString()));
        // Stopped only after it was seen running, so the failure that follows comes from the
        // missing server and not from a failed start.
        server->Stop();
        ServerSync sync;
        ServerSync::Refresh r;
        QVERIFY(RefreshOnce(sync, &r));
        // A transport error with status 0 tells "no answer" apart from a refusal, where the status
        // is 404 and the transport error 0.
        QVERIFY(r.transportError != 0);
        QCOMPARE(r.status, 0);
        QCOMPARE(r.info.value("name").toString(), QStringLiteral("old"));
        QCOMPARE(r.data.size(), 1);
        QCOMPARE(StoredCourse().sync, qint64(3));
    }

    void pictures() {
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        server.PutPicture(QStringLiteral("cover.png"), "PNGDATA");
        // The server's copy differs from the one on disk, so overwriting the existing file would
        // show as "NEW".
        server.PutPicture(QStringLiteral("kept.png"), "NEW");
        QTemporaryDir course;
        QDir(course.path()).mkpath(QStringLiteral("data"));
        {
            // The inner block closes the file, and so writes it out, before ServerSync looks at
            // the folder.
            QFile existing(course.filePath(QStringLiteral("data/kept.png")));
            QVERIFY(existing.open(QIODevice::WriteOnly));
            existing.write("OLD");
        }
        ServerSync sync;
        // The callback must run for every name, five in all, including those never asked for and
        // the one the server lacks; a caller can rely on being told.
        int done = 0;
        for (const char* name : {"cover.png", "kept.png", "../x.png", "", "missing.png"})
            sync.FetchImage(course.path(), QString::fromLatin1(name), [&] { ++done; });
        QTRY_COMPARE_WITH_TIMEOUT(done, 5, 20000);

        QFile cover(course.filePath(QStringLiteral("data/cover.png")));
        QVERIFY(cover.open(QIODevice::ReadOnly));
        QCOMPARE(cover.readAll(), QByteArray("PNGDATA"));
        QFile kept(course.filePath(QStringLiteral("data/kept.png")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("OLD"));
        // Where "../x.png" would have landed if it had been joined to the data folder.
        QVERIFY(!QFile::exists(course.filePath(QStringLiteral("x.png"))));
        QVERIFY(!QFile::exists(course.filePath(QStringLiteral("data/missing.png"))));
        QStringList asked;
        for (const VxLogEntry& e : server.Log(QStringLiteral("img"))) asked << e.path;
        // Requests may arrive in any order, hence the sort. Two of the five names lead to one: the
        // existing file, the name with "../" and the empty name are settled without the server.
        asked.sort();
        QCOMPARE(asked, QStringList({"/img/cover.png", "/img/missing.png"}));
    }

    void examRequestReadsTheWait() {
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        const QByteArray exam = QByteArray::fromHex("5f00000000000000000000f1");
        server.SetPermitWait(exam, 90);
        ServerSync sync;
        // Both start at -1, a value the expected answer doesn't use, so the wait below ends only
        // once the callback has run.
        int error = -1;
        qint64 wait = -1;
        sync.ApiPost(kLid, exam, [&](int e, qint64 w) {
            error = e;
            wait = w;
        });
        QTRY_VERIFY_WITH_TIMEOUT(error >= 0, 20000);
        QCOMPARE(error, 0);
        QCOMPARE(wait, qint64(90));
        QCOMPARE(server.Records().first().body, ApiRecords::Request(kLid, exam));
    }
};

QTEST_MAIN(TestServerSync)
#include "tst_serversync.moc"
