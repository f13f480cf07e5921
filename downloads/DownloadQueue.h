#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

#include "downloads/SDownloader.h"
#include "model/QueuedDownload.h"

class QTimer;

// The queue logic of the download list, without widgets: the queued rows in list order with their
// states, the choice of the next download, the pause flag, the night window with its single-shot
// timer, and what the worker's reports do to the rows. The download list page shows what the signals
// say and turns the user's clicks into the operations below.
//
// Thread: GUI thread only (the `downloads` table is on the default connection). It owns the worker,
// talks to it by StartDownload/StopDownload and hears from it by the queued Report signal. The one
// place it waits for the worker is SetPaused for the item the worker is fetching.
class DownloadQueue : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // `fileLock` is the streaming fetcher's file lock (it must outlive the worker, see Shutdown);
    // `clock` gives the local time for the night window (the system's when empty).
    DownloadQueue(std::mutex* fileLock, const QString& downloadDomain,
                  SDownloader::Timing timing = SDownloader::Timing(), Clock clock = Clock(), QObject* parent = nullptr);
    ~DownloadQueue() override;

    // Reads every row of the table, each waiting, and announces them (RowAdded, EmptyChanged).
    void Load();

    // Appends a row unless the table already holds that file; then the next download may start.
    // False for a duplicate, which changes nothing.
    bool AddDownload(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid, bool low, qint64 size,
                     const QString& name);
    // Deletes the row (the local file stays). The row being fetched is stopped; its final report
    // starts the next download.
    void RemoveDownload(qint64 id);
    // Every row waits again and the errors' marks go; then the next download may start.
    void ResetErrors();
    // The window's call around the player: paused with the identifier of the item about to open, then
    // not paused with an empty identifier once it is closed. When the worker is fetching that item the
    // call returns only once the worker is idle, so the player never opens a file being written; the
    // open item is skipped while it stays open.
    void SetPaused(bool paused, const QByteArray& mid);
    // The item's files are about to be deleted: when the worker is fetching it, the call returns only
    // once the worker has let go of the file. Its row stays queued and is fetched again from the start.
    void Release(const QByteArray& mid);
    // The same for every item of a course whose files are about to be deleted.
    void ReleaseCourse(const QByteArray& lid, const QByteArray& cid);
    // The page's pause button: the pause flag turned over, the player's item untouched.
    void TogglePause();
    // The night window from the settings: from -1 turns scheduled downloading off and stops the
    // worker; otherwise the window is evaluated at once and at each of its edges.
    void SetSchedule(int from, int till);
    // Inside the window, not paused, worker idle and the last download's final report taken: the
    // first row whose state is below 1 is handed to the worker.
    void StartNext();

    // Stops and joins the worker for good (before the file lock's owner goes); the queue then stays
    // inert.
    void Shutdown();

    const QList<QueuedDownload>& Rows() const { return rows_; }
    const QueuedDownload* Row(qint64 id) const;
    bool Paused() const { return paused_; }
    bool InWindow() const { return inWindow_; }
    int From() const { return from_; }
    int Till() const { return till_; }
    qint64 Current() const { return current_; }  // the row handed to the worker last; -1 before any
    SDownloader* Worker() const { return worker_.get(); }
    QTimer* Timer() const { return timer_; }

signals:
    void RowAdded(const QueuedDownload& row);
    void RowRemoved(qint64 id);
    void RowWorking(qint64 id);  // handed to the worker
    void RowPercent(qint64 id, double fraction);
    void RowState(qint64 id, int state, int code);  // 0 clears a mark
    void EmptyChanged(bool empty);
    void ErrorsShown(bool shown);                 // the page's "Reset Errors" button
    void PauseShown(bool paused, bool inWindow);  // the pause button's icon
    void ScheduleOff(bool off);                   // "Downloads Off." shown, the pause button hidden

private:
    void EvaluateSchedule();
    void ApplyPause(bool paused, const QByteArray& mid);
    void StopWorker();
    void WaitIdle();
    void OnReport(qint64 id, double fraction, int state, int code);
    QueuedDownload* Find(qint64 id);
    void MarkRow(QueuedDownload& row, int state, int code);

    QString domain_;
    Clock clock_;
    std::unique_ptr<SDownloader> worker_;
    QTimer* timer_;
    QList<QueuedDownload> rows_;
    int from_ = -1;
    int till_ = 0;
    bool inWindow_ = false;
    bool paused_ = false;
    qint64 current_ = -1;
    // The worker goes idle before its final report reaches this thread, so that the report can start
    // the next download at once; until that report is taken, the row it ended still looks waiting and
    // must not be handed out again.
    bool reportDue_ = false;
    QByteArray currentMid_;     // the item of the row handed to the worker last, even once that row is gone
    QByteArray currentCourse_;  // that row's lid and cid
    QByteArray playerItem_;     // the item open in the player, never fetched here meanwhile
};
