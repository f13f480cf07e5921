// The learner's notes and progress on screen: the note field, the seek bar's marks, the notes page,
// the course page's progress lines, locks and "Continue", the export. The session decides and keeps;
// the window shows what it says.
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/CourseSession.h"
#include "app/WNoteField.h"
#include "app/Win.h"
#include "library/SCourse.h"
#include "library/SNotes.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "model/LearnerOptions.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "player/WRate.h"
#include "player/WSlider.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

// Qt calls the slots of one signal in the order they were connected, so this must run after the
// window has connected its own session handlers. It also needs playerArea_, session_ and
// sidePanel_ to exist, since it reaches into all three at once.
void Win::SetUpNotes() {
    noteField_ = new WNoteField(playerArea_);
    connect(noteField_, &WNoteField::Kept, this, [this](qint64 at, const QString& text) {
        // The item may have closed while the field was open; then the text has nothing to belong
        // to and is not kept. EndNote runs either way, so focus comes back to the window.
        if (session_->HasOpenItem()) session_->KeepNote(session_->OpenItemId(), at, text);
        EndNote();
    });
    connect(noteField_, &WNoteField::Dropped, this, &Win::EndNote);
    connect(playerArea_->Foot()->NoteButton(), &QPushButton::clicked, this, &Win::OpenNoteField);

    // After the window's own handlers of the same signals: the page is built, the bar reset.
    connect(session_, &CourseSession::CourseReady, this, [this] {
        ShowCourseProgress();
        // A kept rate of 100 sets the control to 5, 150 sets it to 10 and 50 to 0; the division
        // drops any remainder, so 125 gives 7. A rate of 0 or less leaves the control as it is.
        const int rate = session_->CourseRate();
        if (rate > 0 && LearnerOptions::RememberCourseSpeed()) playerArea_->Foot()->Rate()->SetValue(rate / 10 - 5);
    });
    connect(session_, &CourseSession::MediaStarted, this, [this](const CourseItem& item) {
        ShowItemMarks();
        // The second half of GoToNote: the decoder ignores a seek while nothing is open, so a jump
        // into another item waits for this signal. It is cleared whichever item started, or a
        // stale jump would fire when its item is opened later for another reason.
        if (pendingSeek_.item == item.Id()) Seek(pendingSeek_.second, 1);
        pendingSeek_ = PendingSeek{};
    });
    connect(session_, &CourseSession::ItemOpened, this, [this] {
        noteField_->Close();
        // A hidden notes page is left stale on purpose, as NotesShown fills it when it comes up.
        if (sidePanel_->NotesPage()->isVisible()) ShowNotesPage();
    });
    connect(session_, &CourseSession::ItemClosed, this, [this](const QByteArray& id) {
        noteField_->Close();
        // Left set, this would make the next EndNote start playback in another item that no note
        // had paused.
        pausedForNote_ = false;
        ShowProgress(id);
    });
    connect(session_, &CourseSession::CourseClosed, this, [this] {
        noteField_->Close();
        pendingSeek_ = PendingSeek{};
    });
    connect(session_, &CourseSession::NotesChanged, this, [this](const QByteArray& item) {
        // The course page takes the whole list whichever item changed; the bar is redrawn only for
        // the open item, the one whose marks it carries.
        sidePanel_->CoursePage()->SetNotes(session_->CourseNotes());
        if (item == session_->OpenItemId()) ShowItemMarks();
        if (sidePanel_->NotesPage()->isVisible()) ShowNotesPage();
    });
    connect(session_, &CourseSession::ProgressChanged, this, &Win::ShowProgress);
    // A seek closes the running stretch: the bar shows it as watched from then on.
    connect(session_, &CourseSession::SecondPlayed, this, [this](int, bool afterSeek) {
        if (afterSeek) ShowItemMarks();
    });

    SCourse* page = sidePanel_->CoursePage();
    connect(page, &SCourse::MarkWatchedRequested, this, [this](WMedia* row, bool watched) {
        if (row && row->Page() == sidePanel_->CoursePage()) session_->MarkWatched(row->Id(), watched);
    });
    connect(page, &SCourse::ContinueClicked, this, [this] { session_->Continue(); });
    connect(page, &SCourse::NoteActivated, this, &Win::GoToNote);

    SNotes* notes = sidePanel_->NotesPage();
    connect(sidePanel_, &WSide::NotesShown, this, &Win::ShowNotesPage);
    connect(notes, &SNotes::ScopeChanged, this, &Win::ShowNotesPage);
    connect(notes, &SNotes::SeekRequested, this, &Win::GoToNote);
    // Editing and deleting only ask the session. Nothing is redrawn here; the pages follow through
    // NotesChanged.
    connect(notes, &SNotes::EditRequested, this,
            [this](qint64 id, const QString& body) { session_->EditNote(id, body); });
    connect(notes, &SNotes::DeleteRequested, this, [this](qint64 id) { session_->DeleteNote(id); });
    connect(notes, &SNotes::ExportRequested, this, &Win::ExportNotes);
}

void Win::OpenNoteField() {
    // With the field already open a second request does nothing, so the note keeps the moment it
    // was begun at.
    if (!session_->HasOpenItem() || noteField_->IsOpen()) return;
    const CourseItem* item = session_->Item(session_->OpenItemId());
    if (!item) return;
    const bool media = item->Kind() == ItemKind::Media;
    // Only playback that was running is paused and remembered, so a learner who had paused before
    // writing stays paused afterwards.
    if (media && playing_ && LearnerOptions::PauseForNote()) {
        SetPlaying(Decoder::PlayMode::Pause);
        pausedForNote_ = true;
    }
    noteField_->Place(media ? playerArea_->Foot()->height() : 20);
    // The foot counts seconds and notes count milliseconds: second 75 becomes 75000. The cast
    // comes before the multiplication so that it is done in 64 bits.
    noteField_->Open(media ? qint64(playerArea_->Foot()->Second()) * 1000 : Note::kNoMoment);
}

// Both ways out of the field, kept and dropped, end here. Playback resumes only if OpenNoteField
// paused it and an item is still open.
void Win::EndNote() {
    if (pausedForNote_ && session_->HasOpenItem()) SetPlaying(Decoder::PlayMode::Play);
    pausedForNote_ = false;
    setFocus();  // the window's keys again
}

// Rebuilds the progress of the whole course page in one pass, once the course is ready; later
// changes go row by row through ShowProgress.
void Win::ShowCourseProgress() {
    SCourse* page = sidePanel_->CoursePage();
    QHash<QByteArray, SCourse::RowProgress> all;
    for (const ListedRow& row : session_->Listing()) {
        if (row.item.IsSegment() || row.item.Kind() != ItemKind::Media) continue;
        const WatchedSpans spans = session_->ItemSpans(row.item.Id());
        // Rows with nothing watched are left out of the map altogether rather than entered with a
        // fraction of 0.
        if (spans.WatchedMs() > 0) all.insert(row.item.Id(), {spans.Fraction(), spans.IsWatched()});
    }
    page->SetAllProgress(all);
    page->SetNotes(session_->CourseNotes());
    page->RefreshLocks();
    page->ContinueButton()->setEnabled(!session_->ContinueTarget().id.isEmpty());
}

// An id the session does not know changes no row, but the Continue button is still brought up to
// date.
void Win::ShowProgress(const QByteArray& item) {
    SCourse* page = sidePanel_->CoursePage();
    const CourseItem* found = session_->Item(item);
    if (found && found->Kind() == ItemKind::Media) {
        const WatchedSpans spans = session_->ItemSpans(item);
        page->SetProgress(item, {spans.Fraction(), spans.IsWatched()});
        if (item == session_->OpenItemId()) ShowItemMarks();
    }
    // An exam has no watched spans to draw; what its progress can change on the page is the locks.
    if (found && found->Kind() == ItemKind::Exam) page->RefreshLocks();
    page->ContinueButton()->setEnabled(!session_->ContinueTarget().id.isEmpty());
}

void Win::ShowItemMarks() {
    WSlider* bar = playerArea_->Foot()->SeekBar();
    const QByteArray id = session_->OpenItemId();
    QVector<QPair<int, int>> watched;
    QList<WSlider::NoteMark> marks;
    // When the session does not own the open serial, both lists stay empty and the calls at the
    // end wipe the bar, so marks of an earlier item do not linger.
    if (session_->Owns(session_->OpenSerial())) {
        // Kept in a local: Spans() refers into the object, which a temporary would take with it.
        const WatchedSpans spans = session_->ItemSpans(id);
        // The start is rounded down and the end up to whole seconds: 1500 to 3200 ms becomes 1 to
        // 4. A stretch inside one second, 1200 to 1300 ms, still gets 1 to 2 instead of vanishing.
        for (const WatchedSpans::Span& s : spans.Spans())
            watched.append({int(s.from / 1000), int((s.to + 999) / 1000)});
        // Notes without a moment have no place on the bar and appear only in the lists.
        for (const Note& n : session_->ItemNotes(id))
            if (n.HasMoment()) marks.append({int(n.at / 1000), Note::Time(n.at) + QStringLiteral("  ") + n.body});
    }
    bar->SetWatched(watched);
    bar->SetNotes(marks);
}

void Win::ShowNotesPage() {
    SNotes* page = sidePanel_->NotesPage();
    // Without an open item there is nothing narrower than the course.
    const QByteArray item = page->WholeCourse() ? QByteArray() : session_->OpenItemId();
    page->ScopeButton()->setEnabled(session_->HasOpenItem());
    page->Show(session_->Listing(), session_->CourseNotes(), item);
}

// A note's moment is sought backward (flag 1, as the key that steps back): the picture lands on the
// key frame at or before it, never after what the note is about.
void Win::GoToNote(const QByteArray& item, qint64 at) {
    // 83400 ms becomes second 83. A negative moment gives 0, which is never sought, since both
    // uses below also ask for at >= 0.
    const int second = at >= 0 ? int(at / 1000) : 0;
    // The item is already open, so it is not opened again; the bar simply moves, or stays put for
    // a note without a moment.
    if (item == session_->OpenItemId()) {
        if (at >= 0 && session_->Owns(session_->OpenSerial())) Seek(second, 1);
        return;
    }
    // The jump is stored only if the item really became the open one, and MediaStarted carries it
    // out.
    if (session_->OpenItem(item) && session_->OpenItemId() == item && at >= 0) pendingSeek_ = PendingSeek{item, second};
}

void Win::ExportNotes() {
    if (!session_->CourseOpen()) return;
    QString name = session_->CourseName();
    // Characters that file systems refuse become spaces, and simplified() then folds the runs:
    // "Algebra: Part 1/2" is offered as "Algebra Part 1 2.md".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral(" "));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(this, tr("Export Notes"),
                                                      QDir(folder).filePath(name.simplified() + QStringLiteral(".md")),
                                                      tr("Markdown (*.md)"));
    // An empty path means the learner cancelled the dialog, which is no failure and gets no
    // message.
    if (path.isEmpty()) return;
    // Written whole or not at all: a file left half written would look like a complete export.
    QSaveFile file(path);
    const QByteArray text = session_->NotesMarkdown().toUtf8();
    // QSaveFile writes to a temporary file and puts it in place on commit(). If any of the three
    // steps fails, the chain stops, a file already at that path stays untouched, and the message
    // below is shown.
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) return;
    auto* dialog = new WDialog(this);
    dialog->AddButton(QCoreApplication::translate("WDialog", "Close"));
    dialog->SetBody(tr("The notes could not be written to %1.").arg(path.toHtmlEscaped()), true);
}
