#include "downloads/Downloader.h"

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStorageInfo>
#include <QUrl>
#include <algorithm>
#include <cstdint>

#include "core/EX.h"
#include "downloads/Protocol.h"
#include "downloads/ProtocolStreaming.h"
#include "model/VexaHeader.h"

namespace {
constexpr qint64 kMiB = 1048576;
}  // namespace

Downloader::Downloader() {
    Launch("fetch");
}

Downloader::~Downloader() {
    Stop();
    Join(running_);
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
    dataPresent_ = false;
    attempt_ = 0;
    failing_ = 0;
    restartsAtStart_ = partial_.Restarts();
    SetMessage(QString());

    qint64 e = file->size();
    int version = VexaHeader::kCurrentVersion;
    char first = 0;
    // A first byte that cannot be read is the reader's to report, with the file's own error.
    if (e > 0 && PartialFile::ReadFirstByte(*file, fileLock_, &first)) version = static_cast<signed char>(first);
    if (version > VexaHeader::kCurrentVersion) throw EX(EX::DownloadNewer);
    // A negative first byte has no header length: the file cannot be continued or read.
    if (version < 0) throw EX(EX::FileParse);
    partial_.Begin(file, &fileLock_, payloadSize, e, version);
    if (e == partial_.Total()) {
        dataPresent_ = true;
        return true;
    }
    if (e > partial_.Total()) {
        if (!partial_.Empty()) throw EX(ProtocolStreaming::kKindFileWrite, partial_.FileError());
        e = 0;
        version = VexaHeader::kCurrentVersion;
    }

    const QStorageInfo volume(QFileInfo(*file).absolutePath());
    if (volume.isValid()) {
        const qint64 shortfall = (partial_.Total() - e) - volume.bytesAvailable();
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
    const qint64 at = partial_.Position();
    const int version = partial_.Version();
    QNetworkReply* reply = partial_.Get(*manager_, QUrl(Protocol::StreamingUrl(path, host, at, k, version)), version,
                                        ProtocolStreaming::TimeoutMs(k, n));
    ++attempt_;
    reply_ = reply;
    const qint64 startBytes = at;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnData(reply); });
    connect(reply, &QNetworkReply::finished, this, [=] { OnFinished(reply, host, k, n, startBytes); });
}

void Downloader::OnData(QNetworkReply* reply) {
    if (stop_) {
        reply->abort();
        return;
    }
    const PartialFile::Outcome out = partial_.Take(reply);
    if (out.chunk == PartialFile::Chunk::Failed) {
        stop_ = true;
        error_ = ProtocolStreaming::kKindFileWrite;
    } else if (out.chunk == PartialFile::Chunk::Written) {
        failing_ = 0;
        if (!Message().isEmpty()) SetMessage(QString());
        const qint64 present = partial_.Position();
        // Only once a whole header can be read: a first chunk of a few bytes would otherwise make the
        // reader fail on a header that is merely not there yet.
        if (present >= std::min<qint64>(VexaHeader::kLongest, partial_.Total())) dataPresent_ = true;
        if (written_) written_(present);
    }
    // A dropped body is refused, or the partial file is not the start of the host's (fetched again).
    if (out.abort) reply->abort();
}

void Downloader::OnFinished(QNetworkReply* reply, int host, int attempt, int groupCount, qint64 bytesAtStart) {
    const int a = reply->error();
    const int s = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Whatever arrived with the end of the transfer is still the file's, and so is a short body kept
    // back to be placed by its start.
    if (!stop_ && Protocol::IsFileData(a != QNetworkReply::NoError, s) &&
        (reply->bytesAvailable() > 0 || partial_.Placement().Holding()))
        OnData(reply);
    reply->deleteLater();
    if (reply_ == reply) reply_ = nullptr;
    if (stop_ || partial_.Complete()) {
        // Stopped, or the file is complete (also when the reply went on past its end and was cut).
        running_ = false;
        return;
    }

    const ReplyPlacement& placement = partial_.Placement();
    if (placement.Mismatch()) {
        // Fetched again from its start in the newest format, at once, as after a 500.
        if (StartOver()) Request();
        return;
    }
    // A reply whose body would have landed at the wrong offset failed like a broken transfer. A clean
    // end while the file is still short is a server that closed early without a length; going idle
    // then would leave the reader waiting for ever.
    using Next = ProtocolStreaming::Next;
    const int error = placement.Refused() ? int(QNetworkReply::ProtocolFailure) : a;
    const int status = placement.Refused() ? 0 : s;
    const qint64 present = partial_.Position();
    const ProtocolStreaming::Step step = ProtocolStreaming::AfterReply(error, status, attempt_, groupCount,
                                                                       !partial_.Complete(), present > bytesAtStart);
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
    case Next::StartOver:
        // The partial file cannot be continued: fetch it again in the current format from its start.
        // Anything else that answers so is a failing host: emptying the file again and asking at once
        // would throw away the bytes and ask it hundreds of times a second.
        if (!ProtocolStreaming::StartsOver(partial_.Position(), partial_.Version(),
                                           partial_.Restarts() - restartsAtStart_)) {
            HostFailing(a, host, groupCount);
            return;
        }
        if (StartOver()) Request();
        return;
    case Next::Retry:
        // A clean but empty early end has no transport error of its own to show.
        if (step.message)
            SetMessage(
                ProtocolStreaming::RetryMessage(error != 0 ? error : int(QNetworkReply::RemoteHostClosedError), host));
        Pause(step.steps);
        Request();
        return;
    case Next::Fail:
        error_ = step.kind;
        running_ = false;
        return;
    }
}

void Downloader::HostFailing(int error, int host, int groupCount) {
    if (++failing_ >= ProtocolStreaming::FailingAnswerCap(groupCount)) {
        error_ = ProtocolStreaming::kKindHostFailing;
        running_ = false;
        return;
    }
    const int steps = ProtocolStreaming::RetrySteps(attempt_, groupCount);
    if (ProtocolStreaming::ShowsRetryMessage(steps)) SetMessage(ProtocolStreaming::RetryMessage(error, host));
    Pause(steps);
    Request();
}

void Downloader::Pause(int steps) {
    // The pause blocks this thread; it serves one file at a time.
    for (int i = 0; i < steps && !stop_; ++i) msleep(ProtocolStreaming::kRetryStepMs);
}

bool Downloader::StartOver() {
    if (partial_.Empty()) return true;
    error_ = ProtocolStreaming::kKindFileWrite;
    running_ = false;
    return false;
}
