#pragma once
#include <QList>
#include <QString>
#include <QVector>

#include "model/CourseListing.h"
#include "model/Note.h"

// A course's notes as Markdown: the course title, then a heading per segment and per item in course
// order (only those with notes), each note a list entry led by its time (mm:ss, or h:mm:ss from an
// hour on). A note's own lines stay the learner's Markdown; continuation lines are indented so they
// stay inside their entry. Notes of items the course no longer lists come last, under a heading of
// their own: the learner's words outlive the item.
namespace NotesExport {
QString Markdown(const QString& courseTitle, const QVector<ListedRow>& listing, const QList<Note>& notes);
// The heading of those notes, translated; the notes page shows it too.
QString GoneHeading();
// The notes of `notes` whose item `listing` does not list, by item, then moment.
QList<Note> GoneNotes(const QVector<ListedRow>& listing, const QList<Note>& notes);
}  // namespace NotesExport
