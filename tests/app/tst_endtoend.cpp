/*
 * Runs the player's real window against a local server process and a freshly packed four-second
 * clip, from opening a course to the records the server receives. Each test first builds a new
 * profile with one stored course, then starts the server and gives it its replies, and only then
 * creates the window, which contacts the server by itself. The tests drive the session object and
 * the panels' signals directly, then check three places: the widgets, the rows in the local
 * database and the server's log of requests and records. The packed clip is made once and shared,
 * while the profile and its database are replaced for each case.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

#include "app/CourseSession.h"
#include "app/PlaybackFlow.h"
#include "app/SessionView.h"
#include "app/Startup.h"
#include "app/Win.h"
#include "core/BuildProfile.h"
#include "core/Database.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "exam/MExam.h"
#include "exam/WQuestion.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WExam.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "model/ApiRecords.h"
#include "model/ExamScore.h"
#include "model/PackageState.h"
#include "player/MError.h"
#include "player/WMain.h"
#include "support/VxServerProcess.h"
#include "ui/BButton.h"
#include "ui/BLoad.h"
#include "ui/WDialog.h"

namespace {
// The ids are raw bytes here, as the database columns are bound with them; the course documents
// and the media file names carry the same ids as hex text, hence the toHex() calls further down.
const QByteArray kLid = QByteArray::fromHex("5e00000000000000000000a1");
const QByteArray kCid = QByteArray::fromHex("5e00000000000000000000c1");
const QByteArray kVideo = QByteArray::fromHex("5e00000000000000000000e1");
// NewProfile stores this token in the package information and the streaming tests publish the clip
// under it. The two must agree, because the token is part of the media address.
const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef");

int UploadRows() {
    QSqlQuery q(QStringLiteral("SELECT COUNT(*) FROM uploads"));
    // A failed query gives -1 rather than 0, so the waits for an empty table cannot pass on a
    // database error.
    return q.next() ? q.value(0).toInt() : -1;
}

QByteArray Column(const char* sql, const QByteArray& key) {
    QSqlQuery q;
    q.prepare(QString::fromLatin1(sql));
    q.addBindValue(key);
    q.exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray("<none>");
}

QJsonArray Content(qint64 size, int seconds) {
    // The segment is entry 0 and the video entry 1. The course page's Row() is asked by these
    // positions, so the video is Row(1), while RowCount() leaves the segment out and gives 1. The
    // length is written in milliseconds: 4 seconds become 4000.
    return QJsonArray{
        QJsonObject{{"type", "seg"}, {"_id", "5e00000000000000000000d1"}, {"name", "Lesson 1"}, {"stat", 1}},
        QJsonObject{{"type", "vid"},
                    {"_id", QString::fromLatin1(kVideo.toHex())},
                    {"name", "Short lecture"},
                    {"stat", 1},
                    {"time", seconds * 1000},
                    {"size", QJsonArray{double(size), 0}},
                    {"cdn", QJsonArray{1, 0}}},
    };
}
}  // namespace

// The private helpers prepare what the slots share: Pack fills packed_ once, NewProfile replaces
// the folder, settings and database, and Open drives a window through an opening. A slot that uses
// the database has to call NewProfile first, since the rows left by the slot before would
// otherwise still be there.
class TestEndToEnd : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> home_;
    std::unique_ptr<Settings> settings_;
    // Only the path is chosen by NewProfile; the folder is not created there, so finding its data
    // folder after an opening shows that the opening made it.
    QString storage_;
    QByteArray packed_;  // the packed media file
    QTemporaryDir media_;

    // Makes the clip in two steps: ffmpeg generates a test picture and a tone, four seconds each,
    // and vxtool packs the result under the video's id. The id given here has to be the one in
    // Content. Any failure returns false, which ends the whole run in initTestCase.
    bool Pack() {
        const QString mp4 = media_.filePath(QStringLiteral("clip.mp4"));
        const QString vexa = media_.filePath(QStringLiteral("clip.vexa"));
        QProcess ff;
        ff.start(QStringLiteral("ffmpeg"), {"-loglevel",
                                            "error",
                                            "-y",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "testsrc2=size=320x240:rate=25:duration=4",
                                            "-f",
                                            "lavfi",
                                            "-i",
                                            "sine=frequency=440:sample_rate=48000:duration=4",
                                            "-c:v",
                                            "libx264",
                                            "-preset",
                                            "ultrafast",
                                            "-pix_fmt",
                                            "yuv420p",
                                            "-c:a",
                                            "aac",
                                            "-shortest",
                                            mp4});
        // waitForFinished is also false when the program could not be started, so a machine
        // without ffmpeg ends here and not with an unreadable file later.
        if (!ff.waitForFinished(60000) || ff.exitCode() != 0) return false;
        QProcess pack;
        pack.start(qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tools/vxtool/vxtool"),
                   {"pack", mp4, QString::fromLatin1(kVideo.toHex()), vexa});
        if (!pack.waitForFinished(60000) || pack.exitCode() != 0) return false;
        QFile f(vexa);
        if (!f.open(QIODevice::ReadOnly)) return false;
        packed_ = f.readAll();
        return true;
    }

    // A fresh profile holding one course whose stored documents are `data` with stamp `sync`.
    void NewProfile(const QJsonArray& data, qint64 sync) {
        // The old settings object goes before the connection it was loaded through is removed.
        settings_.reset();
        // On the first call there is no default connection yet, so there is nothing to take down.
        if (QSqlDatabase::contains(QSqlDatabase::defaultConnection)) {
            // The false argument keeps Qt from reopening the database just to close it. The handle
            // is a temporary that is gone at the end of the statement, because removeDatabase
            // needs that no copy of the connection is still alive.
            QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
            QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        }
        // Assigning the new folder deletes the previous one with all its files, which is why the
        // old database has been closed before this point.
        home_ = std::make_unique<QTemporaryDir>();
        // The variable has to be set before OpenDatabase, so that the database is created in the
        // new folder and not in the one of the previous case or of the user.
        qputenv("XDG_DATA_HOME", home_->path().toUtf8());
        QVERIFY(OpenDatabase());
        settings_ = std::make_unique<Settings>();
        settings_->Load();
        settings_->SetLanguage(QStringLiteral("English"));
        storage_ = home_->filePath(QStringLiteral("course"));
        QSqlQuery q;
        q.prepare(QStringLiteral("INSERT INTO packages (lid, user, info) VALUES (?, ?, ?)"));
        q.addBindValue(kLid);
        q.addBindValue(QByteArray("{\"exams\":[]}"));
        q.addBindValue(QStringLiteral("{\"name\":\"Pkg\",\"token\":\"%1\"}").arg(kToken));
        QVERIFY(q.exec());
        // The last column starts as 1, a value far below any present time, so that refreshReplies
        // can tell that an opening has written it anew.
        q.prepare(QStringLiteral(
            "INSERT INTO courses (lid, cid, info, data, path, sync, last) VALUES (?, ?, ?, ?, ?, ?, 1)"));
        q.addBindValue(kLid);
        q.addBindValue(kCid);
        q.addBindValue(QStringLiteral("{\"name\":\"Stored name\"}"));
        q.addBindValue(QJsonDocument(data).toJson(QJsonDocument::Compact));
        q.addBindValue(storage_);
        q.addBindValue(sync);
        QVERIFY(q.exec());
    }

    // Opens the course through the window and waits until the opening has ended.
    bool Open(Win& win) {
        win.Session()->OpenCourse(kLid, kCid);
        // The side panel being enabled again marks the end of an opening, whether or not it
        // succeeded. In the 404 case this function returns true and CourseOpen() is false, so a
        // caller that cares has to ask for both. Waiting with qWait keeps the event loop running,
        // which the opening needs in order to go on.
        QDeadlineTimer deadline(30000);
        while (!win.SidePanel()->isEnabled() && !deadline.hasExpired()) QTest::qWait(20);
        return win.SidePanel()->isEnabled();
    }

private slots:
    void initTestCase() {
        // Packing comes once for the run because it starts two external programs; the tests only
        // read the bytes.
        Resources::Init();
        Startup::ApplyTheme();
        QVERIFY2(Pack(), "ffmpeg or vxtool pack failed");
    }

    void refreshReplies_data() {
        QTest::addColumn<int>("serverCase");  // 0 new documents, 1 current documents, 2 unknown course, 3 server down
        QTest::addColumn<QString>("shownName");
        QTest::addColumn<qint64>("storedSync");
        // The test compares only whether this is 0, that is, whether the error panel shows; the
        // number itself tells the reader which error is meant.
        QTest::addColumn<int>("errorKind");
        QTest::addColumn<bool>("open");
        QTest::newRow("reply replaces the documents") << 0 << "Fresh name" << qint64(7) << 0 << true;
        QTest::newRow("reply without crs keeps them") << 1 << "Stored name" << qint64(3) << 0 << true;
        QTest::newRow("404 ends the opening") << 2 << QString() << qint64(3) << 404 << false;
        QTest::newRow("server down opens with stored documents") << 3 << "Stored name" << qint64(3) << 18 << true;
    }
    void refreshReplies() {
        QFETCH(int, serverCase);
        QFETCH(QString, shownName);
        QFETCH(qint64, storedSync);
        QFETCH(int, errorKind);
        QFETCH(bool, open);
        // Every case starts with stamp 3, so a stored 7 afterwards can only come from the reply
        // and a stored 3 means that the documents were left alone.
        NewProfile(Content(packed_.size() - 184, 4), 3);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        if (serverCase == 0)
            server.PutCourse(kLid, kCid,
                             QJsonObject{{"crs", QJsonObject{{"info", QJsonObject{{"name", "Fresh name"}}},
                                                             {"data", Content(packed_.size() - 184, 4)},
                                                             {"sync", 7}}}});
        // Case 2 registers no course at all, and that is what makes the server answer 404.
        if (serverCase == 1) server.PutCourse(kLid, kCid, QJsonObject{{"lcn", QJsonObject{}}});
        if (serverCase == 3) server.Stop();

        Win win;
        QVERIFY(Open(win));
        QCOMPARE(win.Session()->CourseOpen(), open);
        QCOMPARE(win.PlayerArea()->ErrorPanel()->isVisible(), errorKind != 0);
        if (open) {
            // The segment heading is not counted, so the two stored entries give one row.
            QCOMPARE(win.SidePanel()->CoursePage()->RowCount(), 1);
            QVERIFY(win.SidePanel()->CoursePage()->isVisible());
            QVERIFY(QDir(storage_ + QStringLiteral("/data")).exists());
            QVERIFY(Column("SELECT info FROM courses WHERE lid = ?", kLid).contains(shownName.toUtf8()));
            QVERIFY(Column("SELECT last FROM courses WHERE lid = ?", kLid).toLongLong() > 1);
        }
        // The stamp is checked in the failing cases too: neither a 404 nor an unreachable server
        // may change it.
        QCOMPARE(Column("SELECT sync FROM courses WHERE lid = ?", kLid).toLongLong(), storedSync);

        // A second opening while one is open does nothing: no further refresh reaches the server.
        if (open && serverCase != 3) {
            const int refreshes = server.Log(QStringLiteral("refresh")).size();
            win.Session()->OpenCourse(kLid, kCid);
            // Nothing signals that a request was not made, so the test gives a wrongly sent one
            // time to reach the log before counting.
            QTest::qWait(300);
            QCOMPARE(server.Log(QStringLiteral("refresh")).size(), refreshes);
            win.Session()->CloseCourse(0, 0, QString());
            QVERIFY(!win.Session()->CourseOpen());
            QVERIFY(Open(win));
            // Closing the course lifts the block: the same call now brings one more refresh, which
            // also shows that the unchanged count above was not due to a log that had stopped
            // growing.
            QCOMPARE(server.Log(QStringLiteral("refresh")).size(), refreshes + 1);
        }
        win.close();
    }

    void updateNotice_data() {
        QTest::addColumn<QByteArray>("reply");
        // The rows separate the two numbers of the reply. From 30-34 to 30-33 only the second
        // falls, and the notice goes away; in 34-35 the first has risen to 34 as well, and the
        // side panel is hidden too.
        QTest::addColumn<bool>("errorShown");
        QTest::addColumn<bool>("sideHidden");
        QTest::newRow("newer build") << QByteArray("30-34") << true << false;
        QTest::newRow("refused build") << QByteArray("34-35") << true << true;
        QTest::newRow("current build") << QByteArray("30-33") << false << false;
    }
    void updateNotice() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, errorShown);
        QFETCH(bool, sideHidden);
        NewProfile(QJsonArray(), 0);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        server.PutUpdate(reply);
        Win win;
        // No course is opened here: creating the window is enough to start the update check.
        QTRY_VERIFY_WITH_TIMEOUT(!server.Log(QStringLiteral("update")).isEmpty(), 20000);
        // The log entry shows only that the request arrived at the server; the window still has to
        // receive the reply and act on it.
        QTest::qWait(300);
        QCOMPARE(win.PlayerArea()->ErrorPanel()->isVisible(), errorShown);
        // isHidden() asks about the panel's own state, so a hidden parent would not be mistaken
        // for the refusal.
        QCOMPARE(win.SidePanel()->isHidden(), sideHidden);
        win.close();
    }

    // Open the course, stream the video from an empty folder to its end, close it: the file is the
    // server's byte for byte and the server received the watched-interval record.
    void streamToTheEnd() {
        NewProfile(Content(packed_.size() - 184, 4), 0);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        server.PutMedia(kLid, kToken, kCid, QString::fromLatin1(kVideo.toHex()) + QStringLiteral(".vexa"), packed_);
        // A reply without crs leaves the stored documents in place, so the item keeps the size and
        // length that NewProfile wrote.
        server.PutCourse(kLid, kCid, QJsonObject{{"lcn", QJsonObject{}}});

        Win win;
        QVERIFY(Open(win));
        WContent* row = win.SidePanel()->CoursePage()->Row(1);
        QVERIFY(row);
        // The decoder reports from its own thread: the report is taken here, queued, as the window
        // takes it (a signal spy would record it on the decoder thread while this one reads).
        bool ended = false;
        // This object belongs to the test's thread and so makes the queued call run here. It is
        // declared after the flag and is therefore destroyed before it, which drops the connection
        // and any waiting call while the flag still exists.
        QObject here;
        connect(
            win.Player(), &Decoder::Playing, &here,
            [&ended](int second, bool) {
                if (second == -2) ended = true;
            },
            Qt::QueuedConnection);
        win.Session()->OpenItem(row->Id());
        QCOMPARE(win.View()->CurrentRow(), row);
        // Plays through to the end report (-2), which pauses and rewinds.
        QVERIFY2(QTest::qWaitFor([&ended] { return ended; }, 60000), "the item did not reach its end");
        // The window handles the same end report through its own connection, which may run after
        // the one above, so the pause is waited for.
        QTRY_VERIFY_WITH_TIMEOUT(!win.Playback()->Playing(), 5000);
        QVERIFY(!server.Log(QStringLiteral("dl")).isEmpty());

        QFile local(storage_ + QLatin1Char('/') + QString::fromLatin1(kVideo.toHex()) + QStringLiteral(".vexa"));
        QVERIFY(local.open(QIODevice::ReadOnly));
        // Comparing digests keeps the message short when the files differ, where comparing the
        // contents would involve the whole clip.
        QCOMPARE(QCryptographicHash::hash(local.readAll(), QCryptographicHash::Sha256),
                 QCryptographicHash::hash(packed_, QCryptographicHash::Sha256));

        // The rewind reports second 0 after a seek; the watched stretch 0..3 or 0..4 closed before it
        // is longer than 5 s only for longer items, so play a stretch by hand: 0 → 40 → seek 70 → 100.
        for (int s = 0; s <= 40; ++s) win.Session()->OnPlaying(s, s == 0, win.Session()->OpenSerial());
        // The true marks a jump: the stretch 0 to 40 ends here and a new one starts at 70, so the
        // seconds between do not count as watched.
        win.Session()->OnPlaying(70, true, win.Session()->OpenSerial());
        for (int s = 71; s <= 100; ++s) win.Session()->OnPlaying(s, false, win.Session()->OpenSerial());
        win.Session()->CloseItem(false, false);
        // An empty table alone is not enough, since it is also empty before the record is queued;
        // the server must have received something as well.
        QTRY_VERIFY_WITH_TIMEOUT(UploadRows() == 0 && !server.Records().isEmpty(), 20000);
        QByteArray sent;
        for (const VxRecord& r : server.Records())
            if (r.type == 110) sent = r.body;
        // The intervals are in steps of 5 seconds: 0 to 40 gives 0 and 8, and 70 to 100 gives 14
        // and 20. Two pairs, not one from 0 to 20, show that the jump was left out.
        QCOMPARE(sent, ApiRecords::Upload(-1, kLid, kCid, ApiRecords::WatchedBody(kVideo, {{0, 8}, {14, 20}})));
        // The stored position is the last second reported, 100, even though the clip itself lasts
        // only four.
        QCOMPARE(Column("SELECT num FROM metas WHERE id = ?", kVideo).toInt(), 100);
        win.close();
    }

    // An item behind an unpassed prerequisite shows kind 5; "Go to Exam" opens the gate instead.
    void gatedItemLeadsToItsExam() {
        const QString exam = QStringLiteral("5e00000000000000000000f1");
        QJsonArray data = Content(packed_.size() - 184, 4);
        // Inserted between the segment and the video, the exam becomes Row(1) and moves the video
        // to Row(2). It has to stand before the video to become its gate.
        data.insert(1, QJsonObject{{"type", "exm"},
                                   {"_id", exam},
                                   {"name", "Gate"},
                                   {"stat", 1},
                                   {"exam", QJsonObject{{"preq", 1}, {"mark", 50}}},
                                   {"items", QJsonArray{QJsonObject{{"desc", "q"}, {"opts", QJsonArray{"a", "b"}}}}}});
        NewProfile(data, 0);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        server.PutCourse(kLid, kCid, QJsonObject{{"lcn", QJsonObject{}}});
        Win win;
        QVERIFY(Open(win));
        WContent* gate = win.SidePanel()->CoursePage()->Row(1);
        WContent* video = win.SidePanel()->CoursePage()->Row(2);
        QVERIFY(gate && video);
        QCOMPARE(static_cast<WContent*>(video->Gate()), gate);

        win.Session()->OpenItem(video->Id());
        QVERIFY(win.PlayerArea()->ErrorPanel()->isVisible());
        QVERIFY(!win.View()->CurrentRow());
        // The refusal comes before any download: the server has seen no request for the media
        // file.
        QVERIFY(server.Log(QStringLiteral("dl")).isEmpty());
        // The signal is emitted directly in place of a mouse click; it has to lead to the gate
        // without being told which item was refused.
        emit win.PlayerArea()->ErrorPanel()->ExamClicked();
        QCOMPARE(win.View()->CurrentRow(), gate);
        QVERIFY(gate->IsCurrent());
        win.close();
    }

    // The gate's exam is taken in the panel: switching items is refused during the attempt, the
    // pass reaches the server as a result record and the package state, and the gated item opens.
    void passingTheExamOpensTheGatedItem() {
        const QByteArray exam = QByteArray::fromHex("5e00000000000000000000f2");
        const QByteArray question = QByteArray::fromHex("5e00000000000000000000f3");
        QJsonArray data = Content(packed_.size() - 184, 4);
        data.insert(1, QJsonObject{{"type", "exm"},
                                   {"_id", QString::fromLatin1(exam.toHex())},
                                   {"name", "Gate"},
                                   {"stat", 1},
                                   {"exam", QJsonObject{{"preq", 1}, {"mark", 50}}},
                                   {"items", QJsonArray{QJsonObject{{"_id", QString::fromLatin1(question.toHex())},
                                                                    {"desc", "Which?"},
                                                                    {"opts", QJsonArray{"right", "wrong", "no"}}}}}});
        NewProfile(data, 0);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        server.PutMedia(kLid, kToken, kCid, QString::fromLatin1(kVideo.toHex()) + QStringLiteral(".vexa"), packed_);
        // The reply brings user data with an empty list of passed exams, so the gate is still
        // unpassed after the refresh.
        server.PutCourse(kLid, kCid, QJsonObject{{"lcn", QJsonObject{{"data", QJsonObject{{"exams", QJsonArray{}}}}}}});
        Win win;
        QVERIFY(Open(win));
        WContent* gate = win.SidePanel()->CoursePage()->Row(1);
        WContent* video = win.SidePanel()->CoursePage()->Row(2);
        QVERIFY(gate && video);

        win.Session()->OpenItem(video->Id());
        QVERIFY(win.PlayerArea()->ErrorPanel()->isVisible());
        emit win.PlayerArea()->ErrorPanel()->ExamClicked();
        QCOMPARE(win.View()->CurrentRow(), gate);
        MExam* panel = win.ExamPanel();
        QVERIFY(panel->isVisible());
        QVERIFY(win.PlayerArea()->SideButton()->isVisible());
        QVERIFY(panel->StartButton()->isVisible());

        emit panel->StartButton()->Clicked();
        QVERIFY(static_cast<WExam*>(gate)->Active());
        // button(0) goes by the id in the group, not by the place on the screen, and id 0 is the
        // first option in the documents. With a single question, this one right answer is enough
        // for the mark of 50.
        panel->Questions().first()->Group()->button(0)->click();
        win.Session()->OpenItem(video->Id());
        QCOMPARE(win.View()->CurrentRow(), gate);
        // The refused switch leaves two traces: the gate stays the current row, and one dialog
        // appears as a child of the window.
        QCOMPARE(win.findChildren<WDialog*>().size(), 1);

        emit panel->EndButton()->Clicked();
        QVERIFY(static_cast<WExam*>(gate)->Passed());
        // The expected record is built from the question and answer 0, the button clicked above,
        // so a different stored choice would make the bodies differ.
        const QByteArray record = ExamScore::ResultRecord(exam, {{question, 0}});
        QTRY_VERIFY_WITH_TIMEOUT(UploadRows() == 0 && !server.Records().isEmpty(), 20000);
        QByteArray sent;
        for (const VxRecord& r : server.Records())
            if (r.type == 111) sent = r.body;
        QCOMPARE(sent, ApiRecords::Upload(-2, kLid, kCid, record));
        // The pass is also kept locally in the package's user data, apart from the upload that has
        // already been sent and deleted.
        QVERIFY(PackageState::Parse(Column("SELECT user FROM packages WHERE lid = ?", kLid)).IsPassed(exam));

        win.Session()->OpenItem(video->Id());
        QCOMPARE(win.View()->CurrentRow(), video);
        // The side button and the exam panel were visible during the exam; opening the video has
        // to take both away.
        QVERIFY(!win.PlayerArea()->SideButton()->isVisible());
        QVERIFY(!panel->isVisible());
        win.Session()->CloseItem(false, false);
        win.close();
    }

    // Closing the window keeps the record for the next start, which sends it.
    void closingQueuesForTheNextStart() {
        NewProfile(Content(packed_.size() - 184, 4), 0);
        auto server = std::make_unique<VxServerProcess>();
        QVERIFY2(server->IsRunning(), qPrintable(server->ErrorString()));
        server->PutMedia(kLid, kToken, kCid, QString::fromLatin1(kVideo.toHex()) + QStringLiteral(".vexa"), packed_);
        server->PutCourse(kLid, kCid, QJsonObject{{"lcn", QJsonObject{}}});
        {
            // The inner block destroys the window, so that the next one is a real new start that
            // knows only what the database holds.
            Win win;
            QVERIFY(Open(win));
            win.Session()->OpenItem((win.SidePanel()->CoursePage()->Row(1))->Id());
            for (int s = 0; s <= 50; ++s) win.Session()->OnPlaying(s, s == 0, win.Session()->OpenSerial());
            win.close();
            // Checked right after close() without waiting: the record must already be in the table
            // when the window has closed.
            QCOMPARE(UploadRows(), 1);
        }
        // Time for an upload that should not happen; the next line fails if the closing window
        // sent the record after all.
        QTest::qWait(500);
        for (const VxRecord& r : server->Records()) QVERIFY(r.type != 110);

        // The next start with the server down keeps the row; the one after sends and deletes it.
        server->Stop();
        {
            Win win;
            // Long enough for the start to try its upload against the stopped server; the row has
            // to outlast that attempt.
            QTest::qWait(1500);
            QCOMPARE(UploadRows(), 1);
            win.close();
        }
        QVERIFY(server->Restart());
        QVERIFY2(server->IsRunning(), qPrintable(server->ErrorString()));
        Win win;
        // No course is opened in this window, so it is the start alone that sends the waiting
        // record. The row may go only once it has been sent.
        QTRY_COMPARE_WITH_TIMEOUT(UploadRows(), 0, 20000);
        QCOMPARE(server->Records().size(), 1);
        // Seconds 0 to 50 in steps of 5 give the interval 0 to 10. The body is the same as a
        // direct upload would have, although two starts lie between watching and sending.
        QCOMPARE(server->Records().first().body,
                 ApiRecords::Upload(-1, kLid, kCid, ApiRecords::WatchedBody(kVideo, {{0, 10}})));
        win.close();
    }
};

// The tests create widgets, so they need the application object that QTEST_MAIN sets up, unlike
// the tests that run with the guiless variant. The moc file is included below because the class is
// declared in this source file.
QTEST_MAIN(TestEndToEnd)
#include "tst_endtoend.moc"
