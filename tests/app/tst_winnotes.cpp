// Notes and progress through the real window on a served course: N opens the note field at the
// moment shown and pauses playback (when "Pause While Writing a Note" is on), Enter keeps the note and
// plays on, Escape drops it; the note becomes a tick on the seek bar and a row of the notes page,
// whose time seeks; a note that cannot be stored stays in the field, and a draft whose item goes is
// kept as a note; the lecture's row shows what was watched once it closes; the course's rate is
// kept with it when "Remember Speed per Course" is on.
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "app/CourseSession.h"
#include "app/NoteFlow.h"
#include "app/PlaybackFlow.h"
#include "app/Startup.h"
#include "app/Win.h"
#include "core/EX.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "library/SCourse.h"
#include "library/SNotes.h"
#include "library/WMedia.h"
#include "library/WNote.h"
#include "library/WSide.h"
#include "model/LearnerOptions.h"
#include "model/LearnerStore.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "player/WNoteField.h"
#include "player/WRate.h"
#include "player/WSlider.h"
#include "support/FlowCourse.h"
#include "ui/BButton.h"

namespace {
using Fc = FlowCourse;

// What leaves the item while the note field holds a draft.
enum class Leave { OtherRow, BackToCourses, WindowClosed, PlaybackError };

// The learner's notes table is renamed away (every write of a note fails as on a full disk) and
// back. The learner's tables live in the schema "learner" of the default connection.
bool NotesTable(bool there) {
    QSqlQuery query;
    return query.exec(there ? QStringLiteral("ALTER TABLE learner.notes_away RENAME TO notes")
                            : QStringLiteral("ALTER TABLE learner.notes RENAME TO notes_away"));
}
}  // namespace
Q_DECLARE_METATYPE(Leave)

class TestWinNotes : public QObject {
    Q_OBJECT
private:
    FlowCourse course_;
    std::unique_ptr<Win> win_;

    void Fresh() {
        win_.reset();
        const QString problem = course_.NewProfile();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        win_ = std::make_unique<Win>();
        QVERIFY(QTest::qWaitForWindowExposed(win_.get()));
    }
    bool OpenCourse() {
        win_->Session()->OpenCourse(Fc::Lid(), Fc::Cid());
        return QTest::qWaitFor([this] { return win_->Session()->CoursePhase() != CourseSession::Phase::Opening; },
                               30000) &&
               win_->Session()->CoursePhase() == CourseSession::Phase::Open;
    }
    bool PlayingPast(int second) {
        return QTest::qWaitFor(
            [this, second] { return win_->Playback()->Playing() && win_->PlayerArea()->Foot()->Second() >= second; },
            30000);
    }

private slots:
    void initTestCase() {
        qRegisterMetaType<ItemKind>("ItemKind");
        Resources::Init();
        Startup::ApplyTheme();
        const QString problem = course_.Pack();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    // Closed as the window's close does, but without asking the application to quit: Qt 5 keeps that
    // request, and every later event loop of the process (the file chooser's) would end at once.
    void cleanup() {
        if (win_) win_->CloseForQuit();
        win_.reset();
    }

    void takeNotes_data() {
        QTest::addColumn<bool>("pause");
        QTest::newRow("pause while writing (default)") << true;
        QTest::newRow("play on while writing") << false;
    }
    void takeNotes() {
        QFETCH(bool, pause);
        Fresh();
        if (!pause) LearnerOptions::SetPauseForNote(false);
        QCOMPARE(LearnerOptions::PauseForNote(), pause);
        QVERIFY(OpenCourse());
        // Nothing open: N does nothing.
        QTest::keyClick(win_.get(), Qt::Key_N);
        QVERIFY(!win_->Notes()->Field()->IsOpen());
        win_->Session()->OpenItem((win_->SidePanel()->CoursePage()->RowById(Fc::LectureA()))->Id());
        QVERIFY(PlayingPast(2));

        QTest::keyClick(win_.get(), Qt::Key_N);
        QVERIFY(win_->Notes()->Field()->IsOpen());
        const qint64 at = win_->Notes()->Field()->At();
        QVERIFY(at >= 2000);
        QCOMPARE(win_->Playback()->Playing(), !pause);
        win_->Notes()->Field()->Field()->insert(QStringLiteral("the test card turns"));
        QTest::keyClick(win_->Notes()->Field()->Field(), Qt::Key_Return);
        QVERIFY(!win_->Notes()->Field()->IsOpen());
        QVERIFY(QTest::qWaitFor([this] { return win_->Playback()->Playing(); }, 5000));
        QVERIFY(!win_->isFullScreen());  // Enter stayed with the field

        const QList<Note> notes = win_->Session()->Record().ItemNotes(Fc::LectureA());
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().at, at);
        QCOMPARE(win_->PlayerArea()->Foot()->SeekBar()->Notes().size(), 1);
        QCOMPARE(win_->PlayerArea()->Foot()->SeekBar()->Notes().first().at, int(at / 1000));

        // The foot bar's button opens it too; Escape keeps nothing.
        QTest::mouseClick(win_->PlayerArea()->Foot()->NoteButton(), Qt::LeftButton);
        QVERIFY(win_->Notes()->Field()->IsOpen());
        win_->Notes()->Field()->Field()->insert(QStringLiteral("never mind"));
        QTest::keyClick(win_->Notes()->Field()->Field(), Qt::Key_Escape);
        QCOMPARE(win_->Session()->Record().ItemNotes(Fc::LectureA()).size(), 1);

        // The notes page lists it; its time seeks back there.
        if (!win_->SidePanel()->isVisible()) win_->ToggleSidePanel();
        win_->SidePanel()->ShowNotes();
        QList<WNote*> rows = win_->SidePanel()->NotesPage()->Rows();
        QCOMPARE(rows.size(), 1);
        QVERIFY(PlayingPast(int(at / 1000) + 2));
        QList<int> seen;
        connect(win_->Session(), &CourseSession::SecondPlayed, this, [&seen](int s) { seen << s; });
        QTest::mouseClick(rows.first()->TimeLabel(), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([&] { return seen.contains(int(at / 1000)); }, 10000));

        // Played on past 5 s from there (a shorter stretch does not count) and closed: the row shows
        // what was watched.
        const bool reached =
            QTest::qWaitFor([&] { return win_->PlayerArea()->Foot()->Second() >= int(at / 1000) + 7; }, 30000);
        QVERIFY2(reached, qPrintable(QStringLiteral("at %1, second %2, playing %3, %4 reports")
                                         .arg(at)
                                         .arg(win_->PlayerArea()->Foot()->Second())
                                         .arg(win_->Playback()->Playing())
                                         .arg(seen.size())));
        win_->Session()->CloseItem(false, false);
        auto* row = qobject_cast<WMedia*>(win_->SidePanel()->CoursePage()->RowById(Fc::LectureA()));
        QVERIFY(row->Progress() > 0.0);
        QVERIFY(win_->SidePanel()->CoursePage()->ContinueButton()->isEnabled());
    }

    // A text page takes notes too, pinned to the page without a moment; nothing pauses.
    void pageNote() {
        Fresh();
        QVERIFY(OpenCourse());
        win_->Session()->OpenItem((win_->SidePanel()->CoursePage()->RowById(Fc::Text()))->Id());
        QCOMPARE(win_->Session()->OpenItemId(), Fc::Text());
        QTest::keyClick(win_.get(), Qt::Key_N);
        QVERIFY(win_->Notes()->Field()->IsOpen());
        QCOMPARE(win_->Notes()->Field()->At(), qint64(Note::kNoMoment));
        win_->Notes()->Field()->Field()->insert(QStringLiteral("figure 2 explains it"));
        QTest::keyClick(win_->Notes()->Field()->Field(), Qt::Key_Enter);
        const QList<Note> notes = win_->Session()->Record().ItemNotes(Fc::Text());
        QCOMPARE(notes.size(), 1);
        QVERIFY(!notes.first().HasMoment());
        QCOMPARE(notes.first().body, QStringLiteral("figure 2 explains it"));
    }

    // A note that cannot be written keeps its text in the open field, which says it was not saved;
    // Enter tries again.
    void unsavedNoteStaysOpen() {
        Fresh();
        QVERIFY(OpenCourse());
        win_->Session()->OpenItem((win_->SidePanel()->CoursePage()->RowById(Fc::Text()))->Id());
        QTest::keyClick(win_.get(), Qt::Key_N);
        WNoteField* field = win_->Notes()->Field();
        QVERIFY(field->IsOpen());
        field->Field()->insert(QStringLiteral("worth keeping"));
        QVERIFY(NotesTable(false));
        QTest::keyClick(field->Field(), Qt::Key_Return);
        QVERIFY(field->IsOpen());
        QCOMPARE(field->Field()->text(), QStringLiteral("worth keeping"));
        auto* notSaved = field->findChild<QLabel*>(QStringLiteral("notSaved"));
        QVERIFY(notSaved);
        QVERIFY(notSaved->isVisibleTo(field));
        QVERIFY(!notSaved->text().isEmpty());

        QVERIFY(NotesTable(true));
        QTest::keyClick(field->Field(), Qt::Key_Return);
        QVERIFY(!field->IsOpen());
        const QList<Note> notes = win_->Session()->Record().ItemNotes(Fc::Text());
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().body, QStringLiteral("worth keeping"));
        QTest::keyClick(win_.get(), Qt::Key_N);
        QVERIFY(field->IsOpen());
        QVERIFY(!notSaved->isVisibleTo(field));
    }

    // Whatever takes the item away while the field holds a draft, the draft becomes a note at its
    // moment.
    void draftKept_data() {
        QTest::addColumn<Leave>("leave");
        QTest::newRow("another row clicked") << Leave::OtherRow;
        QTest::newRow("back to the courses list") << Leave::BackToCourses;
        QTest::newRow("window closed") << Leave::WindowClosed;
        QTest::newRow("playback error") << Leave::PlaybackError;
    }
    void draftKept() {
        QFETCH(Leave, leave);
        Fresh();
        QVERIFY(OpenCourse());
        if (!win_->SidePanel()->isVisible()) win_->ToggleSidePanel();
        win_->Session()->OpenItem((win_->SidePanel()->CoursePage()->RowById(Fc::LectureA()))->Id());
        QVERIFY(PlayingPast(1));
        QTest::keyClick(win_.get(), Qt::Key_N);
        WNoteField* field = win_->Notes()->Field();
        QVERIFY(field->IsOpen());
        const qint64 at = field->At();
        field->Field()->insert(QStringLiteral("half a thought"));
        switch (leave) {
        case Leave::OtherRow: {
            QWidget* row = win_->SidePanel()->CoursePage()->RowById(Fc::Text());
            QVERIFY(row->isVisible());
            QTest::mouseClick(row, Qt::LeftButton);
            QCOMPARE(win_->Session()->OpenItemId(), Fc::Text());
            break;
        }
        case Leave::BackToCourses:
            win_->SidePanel()->CoursePage()->BackButton()->click();
            QVERIFY(!win_->Session()->CourseOpen());
            break;
        case Leave::WindowClosed:
            QVERIFY(win_->CloseForQuit());  // what the window's close runs
            break;
        case Leave::PlaybackError:
            win_->Session()->OnError(EX::DemuxerOpen, 0, QString(), win_->Session()->OpenSerial());
            break;
        }
        QVERIFY(!win_->Session()->HasOpenItem() || win_->Session()->OpenItemId() != Fc::LectureA());
        const QList<Note> notes = LearnerStore::ItemNotes(Fc::Lid(), Fc::Cid(), Fc::LectureA());
        QCOMPARE(notes.size(), 1);
        QCOMPARE(notes.first().body, QStringLiteral("half a thought"));
        QCOMPARE(notes.first().at, at);
        QVERIFY(!field->IsOpen());
    }

    // "Export Notes…" writes the course's notes to the file the learner names, as Markdown.
    void exportNotes() {
        Fresh();
        QVERIFY(OpenCourse());
        QVERIFY(win_->Session()->Record().KeepNote(Fc::LectureA(), 65000, QStringLiteral("light")).id);
        QVERIFY(win_->Session()->Record().KeepNote(Fc::Text(), Note::kNoMoment, QStringLiteral("page")).id);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("flow notes.md"));
        bool answered = false;
        // The chooser is modal: it is answered from the event loop it runs, as soon as it shows.
        QTimer poll;
        int polls = 0;
        connect(&poll, &QTimer::timeout, this, [&] {
            if (++polls > 100) poll.stop();  // 10 s: the check below fails
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QFileDialog*>(w);
                auto* name = dialog && dialog->isVisible()
                                 ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                                 : nullptr;
                if (!name) continue;
                poll.stop();
                name->setText(path);
                QTest::keyClick(name, Qt::Key_Return);
                answered = true;
            }
        });
        poll.start(100);
        if (!win_->SidePanel()->isVisible()) win_->ToggleSidePanel();
        win_->SidePanel()->ShowNotes();
        QVERIFY(win_->SidePanel()->NotesPage()->ExportButton()->isEnabled());
        win_->SidePanel()->NotesPage()->ExportButton()->click();
        QVERIFY(answered);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 win_->Session()->Record().NotesMarkdown(win_->Session()->CourseName()));
        QVERIFY(win_->Session()
                    ->Record()
                    .NotesMarkdown(win_->Session()->CourseName())
                    .contains(QStringLiteral("- **01:05** light")));
    }

    void rememberSpeedPerCourse_data() {
        QTest::addColumn<bool>("remember");
        QTest::newRow("off (default)") << false;
        QTest::newRow("on") << true;
    }
    void rememberSpeedPerCourse() {
        QFETCH(bool, remember);
        Fresh();
        QVERIFY(!LearnerOptions::RememberCourseSpeed());
        if (remember) LearnerOptions::SetRememberCourseSpeed(true);
        QVERIFY(OpenCourse());
        win_->PlayerArea()->Foot()->Rate()->SetValue(10);  // 1.5x
        win_->Session()->CloseCourse(0, 0, QString());
        win_->PlayerArea()->Foot()->Rate()->SetValue(5);  // 1.0x while no course is open
        QVERIFY(OpenCourse());
        QCOMPARE(win_->PlayerArea()->Foot()->Rate()->Value(), remember ? 10 : 5);
    }

    // With speed per course on, the course's speed is the course's: the speed of every other place
    // (no course open, a course without a stored speed) stays the learner's own.
    void courseSpeedLeavesTheGlobalAlone() {
        Fresh();
        LearnerOptions::SetRememberCourseSpeed(true);
        WRate* rate = win_->PlayerArea()->Foot()->Rate();
        rate->SetValue(7);  // 1.2x, the learner's own speed
        QVERIFY(OpenCourse());
        rate->SetValue(10);  // 1.5x for this course
        QCOMPARE(Settings::Shared().prate, 7);
        win_->Session()->CloseCourse(0, 0, QString());
        QCOMPARE(rate->Value(), 7);  // back to the learner's own once the course closed
        QVERIFY(OpenCourse());
        QCOMPARE(rate->Value(), 10);
        win_->Session()->CloseCourse(0, 0, QString());
        QVERIFY(LearnerStore::SetCourseRate(Fc::Lid(), Fc::Cid(), 0));  // a course without a stored speed
        QVERIFY(OpenCourse());
        QCOMPARE(rate->Value(), 7);
        QCOMPARE(Settings::Shared().prate, 7);
    }
};

QTEST_MAIN(TestWinNotes)
#include "tst_winnotes.moc"
