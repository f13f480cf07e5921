// The owner of the open course and item, without widgets: the real decoder playing a served clip, the
// real server exchanges against vxserver, the real database in a temporary profile.
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "app/CourseSession.h"
#include "app/ServerSync.h"
#include "core/EX.h"
#include "media/Decoder.h"
#include "model/CourseFiles.h"
#include "model/ExamState.h"
#include "model/LearnerStore.h"
#include "support/FlowCourse.h"

namespace {
using Fc = FlowCourse;
}

class TestCourseSession : public QObject {
    Q_OBJECT
private:
    FlowCourse course_;
    std::unique_ptr<Decoder> decoder_;
    std::unique_ptr<ServerSync> server_;
    std::unique_ptr<CourseSession> session_;
    std::unique_ptr<ExamState> exam_;  // what the course page's exam row would own
    QList<int> seconds_;               // SecondPlayed, as the window sees them

    // A session on a fresh profile; the gate counts as passed when `passed`.
    void Make(bool passed, const QString& path = QString()) {
        session_.reset();
        server_.reset();
        const QString problem = course_.NewProfile(path);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        server_ = std::make_unique<ServerSync>();
        session_ = std::make_unique<CourseSession>(decoder_.get(), server_.get());
        exam_ = std::make_unique<ExamState>(CourseItem(), QStringLiteral("checkpoint"), passed, nullptr);
        session_->SetExamStates([this](const QByteArray& id) { return id == Fc::Exam() ? exam_.get() : nullptr; });
        seconds_.clear();
        connect(session_.get(), &CourseSession::SecondPlayed, this, [this](int s) { seconds_ << s; });
        // The decoder's reports reach the session queued, as in the window.
        connect(decoder_.get(), &Decoder::Playing, session_.get(), &CourseSession::OnPlaying, Qt::QueuedConnection);
        connect(decoder_.get(), &Decoder::Started, session_.get(), &CourseSession::OnStarted, Qt::QueuedConnection);
        connect(decoder_.get(), &Decoder::Error, session_.get(), &CourseSession::OnError, Qt::QueuedConnection);
    }

    bool OpenCourse() {
        session_->OpenCourse(Fc::Lid(), Fc::Cid());
        return QTest::qWaitFor([this] { return session_->CoursePhase() != CourseSession::Phase::Opening; }, 30000) &&
               session_->CoursePhase() == CourseSession::Phase::Open;
    }

    // The program ends and starts again on the same profile: a new connection and a new session.
    void Restart() {
        session_.reset();
        QSqlDatabase::database(QSqlDatabase::defaultConnection, false).close();
        QSqlDatabase::removeDatabase(QSqlDatabase::defaultConnection);
        QVERIFY(OpenDatabase());
        session_ = std::make_unique<CourseSession>(decoder_.get(), server_.get());
        session_->SetExamStates([this](const QByteArray& id) { return id == Fc::Exam() ? exam_.get() : nullptr; });
        connect(decoder_.get(), &Decoder::Playing, session_.get(), &CourseSession::OnPlaying, Qt::QueuedConnection);
    }

    static QStringList Bodies(const QList<Note>& notes) {
        QStringList out;
        for (const Note& n : notes) out << QString::number(n.at) + QLatin1Char(' ') + n.body;
        return out;
    }

    bool PlayedTo(int second) {
        return QTest::qWaitFor([&] { return seconds_.contains(second); }, 30000);
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<ItemKind>("ItemKind");
        const QString problem = course_.Pack();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        decoder_ = std::make_unique<Decoder>();
    }
    // Whatever a failed row left open is closed, so that the next row starts on an idle decoder.
    void cleanup() {
        if (session_) session_->CloseItem(true, false);
        QVERIFY(QTest::qWaitFor([this] { return decoder_->PendingOpens() == 0; }, 10000));
    }
    void cleanupTestCase() {
        session_.reset();
        decoder_.reset();
    }

    // Reports of lecture A that were still on their way when A closed reach the session after lecture
    // B opened (B still loading: its file is held back by the server) or after A closed: none of them
    // may count for B, become B's place, show an error or play or pause anything.
    void lateReports_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<bool>("nextOpened");
        for (bool next : {true, false}) {
            const char* where = next ? ", B loading" : ", nothing open";
            for (const char* report : {"second", "seek", "error", "opening", "end"})
                QTest::newRow(qPrintable(QString::fromLatin1(report) + QLatin1String(where))) << report << next;
        }
    }
    void lateReports() {
        QFETCH(QString, report);
        QFETCH(bool, nextOpened);
        Make(true);
        QVERIFY(OpenCourse());
        QVERIFY(session_->OpenItem(Fc::LectureA()));
        const quint64 a = session_->OpenSerial();
        QVERIFY(a != 0);
        QVERIFY(PlayedTo(2));
        session_->CloseItem(false, false);
        const int storedA = Fc::StoredSecond(Fc::LectureA());
        QVERIFY(storedA >= 2);
        if (nextOpened) {
            QVERIFY(course_.server->AddRule(VxFault::StalledDownloads()));
            QSignalSpy opening(session_.get(), &CourseSession::PlayWanted);
            QVERIFY(session_->OpenItem(Fc::LectureB()));
            QVERIFY(session_->OpenSerial() != a);
            // B's own opening report (it plays at once) is in before A's late one is sent.
            QVERIFY(QTest::qWaitFor(
                [&opening] {
                    for (const QList<QVariant>& args : opening)
                        if (args.at(0).toBool()) return true;
                    return false;
                },
                10000));
        }
        QSignalSpy errors(session_.get(), &CourseSession::ErrorShown);
        QSignalSpy plays(session_.get(), &CourseSession::PlayWanted);
        QSignalSpy closed(session_.get(), &CourseSession::ItemClosed);
        const int second = report == QLatin1String("opening") ? -1 : report == QLatin1String("end") ? -2 : 9;
        // Emitted here (the decoder thread is busy with B), delivered queued as every report is.
        if (report == QLatin1String("error"))
            QMetaObject::invokeMethod(decoder_.get(), "Error", Qt::DirectConnection, Q_ARG(int, EX::FileRead),
                                      Q_ARG(int, 5), Q_ARG(QString, QString()), Q_ARG(quint64, a));
        else
            QMetaObject::invokeMethod(decoder_.get(), "Playing", Qt::DirectConnection, Q_ARG(int, second),
                                      Q_ARG(bool, report == QLatin1String("seek")), Q_ARG(quint64, a));
        QTest::qWait(300);  // the queued report is taken

        QCOMPARE(errors.count(), 0);
        QCOMPARE(plays.count(), 0);
        QCOMPARE(closed.count(), 0);
        QCOMPARE(session_->Position(), 0);
        QCOMPARE(session_->OpenItemId(), nextOpened ? Fc::LectureB() : QByteArray());
        session_->CloseItem(false, false);
        // B never played: no place and no watched stretch of its own.
        QCOMPARE(Fc::StoredSecond(Fc::LectureB()), -1);
        QTest::qWait(300);
        QList<QByteArray> records = Fc::QueuedRecords();
        for (const VxRecord& sent : course_.server->Records()) records << sent.body;
        for (const QByteArray& record : records) QVERIFY2(!record.contains(Fc::LectureB()), record.toHex().constData());
        QCOMPARE(Fc::StoredSecond(Fc::LectureA()), storedA);
    }

    // An item closed before it played a second keeps the place stored from its last playing; one that
    // played stores where it got to, also when it is closed by opening another item. There the next
    // lecture's open reaches the decoder before the record is written (the writes' disk syncs once
    // held its first picture back), and a locked item's gate does not skip the writing.
    void resumePlace_data() {
        QTest::addColumn<int>("playTo");      // -1: closed at once
        QTest::addColumn<int>("stored");      // -2: the second it reached
        QTest::addColumn<QString>("closer");  // close, lecture B, locked lecture B
        QTest::newRow("closed while loading") << -1 << 7 << "close";
        QTest::newRow("played to second 2") << 2 << -2 << "close";
        QTest::newRow("lecture B opened while loading") << -1 << 7 << "lecture B";
        QTest::newRow("lecture B opened at second 2") << 2 << -2 << "lecture B";
        QTest::newRow("locked lecture B opened at second 2") << 2 << -2 << "locked lecture B";
    }
    void resumePlace() {
        QFETCH(int, playTo);
        QFETCH(int, stored);
        QFETCH(QString, closer);
        Make(closer != QLatin1String("locked lecture B"));
        Fc::StoreSecond(Fc::LectureA(), 7);
        QVERIFY(OpenCourse());
        QVERIFY(session_->OpenItem(Fc::LectureA()));
        if (playTo >= 0) QVERIFY(PlayedTo(playTo));
        const int reached = session_->Position();
        const int64_t openedA = decoder_->OpenedAt();
        int64_t openedWhenClosed = -1;
        int storedWhenClosed = -1;
        connect(session_.get(), &CourseSession::ItemClosed, this, [&] {
            openedWhenClosed = decoder_->OpenedAt();
            storedWhenClosed = Fc::StoredSecond(Fc::LectureA());
        });
        if (closer == QLatin1String("close")) session_->CloseItem(false, false);
        else QVERIFY(session_->OpenItem(Fc::LectureB()));
        const int expected = stored == -2 ? reached : stored;
        QCOMPARE(Fc::StoredSecond(Fc::LectureA()), expected);
        QCOMPARE(storedWhenClosed, expected);  // written before the item is said to be closed
        if (closer == QLatin1String("lecture B")) {
            QVERIFY2(openedWhenClosed > openedA, "lecture B's open waited for lecture A's record");
            QCOMPARE(LearnerStore::CoursePlace(Fc::Lid(), Fc::Cid()).item, Fc::LectureB());
        } else {
            QCOMPARE(openedWhenClosed, openedA);  // nothing else opened
        }
        session_->CloseItem(false, false);
    }

    // Notes kept, edited and deleted through the session reach the item's list at once and come back
    // after a restart; blank text and items the course does not list keep nothing.
    void notesThroughTheSession() {
        Make(true);
        QVERIFY(OpenCourse());
        QSignalSpy changed(&session_->Record(), &LearnerRecord::NotesChanged);
        const Note late = session_->Record().KeepNote(Fc::LectureA(), 9000, QStringLiteral("  near the end \n"));
        const Note early = session_->Record().KeepNote(Fc::LectureA(), 1500, QStringLiteral("first"));
        const Note gone = session_->Record().KeepNote(Fc::LectureA(), 4000, QStringLiteral("drop me"));
        const Note page = session_->Record().KeepNote(Fc::Text(), Note::kNoMoment, QStringLiteral("متن از راست به چپ"));
        QVERIFY(late.id && early.id && gone.id && page.id);
        QCOMPARE(changed.count(), 4);
        QCOMPARE(changed.first().at(0).toByteArray(), Fc::LectureA());
        QCOMPARE(session_->Record().KeepNote(Fc::LectureA(), 100, QStringLiteral(" \n ")).id, qint64(0));
        QCOMPARE(session_->Record().KeepNote(QByteArray::fromHex("99"), 100, QStringLiteral("nowhere")).id, qint64(0));
        QCOMPARE(changed.count(), 4);

        QVERIFY(session_->Record().EditNote(early.id, QStringLiteral("first, edited")));
        QVERIFY(session_->Record().DeleteNote(gone.id));
        QVERIFY(!session_->Record().DeleteNote(gone.id));
        // An edit to nothing is a deletion.
        const Note blank = session_->Record().KeepNote(Fc::LectureA(), 5000, QStringLiteral("blank later"));
        QVERIFY(session_->Record().EditNote(blank.id, QStringLiteral("   ")));
        const QStringList expected{"1500 first, edited", "9000 near the end"};
        QCOMPARE(Bodies(session_->Record().ItemNotes(Fc::LectureA())), expected);
        QCOMPARE(Bodies(session_->Record().ItemNotes(Fc::Text())), QStringList({"-1 متن از راست به چپ"}));

        Restart();
        QVERIFY(session_->Record().ItemNotes(Fc::LectureA()).isEmpty());  // no course open yet
        QVERIFY(OpenCourse());
        QCOMPARE(Bodies(session_->Record().ItemNotes(Fc::LectureA())), expected);
        QCOMPARE(session_->Record().CourseNotes().size(), 3);
        const QString markdown = session_->Record().NotesMarkdown(session_->CourseName());
        QVERIFY2(markdown.startsWith(QStringLiteral("# Flow\n\n## Lesson 1\n\n### 1. Lecture A\n\n- **00:01** first")),
                 qPrintable(markdown));
        session_->CloseCourse(0, 0, QString());
        QCOMPARE(session_->Record().KeepNote(Fc::LectureA(), 100, QStringLiteral("closed")).id, qint64(0));
    }

    // What a lecture played is kept on closing, from the same pairs as its upload record, merged with
    // what was kept before, and back after a restart; the course's place and completion go with it.
    // What a playing watched reaches the disk while it plays: a kill (the item never closed) loses at
    // most the time since the last keep, which comes after every seek and every few seconds.
    void keptWhilePlaying_data() {
        QTest::addColumn<int>("every");  // seconds between keeps
        QTest::addColumn<bool>("seek");
        QTest::newRow("every 3 s, no seek") << 3 << false;
        QTest::newRow("a seek, long before the next keep") << 60 << true;
    }
    void keptWhilePlaying() {
        QFETCH(int, every);
        QFETCH(bool, seek);
        Make(false);
        QVERIFY(OpenCourse());
        session_->SetKeepEvery(every);
        QVERIFY(session_->OpenItem(Fc::LectureA()));
        // Far enough that the stretch kept last lasts more than the 5 s a stretch needs to count.
        QVERIFY(PlayedTo(seek ? 7 : 10));
        if (seek) {
            decoder_->Seek(1, 1);
            QVERIFY(QTest::qWaitFor([&] { return Fc::StoredSecond(Fc::LectureA()) >= 0; }, 10000));
        }
        // Read as a new start would, with the item still open: as if the process had been killed.
        const int reached = session_->Position();
        const int stored = Fc::StoredSecond(Fc::LectureA());
        const WatchedSpans spans = LearnerStore::ItemWatched(Fc::Lid(), Fc::Cid(), Fc::LectureA());
        const QString where =
            QStringLiteral("reached %1, stored %2, watched %3 ms").arg(reached).arg(stored).arg(spans.WatchedMs());
        if (seek) {
            QVERIFY2(stored >= 0 && stored <= 3, qPrintable(where));  // the place sought, kept at once
            QVERIFY2(spans.WatchedMs() >= 5000, qPrintable(where));   // the stretch before the seek
        } else {
            QVERIFY2(stored >= 3 && stored >= reached - every - 1, qPrintable(where));
            QVERIFY2(spans.WatchedMs() >= 5000, qPrintable(where));
        }
        session_->CloseItem(false, false);
    }

    // Deleting the files of the lecture watched last while an exam runs: the exam stays open and
    // running, since only the open item is ever closed for a delete.
    void deleteFileLeavesARunningExam() {
        Make(true);
        QVERIFY(OpenCourse());
        QVERIFY(session_->OpenItem(Fc::LectureA()));
        QVERIFY(PlayedTo(2));
        QVERIFY(session_->OpenItem(Fc::Exam()));
        exam_->SetActive(true);
        QSignalSpy closed(session_.get(), &CourseSession::ItemClosed);
        const QString file = session_->StorageFolder().filePath(CourseFiles::MediaFileName(Fc::LectureA(), false));
        QVERIFY(QFile::exists(file));
        session_->DeleteMediaFiles(Fc::LectureA());
        QVERIFY(!QFile::exists(file));
        QCOMPARE(session_->OpenItemId(), Fc::Exam());
        QCOMPARE(closed.count(), 0);
        QVERIFY(exam_->Active());
        exam_->SetActive(false);
    }

    // "Mark as Unwatched" on the lecture playing: what this playing watched before the mark no longer
    // counts here when it closes (the server is still told of it).
    void unwatchedWhilePlaying() {
        Make(false);
        QVERIFY(OpenCourse());
        QVERIFY(session_->OpenItem(Fc::LectureA()));
        QVERIFY(PlayedTo(8));
        session_->Record().MarkWatched(Fc::LectureA(), false);
        QCOMPARE(session_->Record().ItemSpans(Fc::LectureA()).WatchedMs(), qint64(0));
        session_->CloseItem(false, false);
        QCOMPARE(session_->Record().ItemSpans(Fc::LectureA()).WatchedMs(), qint64(0));
        QCOMPARE(LearnerStore::ItemWatched(Fc::Lid(), Fc::Cid(), Fc::LectureA()).WatchedMs(), qint64(0));
    }

    void watchedKeptOnClose() {
        Make(false);
        QVERIFY(OpenCourse());
        QVERIFY(session_->Record().ContinueTarget().id == Fc::LectureA());  // nothing played yet
        QVERIFY(session_->OpenItem(Fc::LectureA()));
        QVERIFY(PlayedTo(8));
        const int reached = session_->Position();
        QSignalSpy progress(&session_->Record(), &LearnerRecord::ProgressChanged);
        session_->CloseItem(false, false);
        QCOMPARE(progress.count(), 1);
        const qint64 end = std::min<qint64>(qRound(reached / 5.0) * 5000, Fc::kSeconds * 1000);
        WatchedSpans spans = session_->Record().ItemSpans(Fc::LectureA());
        QCOMPARE(spans.Spans().size(), 1);
        QCOMPARE(spans.Spans().first().from, qint64(0));
        QCOMPARE(spans.Spans().first().to, end);
        // Unfinished: Continue resumes it.
        QCOMPARE(session_->Record().ContinueTarget().id, Fc::LectureA());
        QVERIFY(session_->Record().ContinueTarget().resume);
        QByteArray exam;
        QVERIFY(session_->Locked(Fc::LectureB(), &exam));
        QCOMPARE(exam, Fc::Exam());
        QVERIFY(!session_->Locked(Fc::LectureA()));

        Restart();
        QVERIFY(OpenCourse());
        spans = session_->Record().ItemSpans(Fc::LectureA());
        QCOMPARE(spans.WatchedMs(), end);
        QCOMPARE(session_->Record().ContinueTarget().id, Fc::LectureA());
        const int before = LearnerStore::CoursePlace(Fc::Lid(), Fc::Cid()).perMille;
        QVERIFY(before > 0);
        // Marked watched: finished, so Continue goes to the next item that is neither finished nor
        // locked, the text page; the completion grows.
        session_->Record().MarkWatched(Fc::LectureA(), true);
        QVERIFY(session_->Record().ItemWatched(Fc::LectureA()));
        QCOMPARE(session_->Record().ContinueTarget().id, Fc::Text());
        QVERIFY(LearnerStore::CoursePlace(Fc::Lid(), Fc::Cid()).perMille > before);
        session_->Record().MarkWatched(Fc::LectureA(), false);
        QCOMPARE(session_->Record().ItemSpans(Fc::LectureA()).WatchedMs(), qint64(0));
        QCOMPARE(LearnerStore::CoursePlace(Fc::Lid(), Fc::Cid()).perMille, 0);
        session_->Record().SetCourseRate(150);
        Restart();
        QVERIFY(OpenCourse());
        QCOMPARE(session_->Record().CourseRate(), 150);
        QVERIFY(!session_->Record().ItemWatched(Fc::LectureA()));
    }

    // The permission reply of an online exam begins the attempt only while that exam is still open
    // from the same opening.
    void examPermission_data() {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("delivered");
        QTest::newRow("the exam stays open") << "" << true;
        QTest::newRow("the learner went to a lecture") << "leave" << false;
        QTest::newRow("left and came back") << "return" << false;
        QTest::newRow("back to the courses list") << "back" << false;
    }
    void examPermission() {
        QFETCH(QString, meanwhile);
        QFETCH(bool, delivered);
        Make(false);
        QVERIFY(OpenCourse());
        VxFault slow;
        slow.target = QStringLiteral("permit");
        slow.delayMs = 1500;
        QVERIFY(course_.server->AddRule(slow));
        QVERIFY(session_->OpenItem(Fc::Exam()));
        bool replied = false;
        session_->RequestExamPermission(Fc::Exam(), [&replied](int, qint64) { replied = true; });
        if (meanwhile == QLatin1String("leave") || meanwhile == QLatin1String("return")) {
            QVERIFY(session_->OpenItem(Fc::LectureA()));
            if (meanwhile == QLatin1String("return")) QVERIFY(session_->OpenItem(Fc::Exam()));
        }
        if (meanwhile == QLatin1String("back")) session_->CloseCourse(0, 0, QString());
        QTRY_VERIFY_WITH_TIMEOUT(!course_.server->Log(QStringLiteral("permit")).isEmpty(), 10000);
        QTest::qWait(2500);
        QCOMPARE(replied, delivered);
        session_->CloseItem(false, false);
    }

    // A course whose storage folder is empty, relative or the root is refused as an opening error: no
    // refresh, nothing created in the working folder, and the list is usable again.
    void unsafeStoragePath_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("empty") << "";
        QTest::newRow("relative") << "course/here";
        QTest::newRow("the root") << "/";
    }
    void unsafeStoragePath() {
        QFETCH(QString, path);
        QTemporaryDir work;
        const QString before = QDir::currentPath();
        QDir::setCurrent(work.path());
        Make(true, path);
        QSignalSpy busy(session_.get(), &CourseSession::Busy);
        QSignalSpy closed(session_.get(), &CourseSession::CourseClosed);
        session_->OpenCourse(Fc::Lid(), Fc::Cid());
        QCOMPARE(session_->CoursePhase(), CourseSession::Phase::Closed);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().at(0).toInt(), int(EX::FileOpen));
        QCOMPARE(busy.count(), 2);
        QCOMPARE(busy.last().at(0).toBool(), false);
        session_->DeleteMediaFiles(Fc::LectureA());
        QTest::qWait(300);
        QVERIFY(course_.server->Log(QStringLiteral("refresh")).isEmpty());
        QCOMPARE(QDir(work.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QDir::setCurrent(before);
    }

    // "Retry", "Redownload" and "Go to Exam" act on the course that is open, and on nothing once it
    // closed.
    void remembersItemsOfTheOpenCourseOnly() {
        Make(false);
        QVERIFY(OpenCourse());
        QVERIFY(session_->OpenItem(Fc::LectureB()));  // behind the unpassed exam
        QCOMPARE(session_->ShownGate(), Fc::Exam());
        QVERIFY(!session_->HasOpenItem());
        QVERIFY(session_->OpenItem(Fc::LectureA()));
        QCOMPARE(session_->LastMedia(), Fc::LectureA());
        session_->CloseCourse(0, 0, QString());
        QCOMPARE(session_->LastMedia(), QByteArray());
        QCOMPARE(session_->ShownGate(), QByteArray());
        QVERIFY(!session_->OpenItem(Fc::LectureA()));
        QVERIFY(!session_->HasOpenItem());
        QCOMPARE(session_->OpenSerial(), quint64(0));
    }
};

QTEST_GUILESS_MAIN(TestCourseSession)
#include "tst_coursesession.moc"
