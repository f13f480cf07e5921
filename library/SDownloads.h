#pragma once
#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <mutex>

#include "downloads/DownloadQueue.h"
#include "library/WPane.h"

class QLabel;
class WDownload;

// The download list page: one row per queued file with its progress and state, a pause/resume
// button whose icon also tells whether the night window is open, "Reset Errors" and help. It shows the
// download manager (DownloadQueue with its worker), which the application makes and owns, so that
// downloads go on whatever page is shown and whatever becomes of the page. GUI thread only.
//
// The settings page drives the schedule with SetSchedule: SetSchedule(from, till) with a from hour of
// 0 to 23 and a till hour above it (24 = midnight) lets downloads run inside that window only;
// SetSchedule(-1, 0) turns scheduled downloading off and stops any background download at once.
class SDownloads : public WPane {
    Q_OBJECT
public:
    // Shows `queue` from now on: the rows it has loaded and every later change. The queue outlives
    // the page or takes its rows with it (the page only listens).
    explicit SDownloads(DownloadQueue* queue, QWidget* parent = nullptr);

    void SetSchedule(int from, int till) { queue_->SetSchedule(from, till); }
    // The window's call before it opens a media item (paused, the item's identifier; waits while the
    // worker still writes that very file) and after it closes one (not paused, empty).
    void SetPaused(bool paused, const QByteArray& mid) { queue_->SetPaused(paused, mid); }
    // "Add to Download List"; a file already on the list is refused quietly (false).
    bool AddDownload(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid, bool low, qint64 size,
                     const QString& name) {
        return queue_->AddDownload(lid, cid, mid, low, size, name);
    }
    void RemoveDownload(qint64 id) { queue_->RemoveDownload(id); }
    void ResetErrors() { queue_->ResetErrors(); }

    DownloadQueue* Queue() const { return queue_; }
    QList<WDownload*> Rows() const;  // in list order
    WDownload* Row(qint64 id) const { return rows_.value(id); }
    BButton* ResetButton() const { return resetButton_; }
    BButton* PauseButton() const { return pauseButton_; }
    BButton* HelpButton() const { return helpButton_; }
    QLabel* EmptyNotice() const { return emptyNotice_; }
    QLabel* OffNotice() const { return offNotice_; }

private:
    QLabel* MakeNotice(const QString& text);
    void AddRow(const QueuedDownload& download);
    void TakeRow(qint64 id);
    void ShowPause(bool paused, bool inWindow);

    QPointer<DownloadQueue> queue_;
    BButton* resetButton_;
    BButton* pauseButton_;
    BButton* helpButton_;
    QLabel* emptyNotice_;
    QLabel* offNotice_;
    QVBoxLayout* list_;
    QHash<qint64, WDownload*> rows_;
};
