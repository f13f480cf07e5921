/*
 * Plays a fixed tour through the running application, saving screenshots and printing what it
 * finds. The constructor only queues stages; Start() sets a timer, and each tick calls the current
 * stage, which returns false to be called again and true to hand over to the next. The counters
 * waited_ and phase_ belong to the current stage and return to zero when it ends. Stages build on
 * what earlier ones left behind, so their order matters: the exam has to be passed before the
 * lecture behind it is opened.
 */
#include "tools/vxdemo/DemoScript.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextStream>
#include <QTimer>

#include "app/CaptionFlow.h"
#include "app/CourseSession.h"
#include "app/DownloadFlow.h"
#include "app/SessionView.h"
#include "app/Win.h"
#include "exam/MExam.h"
#include "exam/WQuestion.h"
#include "library/SCourse.h"
#include "library/SCourses.h"
#include "library/SDownloads.h"
#include "library/STranscript.h"
#include "library/WContent.h"
#include "library/WCueHit.h"
#include "library/WDownload.h"
#include "library/WExam.h"
#include "library/WMedia.h"
#include "library/WSegment.h"
#include "library/WSide.h"
#include "player/MCaption.h"
#include "player/WMain.h"
#include "player/WNoteField.h"
#include "ui/BButton.h"
#include "ui/BLoad.h"

namespace {
// Stages count time in these ticks: waiting for waited_ to reach 8 takes two seconds.
constexpr int kTickMs = 250;
// The demo course's rows: 1 the first lecture, 3 the text page, 4 the checkpoint exam, 5 the first
// lecture of the second segment (behind the checkpoint).
constexpr int kTextRow = 3;
constexpr int kExamRow = 4;
constexpr int kGatedRow = 5;

// Looks the row up afresh on each call, so no stage keeps a pointer from one tick to the next. The
// result can be null, which the "course" stage checks for the first row.
WContent* Row(Win* win, int number) {
    return win->SidePanel()->CoursePage()->Row(number);
}
}  // namespace

// Stages run in the order they are added, including those that the two helper methods add in the
// middle. The lambdas capture this and use its counters, so they are valid only as long as the
// object.
DemoScript::DemoScript(const QString& out, const QByteArray& l, const QByteArray& c) : outDir_(out), lid_(l), cid_(c) {
    AddStage(QStringLiteral("library"), [this](Win* win) {
        // Gives the page two seconds to fill before it's captured.
        if (waited_ < 8) return false;
        Shot(QStringLiteral("1-library"));
        win->Session()->OpenCourse(lid_, cid_);
        return true;
    });
    AddStage(QStringLiteral("course"), [this](Win* win) {
        if (!win->Session()->CourseOpen() || !win->SidePanel()->isEnabled()) return false;
        if (phase_ == 0) {  // both segments open: the second one's rows show their locks
            for (WSegment* segment : win->SidePanel()->CoursePage()->Segments()) segment->SetExpanded(true);
            phase_ = 1;
            // Counts the next two seconds from the expanding of the segments and not from the
            // start of the stage. It also restarts the count that Step() holds against the time
            // limit.
            waited_ = 0;
            return false;
        }
        if (waited_ < 8) return false;
        Shot(QStringLiteral("2-course"));
        WContent* first = Row(win, 1);
        if (!first) {
            QTextStream(stdout) << "demo: the course has no first row\n";
            // exit() only asks the event loop to stop and then returns, so the stage still has to
            // leave by itself and report that it isn't done.
            QApplication::exit(4);
            return false;
        }
        win->Session()->OpenItem(first->Id());
        return true;
    });
    // The lecture streams with its English captions (the interface's language) over the picture.
    AddStage(QStringLiteral("lecture"), [this](Win* win) {
        // Showing() is tested first because Cue() is dereferenced below.
        if (win->Session()->Position() < 2 || !win->PlayerArea()->Captions()->Showing()) return false;
        win->PlayerArea()->Wake(true);  // the foot bar shows, with the caption standing above it
        // Lets the pending layout and paint events run, so the picture includes the foot bar that
        // was just woken.
        QApplication::processEvents();
        Shot(QStringLiteral("3-playing"));
        QTextStream(stdout) << "demo: caption at second " << win->Session()->Position() << ": "
                            << win->PlayerArea()->Captions()->Cue()->text << "\n";
        win->SidePanel()->ShowTranscriptPage();
        return true;
    });
    AddStage(QStringLiteral("transcript"), [this](Win* win) {
        if (waited_ < 12) return false;
        Shot(QStringLiteral("3a-transcript"));
        QTextStream(stdout) << "demo: the transcript lists " << win->SidePanel()->TranscriptPage()->Cues().size()
                            << " cues\n";
        win->Session()->CloseItem(false, false);
        return true;
    });
    AddSpokenSearchStages();
    AddExamStages();
    AddStage(QStringLiteral("closed"), [this](Win* win) {
        if (waited_ < 4) return false;
        Shot(QStringLiteral("4-closed"));
        // Ends the stage only if the lecture could be queued; otherwise the application has
        // already been told to exit.
        return QueueAudioLecture(win);
    });
    // The download list while the audio lecture arrives in the background.
    AddStage(QStringLiteral("downloading"), [this](Win* win) {
        if (!DownloadShown(win)) return false;
        Shot(QStringLiteral("5-downloading"));
        return true;
    });
    AddStage(QStringLiteral("downloaded"), [this](Win* win) {
        // A finished download leaves the list, so an empty list means that it's done. That holds
        // only because the stage before has waited for the row to appear or for time enough to
        // pass.
        if (!win->Downloads()->Page()->Rows().isEmpty()) return false;
        QTextStream(stdout) << "demo: the audio lecture is downloaded\n";
        Shot(QStringLiteral("6-downloaded"));
        win->close();
        return true;
    });
}

// A word spoken in the lecture, typed into the course page's search: its hit opens the lecture there.
void DemoScript::AddSpokenSearchStages() {
    AddStage(QStringLiteral("spoken search"), [this](Win* win) {
        SCourse* page = win->SidePanel()->CoursePage();
        if (phase_ == 0) {
            win->SidePanel()->ShowCoursePage();
            Click(page->SearchButton());
            Type(page->Field(), QStringLiteral("lighthouse"));
            phase_ = 1;
            return false;
        }
        // waited_ isn't reset after the typing, so the 12 ticks run from the start of the stage.
        // They let the list of hits settle even when the first hit comes early.
        if (page->CueHits().isEmpty() || waited_ < 12) return false;
        Shot(QStringLiteral("3b-search"));
        QTextStream(stdout) << "demo: \"lighthouse\" is said " << page->CueHits().size() << " time(s)\n";
        Click(page->CueHits().first());
        return true;
    });
    AddStage(QStringLiteral("spoken moment"), [this](Win* win) {
        // Reaching second 8 isn't enough: the caption on screen must hold the searched word. Until
        // it does the stage keeps waiting, and the time limit ends a search that opened the wrong
        // place.
        if (win->Session()->Position() < 8 || !win->PlayerArea()->Captions()->Showing()) return false;
        const QString text = win->PlayerArea()->Captions()->Cue()->text;
        if (!text.contains(QStringLiteral("lighthouse"))) return false;
        win->PlayerArea()->Wake(true);
        QApplication::processEvents();
        Shot(QStringLiteral("3c-found"));
        QTextStream(stdout) << "demo: opened at second " << win->Session()->Position() << ": " << text << "\n";
        // Clears the search before the following stages look up rows by their number.
        win->SidePanel()->CoursePage()->ResetSearch();
        win->Session()->CloseItem(false, false);
        return true;
    });
}

// Key presses as a keyboard delivers them, one character at a time.
void DemoScript::Type(QWidget* widget, const QString& text) {
    // Events are sent straight to the widget and handled before sendEvent() returns, so the whole
    // text has been delivered when this method ends.
    widget->setFocus();
    for (const QChar c : text) {
        // The key code is 0 because a text field inserts the event's text and doesn't need the
        // key.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The failed attempt has to come before the passing one, since it starts the retake wait that the
// next stage sits through.
void DemoScript::AddExamStages() {
    AddStage(QStringLiteral("text page"), [this](Win* win) {
        if (phase_ == 0) {
            win->Session()->OpenItem((Row(win, kTextRow))->Id());
            phase_ = 1;
            return false;
        }
        if (waited_ < 6) return false;
        Shot(QStringLiteral("7-text"));
        return true;
    });
    // The checkpoint: its introduction, an attempt with one right answer of three (below the pass
    // mark of 60), the result with the retake countdown.
    AddStage(QStringLiteral("failed attempt"), [this](Win* win) {
        MExam* panel = win->ExamPanel();
        // Each phase does one thing and leaves, so the event loop can run in between. waited_
        // isn't reset, so the limits 6, 10, 14 and 22 all count from the start of the stage,
        // leaving gaps of one, one and two seconds.
        switch (phase_) {
        case 0:
            win->Session()->OpenItem((Row(win, kExamRow))->Id());
            phase_ = 1;
            return false;
        case 1:
            if (waited_ < 6) return false;
            Shot(QStringLiteral("8-exam"));
            Click(panel->StartButton());
            phase_ = 2;
            return false;
        case 2:
            if (waited_ < 10) return false;
            // Button 0 is the right answer in each question, as the passing attempt shows. Here
            // only the first question gets it, so one of three is right, about 33 percent.
            for (int i = 0; i < panel->Questions().size(); ++i)
                panel->Questions().at(i)->Group()->button(i == 0 ? 0 : 1)->click();
            phase_ = 3;
            return false;
        case 3:
            if (waited_ < 14) return false;
            Shot(QStringLiteral("9-attempt"));
            Click(panel->EndButton());
            phase_ = 4;
            return false;
        default:
            if (waited_ < 22) return false;
            Shot(QStringLiteral("10-failed"));
            QTextStream(stdout) << "demo: " << panel->Countdown()->text() << "\n";
            return true;
        }
    });
    // The retake wait runs out (a minute in the demo course), then an attempt with every answer right.
    AddStage(
        QStringLiteral("passing attempt"),
        [this](Win* win) {
            MExam* panel = win->ExamPanel();
            switch (phase_) {
            case 0:
                // The start button stays hidden until the retake wait is over, so this phase polls
                // it. A minute is 240 ticks; the limit of 480 given to this stage leaves two
                // minutes in all.
                if (!panel->StartButton()->isVisible()) return false;
                Click(panel->StartButton());
                phase_ = 1;
                return false;
            case 1:
                if (waited_ < 4) return false;
                for (WQuestion* question : panel->Questions()) question->Group()->button(0)->click();
                phase_ = 2;
                return false;
            case 2:
                if (waited_ < 8) return false;
                Click(panel->EndButton());
                phase_ = 3;
                return false;
            default:
                if (waited_ < 14) return false;
                // A screenshot holds only what is scrolled into view, so the result is brought
                // there and painted first.
                panel->ensureWidgetVisible(panel->Result());
                QApplication::processEvents();
                Shot(QStringLiteral("11-passed"));
                return true;
            }
        },
        480);
    AddStage(QStringLiteral("unlocked lecture"), [this](Win* win) {
        if (phase_ == 0) {
            win->Session()->OpenItem((Row(win, kGatedRow))->Id());
            phase_ = 1;
            return false;
        }
        // The position counts only when the gated row is the current one, which shows that the
        // lock has opened and that this lecture is the one playing.
        if (win->View()->CurrentRow() != Row(win, kGatedRow) || win->Session()->Position() < 3) return false;
        Shot(QStringLiteral("12-unlocked"));
        QTextStream(stdout) << "demo: the second segment's lecture played to second " << win->Session()->Position()
                            << "\n";
        win->Session()->CloseItem(false, false);
        return true;
    });
}

// The limit is a number of ticks, compared with waited_ in Step().
void DemoScript::AddStage(const QString& name, std::function<bool(Win*)> run, int limitTicks) {
    stages_.append({name, std::move(run), limitTicks});
}

// Call it once: each call adds another timer, and with two of them the stages would count time
// twice as fast. The first step comes one tick later. The folder is made here because saving a
// picture doesn't create it.
void DemoScript::Start() {
    QDir().mkpath(outDir_);
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &DemoScript::Step);
    timer->start(kTickMs);
}

// Searches on each call, so a window that is created late or already closed gives null and not a
// stale pointer.
Win* DemoScript::Window() const {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* win = qobject_cast<Win*>(w)) return win;
    return nullptr;
}

void DemoScript::Shot(const QString& name) {
    Win* win = Window();
    const QString path = QDir(outDir_).filePath(name + QStringLiteral(".png"));
    // grab() renders the window's own widgets, so other windows lying over it don't get into the
    // picture.
    if (win) win->grab().save(path);
    QTextStream(stdout) << "screenshot: " << path << "\n";
}

// A press and a release in the middle of the widget, as a mouse click delivers them.
void DemoScript::Click(QWidget* widget) {
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global = widget->mapToGlobal(centre.toPoint());
    // The event needs the same point in both systems, within the widget and on the screen.
    QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // In a release the left button is the cause of the event but no longer among those held down,
    // hence NoButton.
    QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

void DemoScript::Step() {
    Win* win = Window();
    // Ticks without a window aren't counted, so a slow start doesn't use up the first stage's
    // time. After the last stage the timer goes on, but nothing happens.
    if (!win || stage_ >= stages_.size()) return;
    ++waited_;
    // This refers into the list, so a stage must not add further stages while it runs.
    const Stage& current = stages_.at(stage_);
    // waited_ is already 1 when a stage is first called. With a limit of 480 it gets 480 calls,
    // and the next tick reports it as stuck.
    if (waited_ > current.limitTicks) {
        QTextStream(stdout) << "demo: step " << stage_ << " (" << current.name << ") did not finish in time\n";
        Shot(QStringLiteral("stuck"));
        QApplication::exit(3);
        return;
    }
    if (!current.run(win)) return;
    // The next stage starts on the next tick, with both counters at zero.
    ++stage_;
    waited_ = 0;
    phase_ = 0;
}

bool DemoScript::QueueAudioLecture(Win* win) {
    // The audio lecture, as a user queues it: the row's menu, "Add to Download List"; then the night
    // window that the settings page would set, open all day; then the list, from the courses list.
    auto* audio = qobject_cast<WMedia*>(win->SidePanel()->CoursePage()->Row(2));
    // A missing second row and a row that isn't a WMedia both give null here, and both end in the
    // message below.
    QMenu* menu = audio ? audio->BuildMenu() : nullptr;
    if (!menu || menu->actions().isEmpty()) {
        QTextStream(stdout) << "demo: the audio lecture offers no download\n";
        QApplication::exit(5);
        return false;
    }
    // The action runs within trigger(), so the menu can be deleted right after it. The menu
    // belongs to this method.
    menu->actions().first()->trigger();
    delete menu;
    // From 0 to 24 covers the whole day, so the download starts at whatever hour the demo runs.
    win->Downloads()->Page()->SetSchedule(0, 24);
    win->Session()->CloseCourse(0, 0, QString());
    win->SidePanel()->CoursesPage()->DownloadsButton()->click();
    return true;
}

bool DemoScript::DownloadShown(Win* win) {
    const QList<WDownload*> rows = win->Downloads()->Page()->Rows();
    // An empty list in the first 8 ticks means that the row hasn't appeared yet; after that it
    // means that the download was too quick to be seen.
    if (rows.isEmpty()) return waited_ > 8;  // already done: nothing left to show
    const QString percent = rows.first()->PercentLabel()->text();
    // "37%" loses its last character and gives 37, which is enough; "5%" keeps the stage waiting.
    // A label without the sign isn't a percentage yet and counts as not ready.
    return percent.endsWith(QLatin1Char('%')) && percent.chopped(1).toInt() >= 20;
}
