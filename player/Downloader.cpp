/*
 * Downloads a .vexa file over HTTP into the caller's QFile on a thread of its own, continuing from
 * the bytes already there. Start runs in the caller's thread: it checks the file, works out the
 * total size and queues Request. From then on Request, OnData and OnFinished hand over to one
 * another on the download thread until the file is complete, an error is set or Stop is called;
 * Retry adds a pause after a failed attempt. SetBase has to come before Start, which builds the
 * path from it. fileLock_ guards reading and writing the file, textLock_ the base and the message.
 */
#include "player/Downloader.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QUrl>
#include <algorithm>
#include <cstdint>

#include "app/core/EX.h"

namespace {
constexpr qint64 kMiB = 1048576;
constexpr int kClientBuild = 33;
}  // namespace

// The object is moved into its own thread so that the calls queued on it run there. Calls queued
// before run reaches exec wait for the event loop, by which time manager_ is set.
Downloader::Downloader() {
    setObjectName(QStringLiteral("fetch"));
    moveToThread(this);
    start(QThread::InheritPriority);
}

Downloader::~Downloader() {
    // The loop may quit before the queued Abort is delivered, so run clears a reply that is left.
    // Waiting keeps the members alive until run has finished with them.
    Stop();
    quit();
    wait();
}

void Downloader::run() {
    // The manager and every reply belong to this thread; they die with its event loop.
    QNetworkAccessManager manager;
    manager_ = &manager;
    exec();
    if (reply_) {
        // Disconnected first, because abort emits finished at once and OnFinished would clear
        // reply_ before the delete.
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

// Bits 0 to 9 stand for the groups: mask 5 gives 0 and 2. Zero or a negative mask counts as 1,
// group 0; a mask with only higher bits gives an empty list, which Request turns into error 580.
QList<int> Downloader::HostGroups(int hostMask) {
    const int mask = std::max(hostMask, 1);
    QList<int> groups;
    for (int i = 0; i <= 9; ++i)
        if (mask & (1 << i)) groups.append(i);
    return groups;
}

// Group g has the hosts 2g and 2g + 1. The even hosts of all groups come first, then the odd ones:
// groups 0 and 2 give hosts 0, 4, 1, 5, then 0 again. The list must not be empty.
int Downloader::HostNumber(const QList<int>& groups, int attempt) {
    const int n = groups.size();
    return 2 * groups.at(attempt % n) + (attempt / n) % 2;
}

// One second more after each round of all hosts: with two groups, attempts 0 to 3 get 1000 ms, 4
// to 7 get 2000, and from 76 on it stays at 20000.
int Downloader::TimeoutMs(int attempt, int groupCount) {
    return std::min((attempt / (2 * groupCount)) * 1000 + 1000, 20000);
}

int Downloader::PauseSteps(int attempts, int groupCount) {
    return std::min(attempts / (2 * groupCount), 9) * 2 + 2;
}

QString Downloader::RequestUrl(int host, const QString& path, qint64 bytes, int attempt, int version) {
    return QStringLiteral("http://dl%1%2?bytes=%3&r=%4&f=%5&v=%6")
        .arg(host)
        .arg(path)
        .arg(bytes)
        .arg(attempt)
        .arg(version)
        .arg(kClientBuild);
}

// True means that the reader may begin at once; false, that it waits for OnData to set
// dataPresent_. A throw comes before anything is queued.
bool Downloader::Start(QFile* file, const QString& name, qint64 payloadSize, int hostMask) {
    stop_ = false;
    error_ = 0;
    dataPresent_ = false;
    attempt_ = 0;
    SetMessage(QString());
    file_ = file;
    payloadSize_ = payloadSize;

    const qint64 e = file->size();
    int version = VexaHeader::kCurrentVersion;
    if (e > 0) {
        char first = 0;
        std::lock_guard<std::mutex> lock(fileLock_);
        // Bytes from 0x80 up become negative whatever the sign of plain char on the platform, and
        // are refused below.
        if (file->seek(0) && file->getChar(&first)) version = static_cast<signed char>(first);
    }
    if (version > VexaHeader::kCurrentVersion) throw EX(581);
    // A negative first byte has no header length: the file cannot be continued or read.
    if (version < 0) throw EX(15);
    version_ = version;
    present_ = e;
    total_ = payloadSize + VexaHeader::Length(version);
    if (e >= total_) {
        dataPresent_ = true;
        return true;
    }

    const QStorageInfo volume(QFileInfo(*file).absolutePath());
    if (volume.isValid()) {
        const qint64 shortfall = (total_ - e) - volume.bytesAvailable();
        if (shortfall > 0)
            throw EX(14, static_cast<int32_t>(std::min<qint64>(shortfall / kMiB, INT32_MAX)),
                     volume.displayName() + QChar(0x200E));
    }

    groups_ = HostGroups(hostMask);
    // A Fisher-Yates shuffle, so that attempts begin at a random group. The 64-bit product scales
    // 32 random bits to 0..i: for i = 2, 0x80000000 gives 1.
    for (int i = groups_.size() - 1; i >= 1; --i) {
        const quint64 r = QRandomGenerator::global()->generate();
        const int j = static_cast<int>((r * quint64(i + 1)) >> 32);
        groups_.swapItemsAt(i, j);
    }
    {
        std::lock_guard<std::mutex> lock(textLock_);
        path_ = base_ + name + QStringLiteral(".vexa");
    }
    running_ = true;
    QMetaObject::invokeMethod(this, [this] { Request(); }, Qt::QueuedConnection);

    const bool present = version == VexaHeader::kCurrentVersion && e >= VexaHeader::kLongest;
    if (present) dataPresent_ = true;
    return present;
}

void Downloader::Stop() {
    // The flag also ends a pause in Retry, during which the thread cannot receive the queued
    // Abort.
    stop_ = true;
    QMetaObject::invokeMethod(this, [this] { Abort(); }, Qt::QueuedConnection);
}

void Downloader::Abort() {
    if (reply_) reply_->abort();
}

void Downloader::Request() {
    if (stop_ || error_ != 0) {
        running_ = false;
        return;
    }
    if (groups_.isEmpty()) {
        error_ = 580;
        running_ = false;
        return;
    }
    running_ = true;
    const int n = groups_.size();
    const int k = attempt_;
    const int host = HostNumber(groups_, k);
    QNetworkRequest request(QUrl(RequestUrl(host, path_, present_, k, version_)));
    ++attempt_;
    // Redirects are not followed, so that OnFinished sees the 3xx status and drops the host group.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(TimeoutMs(k, n));

    QNetworkReply* reply = manager_->get(request);
    reply_ = reply;
    const QString hostText = QStringLiteral("http://dl") + QString::number(host);
    const int groupIndex = k % n;
    const qint64 startBytes = present_;
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] { OnData(reply); });
    connect(reply, &QNetworkReply::finished, this,
            [=] { OnFinished(reply, hostText, groupIndex, n, startBytes); });
}

void Downloader::OnData(QNetworkReply* reply) {
    if (stop_) {
        reply->abort();
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status >= 300) return;
    const QByteArray data = reply->readAll();
    if (data.isEmpty()) return;
    if (!Message().isEmpty()) SetMessage(QString());

    bool written;
    {
        std::lock_guard<std::mutex> lock(fileLock_);
        written = file_->seek(present_) && file_->write(data) == data.size();
        if (written) present_ += data.size();
    }
    if (!written) {
        // Set before abort, whose finished signal then ends in OnFinished without another attempt.
        stop_ = true;
        error_ = 13;
        reply->abort();
        return;
    }
    // Only once a whole header can be read: a first chunk of a few bytes would otherwise make the
    // reader fail on a header that is merely not there yet.
    if (present_ >= std::min<qint64>(VexaHeader::kLongest, total_)) dataPresent_ = true;
    if (written_) written_(present_);
}

void Downloader::OnFinished(QNetworkReply* reply, const QString& hostText, int groupIndex, int groupCount,
                            qint64 bytesAtStart) {
    const int a = reply->error();
    const int s = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Whatever arrived with the end of the transfer is still the file's.
    if (!stop_ && a == QNetworkReply::NoError && s < 300 && reply->bytesAvailable() > 0) OnData(reply);
    reply->deleteLater();
    if (reply_ == reply) reply_ = nullptr;

    if (stop_) {
        running_ = false;
        return;
    }
    if (a == QNetworkReply::NoError && s < 300) {
        if (present_ >= total_) {
            running_ = false;
            return;
        }
        // The server ended the body early without saying so (no length to check against): the
        // file is not complete, so continue from its new length instead of going idle while the
        // reader waits. A transfer that brought nothing is retried after a pause like any failure.
        if (present_ > bytesAtStart)
            Request();
        else
            Retry(QNetworkReply::RemoteHostClosedError, hostText, groupCount);
        return;
    }
    if (s >= 300 && s < 400) {
        // Both hosts of the group go. Once the last group is dropped, Request ends with error 580.
        if (groupIndex < groups_.size()) groups_.removeAt(groupIndex);
        Request();
        return;
    }
    if (s == 500) {
        // The partial file cannot be continued: fetch it again in the current format from its start.
        bool emptied;
        {
            std::lock_guard<std::mutex> lock(fileLock_);
            emptied = file_->resize(0);
            if (emptied) {
                present_ = 0;
                version_ = VexaHeader::kCurrentVersion;
                total_ = payloadSize_ + VexaHeader::Length(VexaHeader::kCurrentVersion);
            }
        }
        if (emptied) {
            Request();
        } else {
            error_ = 13;
            running_ = false;
        }
        return;
    }
    // The status is 0 when no answer came, so timeouts and refused connections are retried just
    // like a 404. From 501 up the download ends, with the HTTP status itself as the error.
    if (s < 500) {
        Retry(a, hostText, groupCount);
        return;
    }
    error_ = s;
    running_ = false;
}

void Downloader::Retry(int transportError, const QString& hostText, int groupCount) {
    // A step lasts 100 ms, so a stop is noticed soon. The message appears from 12 steps on, after
    // five rounds of all hosts: attempt 20 with two groups.
    const int steps = PauseSteps(attempt_, groupCount);
    if (steps > 10)
        SetMessage(QCoreApplication::translate("QObject", "Error %1 while downloading from %2")
                       .arg(transportError)
                       .arg(hostText));
    for (int i = 0; i < steps && !stop_; ++i) msleep(100);
    Request();
}
