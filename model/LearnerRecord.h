#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVector>
#include <functional>

#include "model/ContinueChoice.h"
#include "model/CourseListing.h"
#include "model/CourseProgress.h"
#include "model/Note.h"
#include "model/WatchedSpans.h"

// What the learner keeps of the open course: notes, each media item's watched stretches, the
// course's completion, the item last opened and the course's own speed. It reads them when a course
// opens and is their only writer while it is open; everything it stores goes through LearnerStore.
//
// What it cannot know by itself it asks: the stretches of the item playing now that are not closed
// yet (`live`), whether an exam is passed, and whether an item is locked behind one. The owner of the
// open item answers those.
//
// Thread: GUI thread only, every field (the database connection is the GUI thread's).
class LearnerRecord : public QObject {
    Q_OBJECT
public:
    struct Questions {
        // The watched pairs (units of 5 s) of `item` in the playing that has not closed yet; empty
        // when the item is not playing.
        std::function<QList<QPair<qint16, qint16>>(const QByteArray& item)> live;
        std::function<bool(const QByteArray& exam)> passed;
        std::function<bool(const QByteArray& item)> locked;
        // The learner marked the item watched or unwatched: the playing that has not closed yet stops
        // counting what it watched before the mark.
        std::function<void(const QByteArray& item)> marked;
    };

    explicit LearnerRecord(Questions questions, QObject* parent = nullptr);

    // A course opens with its rows in course order (segments too), as its page lists them.
    void Open(const QByteArray& lid, const QByteArray& cid, const QVector<ListedRow>& listing);
    void Close();
    bool IsOpen() const { return !lid_.isEmpty(); }
    const QVector<ListedRow>& Listing() const { return listing_; }

    // ---- notes ----------------------------------------------------------------------------------
    // A note on a listed item; `at` in milliseconds or Note::kNoMoment. The kept note (id 0 when it
    // could not be written, or the body was blank or the item unknown).
    Note KeepNote(const QByteArray& item, qint64 at, const QString& body);
    bool EditNote(qint64 id, const QString& body);  // a blank body deletes the note
    bool DeleteNote(qint64 id);
    QList<Note> ItemNotes(const QByteArray& item) const;
    QList<Note> CourseNotes() const;
    QString NotesMarkdown(const QString& courseName) const;

    // ---- watched stretches and completion -------------------------------------------------------
    // An item's stored stretches, with the live ones of the item playing now.
    WatchedSpans ItemSpans(const QByteArray& item) const;
    bool ItemWatched(const QByteArray& item) const { return ItemSpans(item).IsWatched(); }
    // A playing closed: its pairs join the stored stretches (exactly what the server is told).
    void AddPlayed(const QByteArray& item, const QList<QPair<qint16, qint16>>& pairs);
    // A playing still running: what it watched so far is stored, so that a kill or a power cut
    // loses only what came after. Stretches only grow, so its close adding the same pairs again
    // changes nothing.
    void KeepPlaying(const QByteArray& item, const QList<QPair<qint16, qint16>>& soFar);
    // "Mark as Watched" (the whole item) and "Mark as Unwatched" (nothing); media items only.
    void MarkWatched(const QByteArray& item, bool watched);
    // An exam of the course was passed: the completion follows.
    void ExamPassed(const QByteArray& exam);
    CourseProgress Progress() const;
    void StoreCompletion();

    // ---- the course's place ---------------------------------------------------------------------
    const QByteArray& LastItem() const { return lastItem_; }
    void SetLastItem(const QByteArray& item);
    ContinueChoice ContinueTarget() const;
    int CourseRate() const { return courseRate_; }  // hundredths; 0 when none is stored
    void SetCourseRate(int hundredths);

signals:
    void NotesChanged(const QByteArray& item);     // a note of the item was kept, edited or deleted
    void ProgressChanged(const QByteArray& item);  // its stretches (and so the completion) changed

private:
    const CourseItem* Item(const QByteArray& id) const;
    void StoreSpans(const QByteArray& item, const WatchedSpans& spans);

    Questions ask_;
    QByteArray lid_, cid_;  // empty while no course is open
    QVector<ListedRow> listing_;
    QHash<QByteArray, int> rowOf_;           // a listed item's index in listing_
    QHash<QByteArray, WatchedSpans> spans_;  // the stored stretches by media item
    QByteArray lastItem_;
    int courseRate_ = 0;
};
