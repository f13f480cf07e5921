#include "downloads/SDownloader.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>
#include <QTimer>
#include <QUrl>
#include <cmath>

#include "downloads/Protocol.h"
#include "model/VexaHeader.h"

namespace {
// A bounded reply buffer keeps memory flat however far the disk lags and hands over large steps.
constexpr qint64 kReadBuffer = 1048576;
}  // namespace

SDownloader::SDownloader(std::mutex* fileLock, Timing timing) : fileLock_(fileLock), timing_(timing) {
    setObjectName(QStringLiteral("dl-manager"));
    moveToThread(this);
    start(QThread::InheritPriority);
}

SDownloader::~SDownloader() {
    running_ = false;
    quit();
    wait();
    // The thread's last act was to clear this flag: reading it after the join takes over what the
    // thread did, also for ThreadSanitizer, which cannot see Qt 5's join.
    (void)busy_.load(std::memory_order_acquire);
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
    if (reply_) reply_->abort();  // its finished handler ends the download
    else if (retryTimer_ && retryTimer_->isActive()) RetryStep();  // a waiting retry ends at once
}

double SDownloader::Fraction() const {
    return expected_ > 0 ? double(position_) / double(expected_) : 0.0;
}

void SDownloader::Begin(qint64 row, const QString& downloadPath, const QString& filePath, qint64 size) {
    state_ = kInterrupted;
    row_ = row;
    downloadPath_ = downloadPath;
    writeFailed_ = false;
    percentShown_ = -1;
    expected_ = 0;
    position_ = 0;
    size_ = size;
    file_.setFileName(filePath);
    // Unbuffered: every chunk goes to the file in one write, and the reader's handle sees it at once.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        state_ = kOpenFailed;
        End(file_.error());
        return;
    }
    qint64 length = file_.size();
    char first = 0;
    if (length > 0) {
        std::lock_guard<std::mutex> lock(*fileLock_);
        if (!file_.seek(0) || !file_.getChar(&first)) {
            state_ = kOpenFailed;
            End(file_.error());
            return;
        }
    }
    int version = Protocol::FormatVersion(length, first);
    int header = VexaHeader::Length(version);
    // A first byte outside the header table has no length: such a file is never taken as complete
    // here; the server decides whether it can be continued.
    expected_ = size + (header > 0 ? header : VexaHeader::kLongest);
    position_ = length;
    if (header > 0 && length > expected_) {
        // Longer than a complete file: bytes were appended where they did not belong. It cannot be
        // trusted, and is fetched again from its start.
        if (!EmptyFile()) {
            state_ = kOpenFailed;
            End(file_.error());
            return;
        }
        length = 0;
        version = Protocol::FormatVersion(0, 0);
        header = VexaHeader::Length(version);
        expected_ = size + header;
    }
    if (header > 0 && length == expected_) {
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
    if (volume.isValid() && volume.bytesAvailable() - (expected_ - length) < 0) {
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
    QNetworkRequest request(QUrl(Protocol::ManagerUrl(downloadPath_, r.version, r.host, r.attempt, position_)));
    // 3xx statuses are instructions of the download protocol, not redirects to follow.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(timing_.timeoutMs);
    const QByteArray range = Protocol::RangeHeader(position_, r.version);
    if (!range.isEmpty()) request.setRawHeader(QByteArrayLiteral("Range"), range);
    placement_.Reset();
    QNetworkReply* reply = manager_->get(request);
    reply->setReadBufferSize(kReadBuffer);
    reply_ = reply;
    const qint64 start = position_;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnData(reply); });
    connect(reply, &QNetworkReply::finished, this, [this, reply, r, start] { OnFinished(reply, r, start); });
}

void SDownloader::OnData(QNetworkReply* reply) {
    if (writeFailed_) return;
    if (!running_) {
        reply->abort();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (placement_.Dropped() || !Protocol::IsFileData(reply->error() != QNetworkReply::NoError, status)) {
        reply->readAll();  // not the file's: dropped, so that a long body cannot fill the bounded buffer
        return;
    }
    QByteArray data = placement_.Take(reply, position_, expected_, file_, *fileLock_);
    if (placement_.Dropped()) {
        // Refused, or the partial file is not the start of the file the host has (fetched again).
        reply->abort();
        return;
    }
    // A file fetched from its start is in the server's format: its first byte names the header length.
    if (position_ == 0 && !data.isEmpty()) {
        const int header = VexaHeader::Length(data.at(0));
        if (header > 0) expected_ = size_ + header;
    }
    // Nothing is ever written past a complete file, whatever the server sends.
    const bool overlong = ReplyPlacement::Cut(&data, position_, expected_);
    if (data.isEmpty()) {
        if (overlong) reply->abort();
        return;
    }
    qint64 done = 0;
    {
        std::lock_guard<std::mutex> lock(*fileLock_);
        // The position is ours, not the handle's: another writer of this file (the streaming fetcher,
        // while it had the item) only ever writes the same bytes at the same offsets.
        if (file_.seek(position_)) {
            // A short write is tried on: the call that cannot go on leaves the file's error behind.
            while (done < data.size()) {
                const qint64 n = file_.write(data.constData() + done, data.size() - done);
                if (n <= 0) break;
                done += n;
            }
        }
        position_ += done;
    }
    const bool written = done == data.size();
    if (!written) {
        writeFailed_ = true;
        state_ = kWriteFailed;
        reply->abort();  // the finished handler ends the download; nothing of this reply is used after
        return;
    }
    Progress();
    // The file is complete; the rest of this reply is not its.
    if (overlong) reply->abort();
}

bool SDownloader::EmptyFile() {
    std::lock_guard<std::mutex> lock(*fileLock_);
    if (!file_.resize(0) || !file_.seek(0)) return false;
    position_ = 0;
    return true;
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
    // Whatever arrived with the end of the transfer is still the file's.
    if (running_ && !writeFailed_ && Protocol::IsFileData(failed, status) && reply->bytesAvailable() > 0)
        OnData(reply);
    reply->disconnect(this);
    if (reply_ == reply) reply_ = nullptr;
    if (writeFailed_) {
        End(file_.error());
        return;
    }
    if (!running_) {
        End(0);
        return;
    }
    // Complete, also when the reply went on past the file's end and was cut.
    if (position_ >= expected_) {
        End(0);
        return;
    }
    if (placement_.Mismatch()) {
        // Fetched again from its start in the newest format, at once, on the same host.
        if (!EmptyFile()) {
            state_ = ProtocolManager::kStartOverFailed;
            End(file_.error());
            return;
        }
        const int version = Protocol::FormatVersion(0, 0);
        expected_ = size_ + VexaHeader::Length(version);
        percentShown_ = -1;
        Progress();
        Send(ProtocolManager::Request{version, sent.host, sent.attempt});
        return;
    }
    using Next = ProtocolManager::Next;
    // A reply whose body would have landed at the wrong offset failed like a broken transfer.
    ProtocolManager::Step step = placement_.Refused() ? ProtocolManager::AfterReply(true, 0, sent)
                                                      : ProtocolManager::AfterReply(failed, status, sent);
    // A clean end that brought nothing while the file is still short would otherwise be asked again
    // at once, for ever: it waits like a transport failure.
    if (step.next == Next::Finish && position_ < expected_ && position_ == startPosition) {
        step.next = Next::RetryLater;
        step.request = ProtocolManager::Request{sent.version, sent.host, sent.attempt + 1};
    }
    switch (step.next) {
    case Next::Finish:
        End(0);
        return;
    case Next::SwitchHost:
        Send(step.request);
        return;
    case Next::RetryLater:
        retryRequest_ = step.request;
        retryStepsLeft_ = timing_.retrySteps;
        retryTimer_->start();
        return;
    case Next::StartOver: {
        if (!EmptyFile()) {
            state_ = ProtocolManager::kStartOverFailed;
            End(file_.error());
            return;
        }
        // The new file comes in the server's format: its first byte sets the expected length again.
        percentShown_ = -1;
        Progress();
        Send(step.request);
        return;
    }
    case Next::End:
        state_ = step.state;
        End(0);
        return;
    }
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
