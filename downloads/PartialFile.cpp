#include "downloads/PartialFile.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include "downloads/Protocol.h"
#include "model/VexaHeader.h"

namespace {
// A bounded buffer keeps memory flat however far the disk lags, and lets the network thread hand over
// steady 1 MiB steps instead of piling up tens of MiB between two reads (4x the throughput on loopback).
constexpr qint64 kReadBuffer = 1048576;

qint64 CompleteLength(qint64 payload, int version) {
    const int header = VexaHeader::Length(version);
    return payload + (header > 0 ? header : VexaHeader::kLongest);
}
}  // namespace

void PartialFile::Begin(QFile* file, std::mutex* lock, qint64 payload, qint64 length, int version) {
    file_ = file;
    lock_ = lock;
    payload_ = payload;
    position_ = length;
    version_ = version;
    total_ = CompleteLength(payload, version);
    fileError_ = 0;
    placement_.Reset();
}

bool PartialFile::ReadFirstByte(QFile& file, std::mutex& lock, char* first) {
    std::lock_guard<std::mutex> guard(lock);
    return file.seek(0) && file.getChar(first);
}

QNetworkReply* PartialFile::Get(QNetworkAccessManager& manager, const QUrl& url, int version, int timeoutMs) {
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setTransferTimeout(timeoutMs);
    const QByteArray range = Protocol::RangeHeader(position_, version);
    if (!range.isEmpty()) request.setRawHeader(QByteArrayLiteral("Range"), range);
    placement_.Reset();
    QNetworkReply* reply = manager.get(request);
    reply->setReadBufferSize(kReadBuffer);
    return reply;
}

PartialFile::Outcome PartialFile::Take(QNetworkReply* reply) {
    Outcome out;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (placement_.Dropped() || !Protocol::IsFileData(reply->error() != QNetworkReply::NoError, status)) {
        reply->readAll();
        return out;
    }
    const qint64 at = position_;
    QByteArray data = placement_.Take(reply, at, total_, *file_, *lock_);
    if (placement_.Dropped()) {
        out.chunk = Chunk::Dropped;
        out.abort = true;
        return out;
    }
    // A file written from its first byte is as long as the format the host really sends says; after
    // a start-over that need not be the newest one.
    if (at == 0 && !data.isEmpty()) {
        const int version = static_cast<signed char>(data.at(0));
        if (VexaHeader::Length(version) > 0) {
            version_ = version;
            total_ = CompleteLength(payload_, version);
        }
    }
    // Nothing is ever written past a complete file, whatever the server sends.
    out.abort = ReplyPlacement::Cut(&data, at, total_);
    if (data.isEmpty()) return out;

    qint64 done = 0;
    {
        std::lock_guard<std::mutex> guard(*lock_);
        // The position is ours, not the handle's: the reader moves the same handle, and another writer
        // of this file only ever writes the same bytes at the same offsets.
        if (file_->seek(at)) {
            // A write that meets a full disk or a size limit stores what fits and reports no error;
            // the call that cannot go on leaves the reason behind.
            while (done < data.size()) {
                const qint64 n = file_->write(data.constData() + done, data.size() - done);
                if (n <= 0) break;
                done += n;
            }
        }
        position_ = at + done;  // what did fit lies where it belongs: the file stays a prefix of the server's
        // Taken now: the reader's next use of the shared handle would clear it.
        if (done != data.size()) fileError_ = file_->error();
    }
    out.chunk = done == data.size() ? Chunk::Written : Chunk::Failed;
    out.abort = out.abort || out.chunk == Chunk::Failed;
    return out;
}

bool PartialFile::Empty() {
    std::lock_guard<std::mutex> guard(*lock_);
    if (!file_->resize(0) || !file_->seek(0)) {
        fileError_ = file_->error();
        return false;
    }
    ++restarts_;
    position_ = 0;
    version_ = Protocol::kNewestFormat;
    total_ = CompleteLength(payload_, Protocol::kNewestFormat);
    return true;
}
