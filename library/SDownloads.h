#pragma once
#include "library/WPane.h"

#include <QByteArray>
#include <QHash>
#include <mutex>

#include "downloads/DownloadQueue.h"

class QLabel;
class WDownload;

// The download list page: one row per queued file with its progress and state, a pause/resume
// button whose icon also tells whether the night window is open, "Reset Errors" and help. It is built
// once at start-up and owns the queue logic (DownloadQueue) with its worker, so downloads go on while
// other pages are shown. GUI thread only.
//
// The settings page drives the schedule with SetSchedule: SetSchedule(from, till) with a from hour of
// 0 to 23 and a till hour above it (24 = midnight) lets downloads run inside that window only;
// SetSchedule(-1, 0) turns scheduled downloading off and stops any background download at once.
class SDownloads : public WPane {
    Q_OBJECT
public:
    // `fileLock` is the streaming fetcher's file lock, shared so that the two never write one file at
    // once. Nothing is downloaded until SetSchedule opens a window.
    explicit SDownloads(std::mutex* fileLock, QWidget* parent = nullptr,
                        SDownloader::Timing timing = SDownloader::Timing(),
                        DownloadQueue::Clock clock = DownloadQueue::Clock());

    void SetSchedule(int from, int till) { queue->SetSchedule(from, till); }
    // The window's call before it opens a media item (paused, the item's identifier; waits while the
    // worker still writes that very file) and after it closes one (not paused, empty).
    void SetPaused(bool paused, const QByteArray& mid) { queue->SetPaused(paused, mid); }
    // "Add to Download List"; a file already on the list is refused quietly (false).
    bool AddDownload(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid, bool low, qint64 size,
                     const QString& name) {
        return queue->AddDownload(lid, cid, mid, low, size, name);
    }
    void RemoveDownload(qint64 id) { queue->RemoveDownload(id); }
    void ResetErrors() { queue->ResetErrors(); }
    // Stops and joins the worker for good; called before the owner of the file lock goes.
    void Shutdown() { queue->Shutdown(); }

    DownloadQueue* Queue() const { return queue; }
    QList<WDownload*> Rows() const;  // in list order
    WDownload* Row(qint64 id) const { return rows.value(id); }
    BButton* ResetButton() const { return resetButton; }
    BButton* PauseButton() const { return pauseButton; }
    BButton* HelpButton() const { return helpButton; }
    QLabel* EmptyNotice() const { return emptyNotice; }
    QLabel* OffNotice() const { return offNotice; }

private:
    QLabel* MakeNotice(const QString& text);
    void AddRow(const QueuedDownload& download);
    void TakeRow(qint64 id);
    void ShowPause(bool paused, bool inWindow);

    DownloadQueue* queue;
    BButton* resetButton;
    BButton* pauseButton;
    BButton* helpButton;
    QLabel* emptyNotice;
    QLabel* offNotice;
    QVBoxLayout* list;
    QHash<qint64, WDownload*> rows;
};
