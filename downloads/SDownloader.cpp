#include "downloads/SDownloader.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <cmath>

#include "downloads/Protocol.h"
#include "model/VexaHeader.h"

SDownloader::SDownloader(std::mutex* fileLock, Timing timing) : fileLock_(fileLock), timing_(timing) {
    Launch("dl-manager");
}

SDownloader::~SDownloader() {
    running_ = false;
    Join(busy_);
}

void SDownloader::run() {
    {
        // The network access manager, every reply and the retry timer belong to this thread and die
        // with its event loop.
        QNetworkAccessManager manager;
        manager.setAutoDeleteReplies(true);
        manager.setTransferTimeout(timing_.timeoutMs);
        manager_ = &manager;
        QTimer retry;
        retry.setInterval(std::max(1, timing_.retryStepMs));
        retry.setTimerType(Qt::PreciseTimer);  // a coarse timer may fire early: the pause is a minimum
        connect(&retry, &QTimer::timeout, this, &SDownloader::RetryStep);
        retryTimer_ = &retry;
        exec();
        retry.stop();
        retryTimer_ = nullptr;
        if (reply_) {
            reply_->disconnect(this);
            reply_->abort();
            reply_ = nullptr;
        }
        if (file_.isOpen()) file_.close();
        manager_ = nullptr;
    }
    // Last, after everything of this thread is gone: the destructor reads it after the join.
    busy_ = false;
}

void SDownloader::StartDownload(qint64 row, const QString& downloadPath, const QString& filePath, qint64 size) {
    {
        std::lock_guard<std::mutex> lock(startLock_);
        start_ = StartRequest{row, downloadPath, filePath, size};
    }
    busy_ = true;
    running_ = true;
    // Queued calls carry nothing of their own (no captured state built on this thread and read on
    // the worker's): the request travels under its lock.
    QMetaObject::invokeMethod(this, &SDownloader::BeginRequested, Qt::QueuedConnection);
}

void SDownloader::StopDownload() {
    running_ = false;
    QMetaObject::invokeMethod(this, &SDownloader::Abort, Qt::QueuedConnection);
}

void SDownloader::BeginRequested() {
    StartRequest r;
    {
        std::lock_guard<std::mutex> lock(startLock_);
        r = start_;
    }
    Begin(r.row, r.downloadPath, r.filePath, r.size);
}

void SDownloader::Abort() {
    if (reply_) reply_->abort();                                   // its finished handler ends the download
    else if (retryTimer_ && retryTimer_->isActive()) RetryStep();  // a waiting retry ends at once
}

double SDownloader::Fraction() const {
    const qint64 total = partial_.Total();
    return total > 0 ? double(partial_.Position()) / double(total) : 0.0;
}

void SDownloader::Begin(qint64 row, const QString& downloadPath, const QString& filePath, qint64 size) {
    state_ = kInterrupted;
    row_ = row;
    downloadPath_ = downloadPath;
    writeFailed_ = false;
    failing_ = 0;
    startOvers_ = 0;
    percentShown_ = -1;
    file_.setFileName(filePath);
    // Nothing is known of the file before it opens: a failure to open reports no progress.
    partial_.Begin(&file_, fileLock_, size, 0, Protocol::kNewestFormat);
    // Unbuffered: every chunk goes to the file in one write, and the reader's handle sees it at once.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        state_ = kOpenFailed;
        End(file_.error());
        return;
    }
    qint64 length = file_.size();
    char first = 0;
    // Unlike the streaming fetcher, which leaves that to its reader, nothing else here would report it.
    if (length > 0 && !PartialFile::ReadFirstByte(file_, *fileLock_, &first)) {
        state_ = kOpenFailed;
        End(file_.error());
        return;
    }
    int version = Protocol::FormatVersion(length, first);
    // A first byte outside the header table has no length: such a file is never taken as complete
    // here; the server decides whether it can be continued.
    partial_.Begin(&file_, fileLock_, size, length, version);
    const bool known = VexaHeader::Length(version) > 0;
    if (known && length > partial_.Total()) {
        // Longer than a complete file: bytes were appended where they did not belong. It cannot be
        // trusted, and is fetched again from its start.
        if (!partial_.Empty()) {
            state_ = kOpenFailed;
            End(partial_.FileError());
            return;
        }
        length = 0;
        version = Protocol::FormatVersion(0, 0);
    }
    if (known && length == partial_.Total()) {
        file_.close();
        busy_ = false;
        emit Report(row_, 1.0, 0, 0);
        return;
    }
    bool positioned;
    {
        std::lock_guard<std::mutex> lock(*fileLock_);
        positioned = file_.seek(length);
    }
    if (!positioned) {
        state_ = kOpenFailed;
        End(file_.error());
        return;
    }
    const QStorageInfo volume(QFileInfo(filePath).absolutePath());
    if (volume.isValid() && volume.bytesAvailable() - (partial_.Total() - length) < 0) {
        state_ = kNoSpace;
        End(0);
        return;
    }
    percentShown_ = int(std::trunc(Fraction() * 100));
    emit Report(row_, Fraction(), 0, 0);
    Send(ProtocolManager::First(version));
}

void SDownloader::Send(const ProtocolManager::Request& r) {
    if (!running_) {
        End(0);
        return;
    }
    const qint64 start = partial_.Position();
    QNetworkReply* reply =
        partial_.Get(*manager_, QUrl(Protocol::ManagerUrl(downloadPath_, r.version, r.host, r.attempt, start)),
                     r.version, timing_.timeoutMs);
    reply_ = reply;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnData(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, r, start] { OnFinished(reply, r, start); });
}

void SDownloader::OnData(QNetworkReply* reply) {
    if (writeFailed_) return;
    if (!running_) {
        reply->abort();
        return;
    }
    const PartialFile::Outcome out = partial_.Take(reply);
    if (out.chunk == PartialFile::Chunk::Failed) {
        // The finished handler ends the download; nothing of this reply is used after.
        writeFailed_ = true;
        state_ = kWriteFailed;
    } else if (out.chunk == PartialFile::Chunk::Written) {
        failing_ = 0;
        Progress();
    }
    if (out.abort) reply->abort();
}

bool SDownloader::StartOver() {
    if (partial_.Empty()) return true;
    state_ = ProtocolManager::kStartOverFailed;
    End(partial_.FileError());
    return false;
}

void SDownloader::Progress() {
    // The page shows whole per cent; one report per step keeps the GUI thread idle on fast links.
    const int percent = int(std::trunc(Fraction() * 100));
    if (percent == percentShown_) return;
    percentShown_ = percent;
    emit Report(row_, Fraction(), 0, 0);
}

void SDownloader::OnFinished(QNetworkReply* reply, const ProtocolManager::Request& sent, qint64 startPosition) {
    const bool failed = reply->error() != QNetworkReply::NoError;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Whatever arrived with the end of the transfer is still the file's, and so is a short body kept
    // back to be placed by its start.
    if (running_ && !writeFailed_ && Protocol::IsFileData(failed, status) &&
        (reply->bytesAvailable() > 0 || partial_.Placement().Holding()))
        OnData(reply);
    reply->disconnect(this);
    if (reply_ == reply) reply_ = nullptr;
    if (writeFailed_) {
        End(partial_.FileError());
        return;
    }
    if (!running_) {
        End(0);
        return;
    }
    // Complete, also when the reply went on past the file's end and was cut.
    if (partial_.Complete()) {
        End(0);
        return;
    }
    const ReplyPlacement& placement = partial_.Placement();
    if (placement.Mismatch()) {
        // Fetched again from its start in the newest format, at once, on the same host.
        ++startOvers_;
        if (!StartOver()) return;
        percentShown_ = -1;
        Progress();
        Send(ProtocolManager::Request{partial_.Version(), sent.host, sent.attempt});
        return;
    }
    using Next = ProtocolManager::Next;
    // A reply whose body would have landed at the wrong offset failed like a broken transfer.
    ProtocolManager::Step step = placement.Refused() ? ProtocolManager::AfterReply(true, 0, sent)
                                                     : ProtocolManager::AfterReply(failed, status, sent);
    // A clean end that brought nothing while the file is still short would otherwise be asked again
    // at once, for ever: it waits like a transport failure.
    if (step.next == Next::Finish && partial_.Position() == startPosition) {
        step.next = Next::RetryLater;
        step.request = ProtocolManager::Request{sent.version, sent.host, sent.attempt + 1};
    }
    switch (step.next) {
    case Next::Finish:
        End(0);
        return;
    case Next::SwitchHost:
        // The first switch is followed at once; hosts that only send the client on are failing.
        if (HostFailing(ProtocolManager::kNoHostLeft)) return;
        if (failing_ > 1) RetryLater(step.request);
        else Send(step.request);
        return;
    case Next::RetryLater:
        RetryLater(step.request);
        return;
    case Next::StartOver:
        // A 400 that no start-over fits is a failing host: its bytes stay, and it is asked again after
        // the pause instead of at once.
        if (!ProtocolManager::StartsOver(partial_.Position(), partial_.Version(), startOvers_)) {
            if (!HostFailing(status)) RetryLater(ProtocolManager::Request{sent.version, sent.host, sent.attempt + 1});
            return;
        }
        ++startOvers_;
        if (!StartOver()) return;
        // The new file comes in the server's format: its first byte sets the expected length again.
        percentShown_ = -1;
        Progress();
        Send(step.request);
        return;
    case Next::End:
        state_ = step.state;
        End(0);
        return;
    }
}

void SDownloader::RetryLater(const ProtocolManager::Request& request) {
    retryRequest_ = request;
    retryStepsLeft_ = timing_.retrySteps;
    retryTimer_->start();
}

bool SDownloader::HostFailing(int endState) {
    if (++failing_ < ProtocolManager::kFailingAnswers) return false;
    state_ = endState;
    End(0);
    return true;
}

void SDownloader::RetryStep() {
    if (running_ && --retryStepsLeft_ > 0) return;
    retryTimer_->stop();
    Send(retryRequest_);  // ends the download at once when it was stopped meanwhile
}

void SDownloader::End(int code) {
    const double fraction = Fraction();
    if (file_.isOpen()) file_.close();
    const int state = state_;
    // Idle before the report leaves: the controller that reads it may start the next download at once.
    busy_ = false;
    emit Report(row_, fraction, state, code);
}
