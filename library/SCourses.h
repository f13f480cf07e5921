#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>

#include "library/WSPane.h"
#include "model/CourseRecord.h"

class BButton;
class WCourse;

// The courses list: every stored course whose package is stored too, most recently opened first,
// searchable by name and description, each with its completion. The first page of the side panel.
// The first rows are made at once and the rest a batch at a time while the program is idle, so that
// a list of hundreds of courses shows as fast as one of a few; a search, Rows() and the end of the
// batches all see every course. GUI thread only.
class SCourses : public WSPane {
    Q_OBJECT
public:
    explicit SCourses(QWidget* parent = nullptr);

    // Rebuilds the list; false when the query failed (the page hidden) or nothing is listed (the page
    // shows how to add a course).
    bool Reload();
    void Search(const QString& text) override;

    QList<WCourse*> Rows();  // every row, the ones not made yet made first
    int PendingRows() const { return pending_.size() - made_; }
    BButton* DownloadsButton() const { return downloads_; }
    BButton* SettingsButton() const { return settings_; }
    BButton* AddButton() const { return add_; }
    // The hint with its "Add Course…" button that stands in for the list while no course is stored.
    QWidget* EmptyHint() const { return emptyHint_; }

    void RowClicked(WCourse* row);
    // After a course record was deleted: the side panel returns to the list a moment later.
    void CourseRemoved();

signals:
    void CourseClicked(const QByteArray& lid, const QByteArray& cid);
    void DownloadsClicked();
    void SettingsClicked();
    void AddCourseClicked();
    void ReloadRequested();
    // A course's files are about to be deleted: whoever writes them lets go first. Connected directly,
    // so that it has let go when the emit returns.
    void FilesReleaseWanted(const QByteArray& lid, const QByteArray& cid);

private:
    void MakeRows(int count);  // the next `count` rows of pending_
    void MakeLaterRows();

    QList<CourseRecord> pending_;
    QHash<QByteArray, int> completions_;
    int made_ = 0;            // rows of pending_ made so far
    quint64 generation_ = 0;  // counts reloads: a batch of an earlier list does nothing
    BButton* downloads_;
    BButton* settings_;
    BButton* add_;
    QWidget* emptyHint_ = nullptr;  // owned by the current list widget
};
