#pragma once
#include <QHash>
#include <QJsonArray>
#include <QVector>

#include "library/WMedia.h"  // signal arguments must be complete types
#include "library/WSPane.h"
#include "model/CourseListing.h"
#include "model/Note.h"
#include "model/PackageState.h"

struct CourseInfo;
class BButton;
class QPushButton;
class QVBoxLayout;
class WCueHit;
class WSegment;

// The course page: the open course's segments and rows, built from its content array, with search.
// The window connects the signals; rows raise them.
// Rows inside a segment are made when the segment first opens (or when one of them is asked for):
// a course of thousands of items then opens as fast as one of a few dozen, and a closed segment
// still searches its rows from their texts. A row's gate is always made before the row.
// GUI thread only.
class SCourse : public WSPane {
    Q_OBJECT
public:
    explicit SCourse(QWidget* parent = nullptr);

    // The course's keys in the learner's records, for the spoken words of its lectures and their
    // caption tracks; none (the search then finds no cues) until set. Kept across Load.
    void SetCourseKeys(const QByteArray& lid, const QByteArray& cid);
    const QByteArray& Lid() const { return lid_; }
    const QByteArray& Cid() const { return cid_; }

    // Replaces the page with the given course. Rows of the previous course are deleted.
    void Load(const QString& path, const CourseInfo& info, const QJsonArray& data, const PackageState& state);

    void Search(const QString& text) override;

    const QString& Folder() const { return folder_; }
    int RowCount() const { return rowCount_; }
    WContent* Row(int number);  // by display number, made if needed; null when there is no such row
    QList<WContent*> Rows();    // every row in display order, all made
    // The row of an item by its identifier, made if needed; null when the page lists no such item.
    WContent* RowById(const QByteArray& id);
    // The row of an item only when it is made already: no row is made for it.
    WContent* MadeRow(const QByteArray& id) const;
    QList<WSegment*> Segments() const;

    // Makes every row of the segment that is not made yet (WSegment does this when it opens).
    void MakeRows(WSegment* segment);
    // Whether a listed row matches the search text, made or not.
    bool SearchRow(int index, const QString& text);

    void RowClicked(WContent* row) { emit ItemClicked(row); }

    // ---- the learner's own ----
    // A media item's watched share and mark; kept for rows not made yet.
    struct RowProgress {
        double fraction = 0.0;
        bool watched = false;
    };
    void SetProgress(const QByteArray& id, const RowProgress& progress);
    void SetAllProgress(const QHash<QByteArray, RowProgress>& all);
    // Shows or hides each made row's lock after an exam's state changed.
    void RefreshLocks();
    // The course's notes, for the search: a note whose text matches shows as a hit above the rows.
    void SetNotes(const QList<Note>& notes);
    QList<QWidget*> NoteHits() const;
    // The lectures' cues that hold the searched words, below the note hits.
    QList<WCueHit*> CueHits() const;
    QPushButton* ContinueButton() const { return continue_; }
    BButton* NotesButton() const { return notesButton_; }
    BButton* TranscriptButton() const { return transcriptButton_; }

    static constexpr int kMostCueHits = 50;

signals:
    void ItemClicked(WContent* row);                                   // open the item
    void AddDownloadRequested(WMedia* row, int variant, qint64 size);  // queue the file for download
    void DeleteFileRequested(WMedia* row);                             // delete both local files
    void MarkWatchedRequested(WMedia* row, bool watched);              // "Mark as (Un)watched"
    void ContinueClicked();
    void NotesClicked();
    void TranscriptClicked();
    void NoteActivated(const QByteArray& item, qint64 at);           // a note's search hit
    void CueActivated(const QByteArray& item, qint64 ms);            // a cue's search hit: the lecture at its start
    void LoadCaptionsRequested(WMedia* row);                         // "Load Captions…": the learner's own file
    void RemoveCaptionsRequested(WMedia* row, const QString& lang);  // "Remove My Captions (lang)"

private:
    WContent* MakeRow(int index);
    void ApplyLock(WContent* row);
    QWidget* HitsBox();  // the hits' box above the rows, made by the first hit of a search

    QString folder_;
    PackageState state_;
    QVector<ListedRow> listing_;
    QVector<QWidget*> made_;          // per listing entry: its segment or row once made
    QVector<int> numberIndex_;        // display number - 1 -> listing index
    QHash<QByteArray, int> idIndex_;  // item identifier -> listing index, rows only
    QVector<QString> searchTexts_;    // per listing entry: lowered name and description, for rows not made
    QWidget* content_ = nullptr;
    QVBoxLayout* contentLayout_ = nullptr;
    int rowCount_ = 0;
    QHash<QByteArray, RowProgress> progress_;
    QList<Note> notes_;
    QVector<QString> noteTexts_;  // per note: its text lowered
    QWidget* hits_ = nullptr;     // the note and cue hits of the last search, above the rows; owned by content_
    QByteArray lid_, cid_;
    QPushButton* continue_;
    BButton* notesButton_;
    BButton* transcriptButton_;
};
