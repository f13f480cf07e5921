// Opening and closing courses and items through the real window, where the faults live in the window:
// rows that a rebuilt course page deleted, the surface and folders a course needs before its
// picture, the loading ring, restarts, a database that fails, a course added during an opening, and a
// random walk of clicks checked against the invariants after every step.
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QtTest>
#include <memory>

#include "app/CourseAdder.h"
#include "app/CourseSession.h"
#include "app/DownloadFlow.h"
#include "app/ServerSync.h"
#include "app/SessionView.h"
#include "app/Startup.h"
#include "app/Win.h"
#include "core/EX.h"
#include "core/Resources.h"
#include "core/Restart.h"
#include "exam/MExam.h"
#include "exam/MText.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WExam.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "model/ExamState.h"
#include "player/MError.h"
#include "player/MImage.h"
#include "player/MLoad.h"
#include "player/MVideo.h"
#include "player/WMain.h"
#include "support/CourseFolderFixture.h"
#include "support/FlowCourse.h"
#include "ui/BLoad.h"
#include "ui/WDialog.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {
using Fc = FlowCourse;

// Display numbers of the course page's rows.
enum Row { kLectureA = 1, kText = 2, kExam = 3, kLectureB = 4 };

QByteArray Png() {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The package's state, stored and as the server's refresh gives it, lists the exam as passed.
void PassTheExam(VxServerProcess& server) {
    server.PutCourse(Fc::Lid(), Fc::Cid(),
                     QJsonObject{{"lcn", QJsonObject{{"data", QJsonObject{{"exams", QJsonArray{QString::fromLatin1(
                                                                                        Fc::Exam().toHex())}}}}}}});
    QSqlQuery q;
    q.prepare(QStringLiteral("UPDATE packages SET user = ? WHERE lid = ?"));
    q.addBindValue(QByteArray("{\"exams\":[\"") + Fc::Exam().toHex() + QByteArray("\"]}"));
    q.addBindValue(Fc::Lid());
    q.exec();
}

QList<WDialog*> OpenDialogs(const Win& win) {
    QList<WDialog*> out;
    for (WDialog* d : win.findChildren<WDialog*>())
        if (d->isVisible()) out << d;
    return out;
}
}  // namespace

class TestItemFlow : public QObject {
    Q_OBJECT
private:
    FlowCourse course_;
    std::unique_ptr<Win> win_;

    void Fresh() {
        win_.reset();
        const QString problem = course_.NewProfile();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        course_.server->PutPicture(QStringLiteral("cover.png"), Png());
        course_.server->PutPicture(QStringLiteral("fig.png"), Png());
    }
    void MakeWin() {
        win_ = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    }
    bool OpenCourse() {
        win_->Session()->OpenCourse(Fc::Lid(), Fc::Cid());
        return QTest::qWaitFor([this] { return win_->Session()->CoursePhase() != CourseSession::Phase::Opening; },
                               30000) &&
               win_->Session()->CoursePhase() == CourseSession::Phase::Open;
    }
    WContent* RowAt(int number) { return win_->SidePanel()->CoursePage()->Row(number); }
    bool Started() {
        return QTest::qWaitFor([this] { return win_->PlayerArea()->MediaMode(); }, 30000);
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<ItemKind>("ItemKind");
        Resources::Init();
        Startup::ApplyTheme();
        const QString problem = course_.Pack();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanup() {
        if (win_) {
            if (auto* exam = win_->ExamPanel()->Current()) exam->SetActive(false);
            win_->close();
        }
        win_.reset();
    }

    // A locked lesson, back to the courses list, the course again (its page is built anew and the
    // old rows are deleted), then a click and the window's close: nothing may reach the old gate row.
    void lockedLessonThenBack_data() {
        QTest::addColumn<int>("clickAfter");
        QTest::newRow("a lecture") << int(kLectureA);
        QTest::newRow("the text page") << int(kText);
        QTest::newRow("nothing, the window closes") << 0;
    }
    void lockedLessonThenBack() {
        QFETCH(int, clickAfter);
        Fresh();
        MakeWin();
        QVERIFY(OpenCourse());
        QPointer<WContent> oldGate = RowAt(kExam);
        win_->Session()->OpenItem((RowAt(kLectureB))->Id());
        QCOMPARE(win_->Session()->ShownGate(), Fc::Exam());
        QVERIFY(!win_->View()->CurrentRow());
        win_->Session()->CloseCourse(0, 0, QString());
        QVERIFY(OpenCourse());
        QTRY_VERIFY(oldGate.isNull());  // the old page's rows are gone
        if (clickAfter) {
            WContent* row = RowAt(clickAfter);
            win_->Session()->OpenItem(row->Id());
            QCOMPARE(win_->View()->CurrentRow(), row);
            QVERIFY(OpenDialogs(*win_).isEmpty());
        }
        win_->close();
        QVERIFY(win_->isHidden());
        QVERIFY(OpenDialogs(*win_).isEmpty());
    }

    // The course picture is held back by the server: a lecture opened before it arrives shows its
    // pictures on a surface made with the course, a text page finds its pictures, and the picture that
    // arrives later does not cover the lecture.
    void courseBeforeItsPicture() {
        Fresh();
        VxFault held;
        held.target = QStringLiteral("img");
        held.match = QStringLiteral("cover.png");
        held.delayMs = 4000;
        QVERIFY(course_.server->AddRule(held));
        MakeWin();
        QVERIFY(OpenCourse());
        QVERIFY(
            QFile::exists(course_.storage + QStringLiteral("/data/fig.png")) ||
            QTest::qWaitFor([this] { return QFile::exists(course_.storage + QStringLiteral("/data/fig.png")); }, 5000));
        win_->Session()->OpenItem((RowAt(kText))->Id());
        QVERIFY(win_->TextPanel()->isVisible());
        QVERIFY(!win_->TextPanel()->PicturePath(course_.storage + QStringLiteral("/data/fig.png")).isEmpty());

        win_->Session()->OpenItem((RowAt(kLectureA))->Id());
        QVERIFY(Started());
        WMain* area = win_->PlayerArea();
        QVERIFY(area->Surface());
        QTRY_VERIFY_WITH_TIMEOUT(area->Surface()->Widget()->isVisible(), 5000);
        QVERIFY(area->ImagePanel()->isHidden());
        QVERIFY(QFile::exists(course_.storage + QStringLiteral("/data/cover.png")) == false);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(course_.storage + QStringLiteral("/data/cover.png")), 10000);
        QTest::qWait(200);
        QVERIFY(area->Surface()->Widget()->isVisible());
        QVERIFY(area->ImagePanel()->isHidden());
        QCOMPARE(area->DefaultPicture(), QStringLiteral("cover.png"));
        // Closed, the lecture gives the area back to the course picture.
        win_->Session()->CloseItem(false, false);
        QVERIFY(area->ImagePanel()->isVisible());
    }

    // Pictures and progress of lecture A that arrive after lecture B began to load leave B's loading
    // ring where it is.
    void lateReportsKeepTheNextLoading() {
        Fresh();
        PassTheExam(*course_.server);
        MakeWin();
        QVERIFY(OpenCourse());
        win_->Session()->OpenItem((RowAt(kLectureA))->Id());
        QVERIFY(Started());
        const quint64 a = win_->Session()->OpenSerial();
        QVERIFY(course_.server->AddRule(VxFault::StalledDownloads()));
        win_->Session()->OpenItem((RowAt(kLectureB))->Id());
        QCOMPARE(win_->View()->CurrentRow(), RowAt(kLectureB));
        MLoad* loading = win_->PlayerArea()->LoadPanel();
        QTRY_VERIFY(loading->isVisible());
        AVFrame* frame = av_frame_alloc();
        frame->width = 16;
        frame->height = 16;
        // Emitted here and delivered queued, as the decoder's threads do.
        QMetaObject::invokeMethod(win_->Player(), "Paint", Qt::DirectConnection, Q_ARG(AVFrame*, frame),
                                  Q_ARG(quint64, a));
        QMetaObject::invokeMethod(win_->Player(), "Loading", Qt::DirectConnection, Q_ARG(double, 1.0),
                                  Q_ARG(QString, QString()), Q_ARG(quint64, a));
        QTest::qWait(300);
        QVERIFY(loading->isVisible());
        QVERIFY(!win_->PlayerArea()->MediaMode());
        // A's picture never reached the surface (it was freed on arrival; only the address is compared).
        QVERIFY(win_->PlayerArea()->Surface()->Frame() != frame);
    }

    // An update notice while an exam attempt runs waits for the attempt to end: shown at once it
    // would cover the exam with no way back to it.
    void updateNoticeWaitsForTheExam() {
        Fresh();
        MakeWin();
        QVERIFY(OpenCourse());
        win_->Session()->OpenItem((RowAt(kExam))->Id());
        emit win_->ExamPanel()->StartButton()->Clicked();
        QTRY_VERIFY_WITH_TIMEOUT(static_cast<WExam*>(RowAt(kExam))->Active(), 10000);
        auto* server = win_->findChild<ServerSync*>();
        QVERIFY(server);
        emit server->UpdateNotice(EX::VersionRejected);
        QCoreApplication::processEvents();
        QVERIFY(win_->ExamPanel()->isVisible());
        QVERIFY(!win_->PlayerArea()->ErrorPanel()->isVisible());
        QVERIFY(win_->SidePanel()->isVisible());
        emit win_->ExamPanel()->EndButton()->Clicked();
        QTRY_VERIFY_WITH_TIMEOUT(!static_cast<WExam*>(RowAt(kExam))->Active(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(win_->PlayerArea()->ErrorPanel()->isVisible(), 5000);
        QVERIFY(win_->SidePanel()->isHidden());
    }

    // A restart (language, surface, database reset) closes the way the window's close does.
    void restartClosesLikeClose_data() {
        QTest::addColumn<bool>("examRunning");
        QTest::newRow("a lecture playing") << false;
        QTest::newRow("an exam attempt running") << true;
    }
    void restartClosesLikeClose() {
        QFETCH(bool, examRunning);
        Fresh();
        MakeWin();
        QVERIFY(OpenCourse());
        if (examRunning) {
            win_->Session()->OpenItem((RowAt(kExam))->Id());
            emit win_->ExamPanel()->StartButton()->Clicked();
            QTRY_VERIFY_WITH_TIMEOUT(static_cast<WExam*>(RowAt(kExam))->Active(), 10000);
            QVERIFY(!Restart::CloseForRestart());
            QVERIFY(win_->isVisible());
            QCOMPARE(OpenDialogs(*win_).size(), 1);
            QVERIFY(static_cast<WExam*>(RowAt(kExam))->Active());
            return;
        }
        QSignalSpy seconds(win_->Session(), &CourseSession::SecondPlayed);
        win_->Session()->OpenItem((RowAt(kLectureA))->Id());
        QVERIFY(QTest::qWaitFor([&] { return win_->Session()->Position() >= 7; }, 30000));
        QVERIFY(Restart::CloseForRestart());
        QVERIFY(win_->isHidden());
        const int reached = Fc::StoredSecond(Fc::LectureA());
        QVERIFY2(reached >= 7, qPrintable(QString::number(reached)));
        const QList<QByteArray> queued = Fc::QueuedRecords();
        QCOMPARE(queued.size(), 1);
        QVERIFY(queued.first().contains(Fc::LectureA()));
    }

    // A database that fails the course query ends the opening: the list is usable and the reset is
    // offered.
    void databaseErrorEndsTheOpening() {
        Fresh();
        MakeWin();
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE courses RENAME TO gone")));
        win_->Session()->OpenCourse(Fc::Lid(), Fc::Cid());
        QTest::qWait(200);
        QVERIFY(!win_->Session()->CourseOpen());
        QVERIFY(win_->SidePanel()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // The reset is offered (the courses list, shown again, may find the table missing too).
        QVERIFY(!OpenDialogs(*win_).isEmpty());
        QVERIFY(q.exec(QStringLiteral("ALTER TABLE gone RENAME TO courses")));
        for (WDialog* d : OpenDialogs(*win_)) d->close();
        QVERIFY(OpenCourse());
    }

    // A course added while another opens waits for that opening to end: the two refreshes never
    // overlap, and the added course is the one open in the end.
    void addDuringAnOpening() {
        Fresh();
        VxFault slow;
        slow.target = QStringLiteral("refresh");
        slow.delayMs = 1500;
        slow.times = 1;
        QVERIFY(course_.server->AddRule(slow));
        QTemporaryDir work;
        CourseFolder folder;
        folder.path = work.filePath(QStringLiteral("added"));
        folder.content = QJsonArray{QJsonObject{{"type", "txt"},
                                                {"stat", 1},
                                                {"_id", "a1b2c3d4e5f60718293a4b5d"},
                                                {"name", "Welcome"},
                                                {"desc", "<p>hi</p>"}}};
        folder.Write();
        const QByteArray added = QByteArray::fromHex("a1b2c3d4e5f60718293a4b5c");
        course_.server->PutCourse(QByteArray::fromHex("5f1e0c2a9b3d4e6f7a8b9c0d"), added,
                                  QJsonObject{{"lcn", QJsonObject{}}});
        MakeWin();
        auto* adder = new CourseAdder(win_.get());
        win_->Session()->OpenCourse(Fc::Lid(), Fc::Cid());
        QCOMPARE(win_->Session()->CoursePhase(), CourseSession::Phase::Opening);
        QVERIFY(adder->Add(folder.path));
        QTRY_VERIFY_WITH_TIMEOUT(
            win_->Session()->CourseId() == added && win_->Session()->CoursePhase() == CourseSession::Phase::Open,
            20000);
        QVERIFY(win_->SidePanel()->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        const QList<VxLogEntry> refreshes = course_.server->Log(QStringLiteral("refresh"));
        QCOMPARE(refreshes.size(), 2);
        QVERIFY2(refreshes.at(1).ms >= refreshes.at(0).ms + 1400,
                 qPrintable(QStringLiteral("%1 then %2").arg(refreshes.at(0).ms).arg(refreshes.at(1).ms)));
        QCOMPARE(win_->SidePanel()->CoursePage()->RowCount(), 1);
    }

    // Random clicks on rows, back, reopen, closing the item and starting the exam, at random moments,
    // against the served lectures. After every step: one open item at most and it is the current row,
    // a place stored only for a lecture that played, every watched stretch inside the lecture, and no
    // exam attempt running out of sight.
    void randomWalk_data() {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("steps");
        for (quint32 seed : {1u, 7u, 23u}) QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << 40;
    }
    void randomWalk() {
        QFETCH(quint32, seed);
        QFETCH(int, steps);
        Fresh();
        MakeWin();
        QVERIFY(OpenCourse());
        QRandomGenerator random(seed);
        CourseSession* session = win_->Session();
        QSet<QByteArray> played;  // lectures that reported a second while open
        connect(session, &CourseSession::SecondPlayed, this, [&] { played.insert(session->OpenItemId()); });
        const QMap<QByteArray, int> storedAtStart{{Fc::LectureA(), -1}, {Fc::LectureB(), -1}};
        for (int step = 0; step < steps; ++step) {
            const int action = random.bounded(10);
            QString what;
            if (action < 5 && session->CoursePhase() == CourseSession::Phase::Open) {
                const int number = 1 + random.bounded(4);
                what = QStringLiteral("click %1").arg(number);
                win_->Session()->OpenItem((RowAt(number))->Id());
            } else if (action == 5) {
                what = QStringLiteral("back");
                win_->Session()->CloseCourse(0, 0, QString());
            } else if (action == 6) {
                what = QStringLiteral("reopen");
                win_->Session()->OpenCourse(Fc::Lid(), Fc::Cid());
            } else if (action == 7) {
                what = QStringLiteral("close item");
                win_->Session()->CloseItem(false, false);
            } else if (action == 8 && win_->ExamPanel()->isVisible() && win_->ExamPanel()->StartButton()) {
                what = QStringLiteral("exam start");
                emit win_->ExamPanel()->StartButton()->Clicked();
            } else {
                what = QStringLiteral("wait");
            }
            QTest::qWait(random.bounded(700));
            const QString at = QStringLiteral("step %1 (%2)").arg(step).arg(what);

            // One open item at most, and it is the one current row of the page.
            int current = 0;
            for (WContent* row : win_->SidePanel()->CoursePage()->findChildren<WContent*>())
                if (row->IsCurrent()) {
                    ++current;
                    QVERIFY2(row->Id() == session->OpenItemId(), qPrintable(at));
                }
            QVERIFY2(current <= 1, qPrintable(at));
            QVERIFY2(session->HasOpenItem() == (current == 1) || session->CoursePhase() != CourseSession::Phase::Open,
                     qPrintable(at));
            // A place only for a lecture that played.
            for (const QByteArray& id : storedAtStart.keys())
                if (!played.contains(id)) QVERIFY2(Fc::StoredSecond(id) == storedAtStart[id], qPrintable(at));
            // Every stretch inside the lecture (units of 5 s, halves rounded up).
            for (const auto& pair : session->Watched().Watched()) {
                QVERIFY2(pair.first >= 0 && pair.first <= pair.second, qPrintable(at));
                QVERIFY2(pair.second * 5 <= Fc::kSeconds + 2, qPrintable(at));
            }
            QVERIFY2(session->Position() <= Fc::kSeconds, qPrintable(at));
            // An attempt runs only in the exam on show.
            if (auto* exam = qobject_cast<WExam*>(win_->SidePanel()->CoursePage()->MadeRow(Fc::Exam())))
                if (exam->Active())
                    QVERIFY2(session->OpenItemId() == Fc::Exam() && win_->ExamPanel()->isVisible(), qPrintable(at));
            // A running exam holds the window; the walk ends its attempt so that it can go on.
            if (auto* running = win_->ExamPanel()->Current())
                if (running->Active() && random.bounded(2) == 0) emit win_->ExamPanel()->EndButton()->Clicked();
        }
        if (auto* exam = win_->ExamPanel()->Current()) exam->SetActive(false);
        win_->close();
        QVERIFY(win_->isHidden());
    }
};

QTEST_MAIN(TestItemFlow)
#include "tst_itemflow.moc"
