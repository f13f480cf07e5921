#pragma once
#include <QObject>

class CourseSession;
class PlaybackFlow;
class QWidget;
class WMain;
class WNoteField;
class WSide;

// Notes at a moment: N (or the foot bar's button) opens the field at the open item's moment, Enter
// keeps the note, Escape drops it; the notes page lists, edits, deletes and exports the course's
// notes, and a note's row goes to its moment. The notes themselves live in the session's
// LearnerRecord; this keeps only whether the field paused playback.
// GUI thread only.
class NoteFlow : public QObject {
    Q_OBJECT
public:
    NoteFlow(CourseSession* session, PlaybackFlow* playback, WMain* playerArea, WSide* sidePanel, QWidget* window);

    // Opens the field at the open item's current moment (nothing without an open item).
    void OpenField();
    WNoteField* Field() const { return field_; }

private:
    void EndNote();
    void ShowNotesPage();
    void ExportNotes();

    CourseSession* session_;
    PlaybackFlow* playback_;
    WMain* playerArea_;
    WSide* sidePanel_;
    QWidget* window_;
    WNoteField* field_;
    bool pausedForNote_ = false;  // the field paused playback and resumes it when it closes
};
