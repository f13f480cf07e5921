#pragma once
#include <QFile>
#include <QString>
#include <atomic>
#include <mutex>

#include "downloads/NetworkThread.h"
#include "downloads/PartialFile.h"
#include "downloads/ProtocolManager.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

// The waits of the download protocol; tests shorten them to run hundreds of faulty transfers.
struct DownloadTiming {
    int retryStepMs = ProtocolManager::kRetryStepMs;
    int retrySteps = ProtocolManager::kRetrySteps;
    int timeoutMs = ProtocolManager::kTimeoutMs;
};

// The download manager's worker: fetches one whole media file at a time in the background, from its
// current length to the length the header table and the payload size give, and reports progress and
// how each download ended.
//
// Threads: the object is a QThread moved to itself and named "dl-manager"; its event loop owns the
// network access manager, the reply in flight, the retry timer and the partial file. The queue controller
// (GUI thread) calls StartDownload and StopDownload, which write the two flags and post the work; the
// worker answers only with the queued signal Report. `busy_` is set by the GUI thread before it posts
// a start and cleared by the worker when it goes idle (and as the thread's very last write, which the
// destructor reads after the join to take over the thread's work); `running_` is set by the GUI thread with a start
// and cleared by it to stop, and read by the worker between chunks and retry steps. Everything else
// belongs to the worker's thread.
// The file lock is the streaming fetcher's: every seek-plus-write and truncation here holds it, so the
// two clients never write one file at the same moment and the player's reader never sees half a chunk.
class SDownloader : public NetworkThread {
    Q_OBJECT
public:
    using Timing = DownloadTiming;

    // States a download ends with besides the server's statuses (400 and above).
    static constexpr int kInterrupted = -1;  // nothing went wrong; the file may still be short
    static constexpr int kNoSpace = 1;
    static constexpr int kOpenFailed = 2;  // opening or positioning the local file
    static constexpr int kWriteFailed = 3;

    // No parent: the object is moved to its own thread, started here with the creator's priority.
    explicit SDownloader(std::mutex* fileLock, Timing timing = Timing());
    ~SDownloader() override;  // stops the download, ends the event loop and joins the thread

    // GUI thread, only while not busy. `downloadPath` is a URL without its scheme, host label and
    // query ("." + download domain + "/" + lid + "/" + token + "/" + cid + "/" + file name); `row`
    // comes back with every report of this download.
    void StartDownload(qint64 row, const QString& downloadPath, const QString& filePath, qint64 size);
    // GUI thread: the download ends (state -1) within one retry step or at the next reply event.
    void StopDownload();

    bool Busy() const { return busy_; }
    bool Running() const { return running_; }

signals:
    // fraction = bytes in the file / expected length; state 0 while the download goes on, else how it
    // ended; code = the file's error (QFileDevice::FileError) for states 2 and 3.
    void Report(qint64 row, double fraction, int state, int code);

protected:
    void run() override;

private:
    void BeginRequested();
    void Begin(qint64 row, const QString& downloadPath, const QString& filePath, qint64 size);
    void Send(const ProtocolManager::Request& request);
    void OnData(QNetworkReply* reply);
    bool StartOver();
    void OnFinished(QNetworkReply* reply, const ProtocolManager::Request& sent, qint64 startPosition);
    void RetryStep();
    void RetryLater(const ProtocolManager::Request& request);
    bool HostFailing(int endState);
    void Abort();
    void End(int code);
    void Progress();
    double Fraction() const;

    std::atomic<bool> busy_{false};
    std::atomic<bool> running_{false};
    std::mutex* fileLock_;
    const Timing timing_;

    // Written by the GUI thread in StartDownload, read by the worker when the posted start runs.
    struct StartRequest {
        qint64 row = -1;
        QString downloadPath;
        QString filePath;
        qint64 size = 0;
    };
    std::mutex startLock_;
    StartRequest start_;  // guarded by startLock_

    // Worker thread.
    QNetworkAccessManager* manager_ = nullptr;  // lives in run()
    QNetworkReply* reply_ = nullptr;
    QTimer* retryTimer_ = nullptr;  // lives in run()
    ProtocolManager::Request retryRequest_;
    int retryStepsLeft_ = 0;
    QFile file_;
    // Its byte count is where the next chunk goes and the `bytes` of a request.
    PartialFile partial_;
    qint64 row_ = -1;
    QString downloadPath_;
    int state_ = kInterrupted;
    int percentShown_ = -1;  // progress is posted when the whole percentage changes
    bool writeFailed_ = false;
    int failing_ = 0;     // failing answers in a row (ProtocolManager::kFailingAnswers)
    int startOvers_ = 0;  // start-overs of this download
};
