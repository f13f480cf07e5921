#pragma once
#include <QString>
#include <QVector>
#include <atomic>
#include <functional>
#include <mutex>

#include "core/EX.h"
#include "downloads/NetworkThread.h"
#include "downloads/PartialFile.h"

class QFile;
class QNetworkAccessManager;
class QNetworkReply;

// Fetches the rest of the media file being played while the reader reads it: appends to the same
// file from its current length, spreads requests over the numbered download hosts, retries with
// growing pauses and time-outs.
//
// Threads: the object lives on its own thread "fetch" (moved to itself, started by the
// constructor with the creator's priority), which runs an event loop and owns the network access
// manager and the reply. Start() runs on the decoder thread and hands over by a queued Request();
// Stop() may be called from any thread.
// Shared state: the fields marked "polled" are atomics written by the fetch thread (and by Start
// while idle) and read by other threads without a lock; so are the partial file's byte count,
// format and restart count. `fileLock_` guards every seek-plus-write of the partial file and every
// seek-plus-read of the reader on the shared file; it is never held while waiting for anything
// else. `textLock_` guards the two texts. Everything else belongs to the fetch thread, or to the
// decoder thread while the downloader is idle (Start).
class Downloader : public NetworkThread {
    Q_OBJECT
public:
    // No parent: the object is moved to its own thread.
    Downloader();
    ~Downloader() override;  // stops, ends the event loop and joins the thread

    // Download base of the open course: "." + download domain + "/" + lid + "/" + token + "/" + cid + "/".
    void SetBase(const QString& base);

    // Decoder thread, while idle. Prepares the fetch of `file` (open read-write, shared) whose name
    // without extension is `name`, and returns whether data is present already: the file holds the
    // whole payload (no fetch at all), or at least 186 bytes of a version-3 file.
    // Raises EX 581 (version byte above 3), 15 (negative version byte) or 14 (free space; code = MiB
    // missing, message = the volume's name + U+200E). A file longer than a complete one cannot be
    // trusted (bytes were appended where they did not belong): it is emptied and fetched again.
    bool Start(QFile* file, const QString& name, qint64 payloadSize, int hostMask);

    // Any thread: asks the fetch to end and aborts the transfer on the fetch thread. Running() turns
    // false within about 100 ms.
    void Stop();

    // Called on the fetch thread after every successful write with the new byte count. Set it while
    // idle; the reader uses it for the downloaded-second computation.
    void SetWrittenHook(std::function<void(qint64 bytesPresent)> hook);

    bool Running() const { return running_; }
    bool DataPresent() const { return dataPresent_; }
    int Error() const { return error_; }  // 0, or the error kind the reader raises
    // The file's error code when a write or the truncation failed (kinds 13), else 0: taken when it
    // happened, before any later read of the shared file clears it.
    int FileError() const { return partial_.FileError(); }
    qint64 BytesPresent() const { return partial_.Position(); }  // the file's length, header included
    int Version() const { return partial_.Version(); }           // container version of the file being fetched
    // How often the file was emptied to be fetched again from its start (a 500). Counted under the
    // file lock, so a reader that reads the header under it knows which file the header came from.
    int Restarts() const { return partial_.Restarts(); }
    QString Message() const;  // empty, or the retry message
    std::mutex& FileLock() { return fileLock_; }

protected:
    void run() override;

private:
    void Request();
    void Abort();
    void OnData(QNetworkReply* reply);
    bool StartOver();
    void OnFinished(QNetworkReply* reply, int host, int attempt, int groupCount, qint64 bytesAtStart);
    void Pause(int steps);
    void HostFailing(int error, int host, int groupCount);
    void SetMessage(const QString& message);

    // Polled.
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
    std::atomic<bool> dataPresent_{false};
    std::atomic<int> error_{0};

    std::mutex fileLock_;

    mutable std::mutex textLock_;
    QString message_;  // guarded by textLock_
    QString base_;     // guarded by textLock_
    QString path_;     // guarded by textLock_: download base + name + ".vexa", the URL after the host label

    // Fetch thread (decoder thread in Start, while idle; handed over by textLock_, see Request).
    PartialFile partial_;  // the file being completed: its polled parts are atomics
    int attempt_ = 0;
    int failing_ = 0;          // failing answers in a row (ProtocolStreaming::kFailingAnswers)
    int restartsAtStart_ = 0;  // Restarts() when this opening began: its start-overs are the difference
    QVector<int> groups_;      // host groups in the order drawn for this opening
    std::function<void(qint64)> written_;
    QNetworkAccessManager* manager_ = nullptr;  // lives in run()
    QNetworkReply* reply_ = nullptr;
};
