#pragma once
#include <QByteArray>
#include <QObject>

class CourseSession;
class PlaybackFlow;
class QWidget;
class WMain;
class WNoteField;
class WSide;

// Notes at a moment: N (or the foot bar's button) opens the field at the open item's moment, Enter
// keeps the note, Escape drops it; the notes page lists, edits, deletes and exports the course's
// notes, and a note's row goes to its moment. A text that could not be stored stays in the field,
// which says so, and a draft the item is taken away from (another item, the courses list, the
// window's close, a playback error) is kept as a note. The notes themselves live in the session's
// LearnerRecord; this keeps only the item the field writes for and whether it paused playback.
// GUI thread only.
class NoteFlow : public QObject {
    Q_OBJECT
public:
    NoteFlow(CourseSession* session, PlaybackFlow* playback, WMain* playerArea, WSide* sidePanel, QWidget* window);

    // Opens the field at the open item's current moment (nothing without an open item).
    void OpenField();
    WNoteField* Field() const { return field_; }

private:
    // Stores the field's text as a note of its item; the field closes once it is stored, and stays
    // open with its text, saying so, when it was not.
    void Keep(qint64 at, const QString& text);
    void KeepDraft();
    void EndNote();
    void ShowNotesPage();
    void ExportNotes();

    CourseSession* session_;
    PlaybackFlow* playback_;
    WMain* playerArea_;
    WSide* sidePanel_;
    QWidget* window_;
    WNoteField* field_;
    QByteArray fieldItem_;        // the item the open field writes a note for
    bool pausedForNote_ = false;  // the field paused playback and resumes it when it closes
};
