#include "downloads/Downloader.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStorageInfo>
#include <QUrl>
#include <algorithm>
#include <cstdint>

#include "core/EX.h"
#include "downloads/Protocol.h"
#include "downloads/ProtocolStreaming.h"
#include "downloads/ReplyPlacement.h"

namespace {
constexpr qint64 kMiB = 1048576;
constexpr qint64 kReadBuffer = 1048576;
}  // namespace

Downloader::Downloader() {
    setObjectName(QStringLiteral("fetch"));
    moveToThread(this);
    start(QThread::InheritPriority);
}

Downloader::~Downloader() {
    Stop();
    quit();
    wait();
    // The thread's last act was to clear this flag: reading it after the join takes over what the
    // thread did, also for ThreadSanitizer, which cannot see Qt 5's join.
    (void)running_.load(std::memory_order_acquire);
}

void Downloader::run() {
    // The manager and every reply belong to this thread; they die with its event loop.
    QNetworkAccessManager manager;
    manager_ = &manager;
    exec();
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
        delete reply_;
        reply_ = nullptr;
    }
    manager_ = nullptr;
    running_ = false;
}

void Downloader::SetBase(const QString& base) {
    std::lock_guard<std::mutex> lock(textLock_);
    base_ = base;
}

QString Downloader::Message() const {
    std::lock_guard<std::mutex> lock(textLock_);
    return message_;
}

void Downloader::SetMessage(const QString& message) {
    std::lock_guard<std::mutex> lock(textLock_);
    message_ = message;
}

void Downloader::SetWrittenHook(std::function<void(qint64)> hook) {
    written_ = std::move(hook);
}

bool Downloader::Start(QFile* file, const QString& name, qint64 payloadSize, int hostMask) {
    stop_ = false;
    error_ = 0;
    fileError_ = 0;
    dataPresent_ = false;
    attempt_ = 0;
    SetMessage(QString());
    file_ = file;
    payloadSize_ = payloadSize;

    qint64 e = file->size();
    int version = VexaHeader::kCurrentVersion;
    if (e > 0) {
        char first = 0;
        std::lock_guard<std::mutex> lock(fileLock_);
        if (file->seek(0) && file->getChar(&first)) version = static_cast<signed char>(first);
    }
    if (version > VexaHeader::kCurrentVersion) throw EX(EX::DownloadNewer);
    // A negative first byte has no header length: the file cannot be continued or read.
    if (version < 0) throw EX(EX::FileParse);
    version_ = version;
    present_ = e;
    total_ = payloadSize + VexaHeader::Length(version);
    if (e == total_) {
        dataPresent_ = true;
        return true;
    }
    if (e > total_) {
        if (!EmptyFile()) throw EX(ProtocolStreaming::kKindFileWrite, file->error());
        e = 0;
        version = VexaHeader::kCurrentVersion;
    }

    const QStorageInfo volume(QFileInfo(*file).absolutePath());
    if (volume.isValid()) {
        const qint64 shortfall = (total_ - e) - volume.bytesAvailable();
        if (shortfall > 0)
            throw EX(EX::FileSpace, static_cast<int32_t>(std::min<qint64>(shortfall / kMiB, INT32_MAX)),
                     volume.displayName() + QChar(0x200E));
    }

    groups_ = ProtocolStreaming::ShuffledHostGroups(hostMask);
    {
        // Last of the fields the fetch thread takes over: Request takes this lock first.
        std::lock_guard<std::mutex> lock(textLock_);
        path_ = base_ + name + QStringLiteral(".vexa");
    }
    running_ = true;
    // Queued calls carry nothing of their own (no captured state built on this thread and read on
    // the fetch thread): what they need is in fields the fetch thread reads after them.
    QMetaObject::invokeMethod(this, &Downloader::Request, Qt::QueuedConnection);

    // From the values before the hand-over: the fetch thread changes the fields from now on.
    const bool present = version == VexaHeader::kCurrentVersion && e >= VexaHeader::kLongest;
    if (present) dataPresent_ = true;
    return present;
}

void Downloader::Stop() {
    stop_ = true;
    QMetaObject::invokeMethod(this, &Downloader::Abort, Qt::QueuedConnection);
}

void Downloader::Abort() {
    if (reply_) reply_->abort();
}

void Downloader::Request() {
    // Start wrote this opening's fields before it let go of this lock: taking it makes them this
    // thread's in a way ThreadSanitizer sees (the queued call's own hand-over it cannot see).
    QString path;
    {
        std::lock_guard<std::mutex> lock(textLock_);
        path = path_;
    }
    if (stop_ || error_ != 0) {
        running_ = false;
        return;
    }
    if (groups_.isEmpty()) {
        error_ = ProtocolStreaming::kKindNoHost;
        running_ = false;
        return;
    }
    running_ = true;
    const int n = groups_.size();
    const int k = attempt_;
    const int host = ProtocolStreaming::HostNumber(groups_, k);
    QNetworkRequest request(QUrl(Protocol::StreamingUrl(path, host, present_, k, version_)));
    ++attempt_;
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(ProtocolStreaming::TimeoutMs(k, n));
    const QByteArray range = Protocol::RangeHeader(present_, version_);
    if (!range.isEmpty()) request.setRawHeader(QByteArrayLiteral("Range"), range);
    placement_.Reset();

    QNetworkReply* reply = manager_->get(request);
    // A bounded buffer keeps memory flat however far the disk lags, and lets the network thread hand
    // over steady 1 MiB steps instead of piling up tens of MiB between two reads (4x the throughput
    // on loopback).
    reply->setReadBufferSize(kReadBuffer);
    reply_ = reply;
    const qint64 startBytes = present_;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnData(reply); });
    connect(reply, &QNetworkReply::finished, this, [=] { OnFinished(reply, host, k, n, startBytes); });
}

void Downloader::OnData(QNetworkReply* reply) {
    if (stop_) {
        reply->abort();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (placement_.Dropped() || !Protocol::IsFileData(reply->error() != QNetworkReply::NoError, status)) return;
    QByteArray data = placement_.Take(reply, present_, total_, *file_, fileLock_);
    if (placement_.Dropped()) {
        // Refused, or the partial file is not the start of the file the host has (fetched again).
        reply->abort();
        return;
    }
    // A file written from its first byte is as long as the format the host really sends says; after
    // a start-over that need not be the newest one.
    if (present_ == 0 && !data.isEmpty()) {
        const int version = static_cast<signed char>(data.at(0));
        const int length = VexaHeader::Length(version);
        if (length > 0) {
            version_ = version;
            total_ = payloadSize_ + length;
        }
    }
    // Nothing is ever written past a complete file, whatever the server sends.
    const bool overlong = ReplyPlacement::Cut(&data, present_, total_);
    if (data.isEmpty()) {
        if (overlong) reply->abort();
        return;
    }
    if (!Message().isEmpty()) SetMessage(QString());

    bool written;
    {
        std::lock_guard<std::mutex> lock(fileLock_);
        qint64 done = 0;
        if (file_->seek(present_)) {
            // A write that meets a full disk or a size limit stores what fits and reports no error;
            // the next attempt fails with the reason, which is what the user is shown.
            while (done < data.size()) {
                const qint64 n = file_->write(data.constData() + done, data.size() - done);
                if (n <= 0) break;
                done += n;
            }
        }
        present_ += done;  // what did fit lies where it belongs: the file stays a prefix of the server's
        written = done == data.size();
        if (!written) fileError_ = file_->error();
    }
    if (!written) {
        stop_ = true;
        error_ = ProtocolStreaming::kKindFileWrite;
        reply->abort();
        return;
    }
    // Only once a whole header can be read: a first chunk of a few bytes would otherwise make the
    // reader fail on a header that is merely not there yet.
    if (present_ >= std::min<qint64>(VexaHeader::kLongest, total_)) dataPresent_ = true;
    if (written_) written_(present_);
    // The file is complete; the rest of this reply is not its.
    if (overlong) reply->abort();
}

void Downloader::OnFinished(QNetworkReply* reply, int host, int attempt, int groupCount, qint64 bytesAtStart) {
    const int a = reply->error();
    const int s = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Whatever arrived with the end of the transfer is still the file's.
    if (!stop_ && Protocol::IsFileData(a != QNetworkReply::NoError, s) && reply->bytesAvailable() > 0) OnData(reply);
    reply->deleteLater();
    if (reply_ == reply) reply_ = nullptr;
    if (stop_ || present_ >= total_) {
        // Stopped, or the file is complete (also when the reply went on past its end and was cut).
        running_ = false;
        return;
    }

    if (placement_.Mismatch()) {
        // Fetched again from its start in the newest format, at once, as after a 500.
        if (!EmptyFile()) {
            error_ = ProtocolStreaming::kKindFileWrite;
            running_ = false;
            return;
        }
        Request();
        return;
    }
    // A reply whose body would have landed at the wrong offset failed like a broken transfer. A clean
    // end while the file is still short is a server that closed early without a length; going idle
    // then would leave the reader waiting for ever.
    using Next = ProtocolStreaming::Next;
    const int error = placement_.Refused() ? int(QNetworkReply::ProtocolFailure) : a;
    const int status = placement_.Refused() ? 0 : s;
    const ProtocolStreaming::Step step = ProtocolStreaming::AfterReply(
        error, status, attempt_, groupCount, present_ < total_, present_ > bytesAtStart);
    switch (step.next) {
    case Next::Idle:
        running_ = false;
        return;
    case Next::Continue:
        Request();
        return;
    case Next::DropGroup: {
        const int index = ProtocolStreaming::GroupIndex(attempt, groupCount);
        if (index < groups_.size()) groups_.removeAt(index);
        Request();
        return;
    }
    case Next::StartOver: {
        // The partial file cannot be continued: fetch it again in the current format from its start.
        if (!EmptyFile()) {
            error_ = ProtocolStreaming::kKindFileWrite;
            running_ = false;
            return;
        }
        Request();
        return;
    }
    case Next::Retry:
        // A clean but empty early end has no transport error of its own to show.
        if (step.message)
            SetMessage(ProtocolStreaming::RetryMessage(error != 0 ? error : int(QNetworkReply::RemoteHostClosedError), host));
        Pause(step.steps);
        Request();
        return;
    case Next::Fail:
        error_ = step.kind;
        running_ = false;
        return;
    }
}

void Downloader::Pause(int steps) {
    // The pause blocks this thread; it serves one file at a time.
    for (int i = 0; i < steps && !stop_; ++i) msleep(ProtocolStreaming::kRetryStepMs);
}

bool Downloader::EmptyFile() {
    std::lock_guard<std::mutex> lock(fileLock_);
    if (!file_->resize(0)) {
        fileError_ = file_->error();
        return false;
    }
    ++restarts_;
    present_ = 0;
    version_ = VexaHeader::kCurrentVersion;
    total_ = payloadSize_ + VexaHeader::Length(VexaHeader::kCurrentVersion);
    return true;
}
