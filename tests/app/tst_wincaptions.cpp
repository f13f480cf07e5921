// Captions through the real window on a served course: the lecture's tracks are fetched as it opens,
// the interface language's track is shown over the picture at the cue's time, C goes to the next
// language and to off, the choice is kept for the course across a restart, a seek while paused
// changes the caption at once; the transcript page lists the cues and follows, and the course
// search finds a spoken word and opens the lecture at its moment.
#include <QApplication>
#include <QtTest>
#include <memory>

#include "app/CaptionFlow.h"
#include "app/CourseSession.h"
#include "app/ItemCaptions.h"
#include "app/PlaybackFlow.h"
#include "app/Startup.h"
#include "app/Win.h"
#include "core/Resources.h"
#include "library/SCourse.h"
#include "library/STranscript.h"
#include "library/WCueHit.h"
#include "library/WSide.h"
#include "player/MCaption.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "support/FlowCourse.h"
#include "ui/BButton.h"

namespace {
using Fc = FlowCourse;
const QByteArray kEnglish =
    "WEBVTT\n\n00:00.500 --> 00:02.500\nFirst words\n\n00:03.000 --> 00:06.000\nThe lighthouse beam\n\n"
    "00:07.000 --> 00:11.000\nThe third line\n";
const QByteArray kFarsi =
    "WEBVTT\n\n00:00.500 --> 00:11.000\n\xd9\x86\xd9\x88\xd8\xb1 \xd9\x81\xd8\xa7\xd9\x86\xd9\x88\xd8\xb3\n";
}  // namespace

class TestWinCaptions : public QObject {
    Q_OBJECT
private:
    FlowCourse course_;
    std::unique_ptr<Win> win_;

    void Fresh(bool newProfile) {
        if (win_) win_->CloseForQuit();
        win_.reset();
        if (newProfile) {
            const QString problem = course_.NewProfile();
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
        win_ = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    }
    bool OpenCourse() {
        win_->Session()->OpenCourse(Fc::Lid(), Fc::Cid());
        return QTest::qWaitFor([this] { return win_->Session()->CoursePhase() != CourseSession::Phase::Opening; },
                               30000) &&
               win_->Session()->CoursePhase() == CourseSession::Phase::Open;
    }
    bool OpenLecture() {
        win_->Session()->OpenItem((win_->SidePanel()->CoursePage()->RowById(Fc::LectureA()))->Id());
        return QTest::qWaitFor(
            [this] {
                if (!win_->Playback()->Playing()) return false;
                for (const ItemCaptions::Track& t : win_->Captions()->Tracks()->Tracks())
                    if (t.fetching) return false;
                return !win_->Captions()->Tracks()->Tracks().isEmpty();
            },
            30000);
    }
    QString Shown() const {
        MCaption* caption = win_->PlayerArea()->Captions();
        return caption->Showing() ? caption->Cue()->text : QString();
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<ItemKind>("ItemKind");
        Resources::Init();
        Startup::ApplyTheme();
        course_.captionsA = {{QStringLiteral("en"), kEnglish}, {QStringLiteral("fa"), kFarsi}};
        const QString problem = course_.Pack();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    void cleanup() {
        if (win_) win_->CloseForQuit();
        win_.reset();
    }

    void overThePicture() {
        Fresh(true);
        QVERIFY(OpenCourse());
        QVERIFY(OpenLecture());
        QVERIFY(win_->PlayerArea()->Foot()->CaptionButton()->isVisible());
        QCOMPARE(win_->Captions()->Tracks()->Shown(), QStringLiteral("en"));  // the interface's language

        // The cue comes at its time: seen while the moment is inside it.
        QVERIFY(QTest::qWaitFor([this] { return Shown() == QLatin1String("The lighthouse beam"); }, 15000));
        const qint64 at = win_->Captions()->MomentMs();
        QVERIFY2(at >= 2900 && at < 6000, qPrintable(QString::number(at)));
        MCaption* caption = win_->PlayerArea()->Captions();
        if (!win_->PlayerArea()->Foot()->isHidden())
            QVERIFY(caption->geometry().bottom() <
                    win_->PlayerArea()->Foot()->y() + win_->PlayerArea()->Foot()->ContentTop());

        // Paused, a seek changes it at once, and the pause keeps it.
        win_->Playback()->SetPlaying(Decoder::PlayMode::Pause);
        QVERIFY(QTest::qWaitFor([this] { return !win_->Playback()->Playing(); }, 5000));
        // (The clip's pictures start anew every 10 s: a seek lands on one of those moments.)
        win_->Playback()->Seek(10, 1);
        QCOMPARE(Shown(), QStringLiteral("The third line"));
        QTest::qWait(600);
        QCOMPARE(Shown(), QStringLiteral("The third line"));

        // C: Farsi, then off; the choice outlives the window.
        QTest::keyClick(win_.get(), Qt::Key_C);
        QCOMPARE(win_->Captions()->Tracks()->Shown(), QStringLiteral("fa"));
        QVERIFY(Shown().isRightToLeft());
        QTest::keyClick(win_.get(), Qt::Key_C);
        QCOMPARE(win_->Captions()->Tracks()->Shown(), QString());
        QVERIFY(!caption->Showing());

        Fresh(false);
        QVERIFY(OpenCourse());
        QVERIFY(OpenLecture());
        QCOMPARE(win_->Captions()->Tracks()->Shown(), QString());
        QTest::qWait(1500);
        QVERIFY(!win_->PlayerArea()->Captions()->Showing());
    }

    // The transcript lists the lecture's cues and marks the one heard; the course search finds a
    // spoken word, and its hit opens the lecture at that moment.
    void transcriptAndSearch() {
        Fresh(true);
        QVERIFY(OpenCourse());
        SCourse* page = win_->SidePanel()->CoursePage();
        // Nothing is indexed before the lecture first opens: its tracks are on the server only.
        page->Search(QStringLiteral("lighthouse"));
        QVERIFY(page->CueHits().isEmpty());
        QVERIFY(OpenLecture());
        win_->SidePanel()->ShowTranscriptPage();
        STranscript* transcript = win_->SidePanel()->TranscriptPage();
        QVERIFY(transcript->isVisible());
        QCOMPARE(transcript->Cues().size(), 3);
        QVERIFY(QTest::qWaitFor([transcript] { return transcript->HeardCue() == 1; }, 15000));

        win_->Session()->CloseItem(false, false);
        QVERIFY(!win_->Session()->HasOpenItem());
        win_->SidePanel()->ShowCoursePage();
        page->Search(QStringLiteral("lighthouse"));
        QCOMPARE(page->CueHits().size(), 1);
        WCueHit* hit = page->CueHits().first();
        QVERIFY(QTest::qWaitFor([hit] { return hit->isVisible(); }, 3000));
        QTest::mouseClick(hit, Qt::LeftButton);
        QVERIFY(QTest::qWaitFor(
            [this] {
                return win_->Session()->OpenItemId() == Fc::LectureA() && win_->Playback()->Playing() &&
                       win_->Session()->Position() >= 3;
            },
            20000));
        QVERIFY(QTest::qWaitFor([this] { return Shown() == QLatin1String("The lighthouse beam"); }, 5000));
    }
};

QTEST_MAIN(TestWinCaptions)
#include "tst_wincaptions.moc"
