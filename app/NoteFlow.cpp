#include "app/NoteFlow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/CourseSession.h"
#include "app/PlaybackFlow.h"
#include "library/SCourse.h"
#include "library/SNotes.h"
#include "library/WSide.h"
#include "model/LearnerOptions.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "player/WNoteField.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

NoteFlow::NoteFlow(CourseSession* session, PlaybackFlow* playback, WMain* playerArea, WSide* sidePanel, QWidget* window)
    : QObject(window),
      session_(session),
      playback_(playback),
      playerArea_(playerArea),
      sidePanel_(sidePanel),
      window_(window),
      field_(new WNoteField(playerArea)) {
    connect(field_, &WNoteField::Kept, this, [this](qint64 at, const QString& text) { Keep(at, text); });
    connect(field_, &WNoteField::Dropped, this, &NoteFlow::EndNote);
    connect(playerArea_->Foot()->NoteButton(), &QPushButton::clicked, this, &NoteFlow::OpenField);

    // Every way the item goes (another item opened, the courses list, the window's close, a playback
    // error) closes it first, while the course's record is still open: the draft is kept there.
    connect(session_, &CourseSession::ItemClosed, this, [this] {
        pausedForNote_ = false;  // nothing to resume: the item that played is gone
        KeepDraft();
    });
    connect(session_, &CourseSession::ItemOpened, this, [this] {
        if (sidePanel_->NotesPage()->isVisible()) ShowNotesPage();
    });
    connect(&session_->Record(), &LearnerRecord::NotesChanged, this, [this] {
        sidePanel_->CoursePage()->SetNotes(session_->Record().CourseNotes());
        if (sidePanel_->NotesPage()->isVisible()) ShowNotesPage();
    });
    connect(sidePanel_->CoursePage(), &SCourse::NoteActivated, playback_, &PlaybackFlow::GoTo);

    SNotes* notes = sidePanel_->NotesPage();
    connect(sidePanel_, &WSide::NotesShown, this, &NoteFlow::ShowNotesPage);
    connect(notes, &SNotes::ScopeChanged, this, &NoteFlow::ShowNotesPage);
    connect(notes, &SNotes::SeekRequested, playback_, &PlaybackFlow::GoTo);
    connect(notes, &SNotes::EditRequested, this,
            [this](qint64 id, const QString& body) { session_->Record().EditNote(id, body); });
    connect(notes, &SNotes::DeleteRequested, this, [this](qint64 id) { session_->Record().DeleteNote(id); });
    connect(notes, &SNotes::ExportRequested, this, &NoteFlow::ExportNotes);
}

void NoteFlow::OpenField() {
    if (!session_->HasOpenItem() || field_->IsOpen()) return;
    const CourseItem* item = session_->Item(session_->OpenItemId());
    if (!item) return;
    const bool media = item->Kind() == ItemKind::Media;
    if (media && playback_->Playing() && LearnerOptions::PauseForNote()) {
        playback_->SetPlaying(Decoder::PlayMode::Pause);
        pausedForNote_ = true;
    }
    fieldItem_ = session_->OpenItemId();
    field_->Place(media ? playerArea_->Foot()->height() : 20);
    field_->Open(media ? qint64(playerArea_->Foot()->Second()) * 1000 : Note::kNoMoment);
}

void NoteFlow::Keep(qint64 at, const QString& text) {
    if (session_->Record().KeepNote(fieldItem_, at, text).id != 0) {
        field_->Close();
        EndNote();
        return;
    }
    // Not stored (a full disk, a locked database): the words stay before the learner, and Enter
    // tries again.
    field_->Open(at, text, true);
}

// A draft is kept as a note rather than held aside for its item to come back: a stored note outlives
// a crash or a course that never opens again, and the learner finds it where every note is (the
// notes page, the seek bar) to edit or delete. Only Escape drops one, on purpose.
void NoteFlow::KeepDraft() {
    if (!field_->IsOpen()) return;
    const QString text = field_->Field()->text();
    if (text.trimmed().isEmpty()) field_->Close();
    else Keep(field_->At(), text);
}

void NoteFlow::EndNote() {
    if (pausedForNote_ && session_->HasOpenItem()) playback_->SetPlaying(Decoder::PlayMode::Play);
    pausedForNote_ = false;
    window_->setFocus();  // the window's keys again
}

void NoteFlow::ShowNotesPage() {
    SNotes* page = sidePanel_->NotesPage();
    // Without an open item there is nothing narrower than the course.
    const QByteArray item = page->WholeCourse() ? QByteArray() : session_->OpenItemId();
    page->ScopeButton()->setEnabled(session_->HasOpenItem());
    page->Show(session_->Record().Listing(), session_->Record().CourseNotes(), item);
}

void NoteFlow::ExportNotes() {
    if (!session_->CourseOpen()) return;
    QString name = session_->CourseName();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral(" "));
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString path = QFileDialog::getSaveFileName(window_, tr("Export Notes"),
                                                      QDir(folder).filePath(name.simplified() + QStringLiteral(".md")),
                                                      tr("Markdown (*.md)"));
    if (path.isEmpty()) return;
    // Written whole or not at all: a file left half written would look like a complete export.
    QSaveFile file(path);
    const QByteArray text = session_->Record().NotesMarkdown(session_->CourseName()).toUtf8();
    if (file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit()) return;
    auto* dialog = new WDialog(window_);
    dialog->AddButton(WDialog::CloseText());
    dialog->SetBody(tr("The notes could not be written to %1.").arg(path.toHtmlEscaped()), true);
}
