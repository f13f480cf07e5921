/*
 * Decides where a reply's body belongs in a partly fetched file and passes on only the bytes from
 * the resume offset on. Take runs the stages in order: Place once per reply, Hold while the first
 * bytes must still be judged, then Skip for what the file already has. A refusal or mismatch
 * sticks until Reset.
 */
#include "downloads/ReplyPlacement.h"

#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <algorithm>
#include <cstring>

#include "downloads/Protocol.h"
#include "model/VexaHeader.h"

QByteArray ReplyPlacement::Take(QNetworkReply* reply, qint64 offset, qint64 total, QFile& file, std::mutex& fileLock) {
    if (!placed_) {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        Place(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), offset, total,
              length.isValid() ? length.toLongLong() : -1, reply->rawHeader(QByteArrayLiteral("Content-Range")));
    }
    if (Dropped()) return QByteArray();
    QByteArray data = reply->readAll();
    // An empty result here can also mean that Hold waits for more bytes, so the caller tells the
    // cases apart with Dropped().
    if (!Hold(&data, reply->isFinished(), offset, file, fileLock)) return QByteArray();
    if (!Skip(&data, offset, file, fileLock)) return QByteArray();
    return data;
}

bool ReplyPlacement::Place(int status, qint64 offset, qint64 total, qint64 contentLength,
                           const QByteArray& contentRange) {
    placed_ = true;
    const Protocol::Placement placement = Protocol::PlaceReply(status, offset, total, contentLength, contentRange);
    refused_ = placement.start == Protocol::Start::Refuse;
    byContent_ = placement.start == Protocol::Start::ByContent;
    // Only at offset 0 do the body's first bytes become the file's own header.
    headerCheck_ = !refused_ && offset == 0;
    skipLeft_ = refused_ ? 0 : placement.skip;
    return !refused_;
}

bool ReplyPlacement::Hold(QByteArray* data, bool ended, qint64 offset, QFile& file, std::mutex& fileLock) {
    if (!byContent_ && !headerCheck_) return true;
    // A chunk may be shorter than a header, so the bytes gather across calls, and `data` is
    // emptied to keep them from being written early.
    held_ += *data;
    data->clear();
    if (held_.size() < VexaHeader::kLongest && !ended) return false;
    if (headerCheck_) {
        headerCheck_ = false;
        if (!Protocol::IsFileStart(held_.left(VexaHeader::kLongest))) {
            held_.clear();
            refused_ = true;
            return false;
        }
        data->swap(held_);
        return true;
    }
    QByteArray fileStart;
    {
        std::lock_guard<std::mutex> lock(fileLock);
        // This moves the file's position and does not put it back, so a later write cannot rely on
        // it.
        if (file.seek(0)) fileStart = file.read(std::min<qint64>(offset, VexaHeader::kLongest));
    }
    byContent_ = false;
    const Protocol::Placement placement = Protocol::PlaceByContent(held_.left(VexaHeader::kLongest), fileStart, offset);
    if (placement.start == Protocol::Start::Again) {
        held_.clear();
        mismatch_ = true;
        return false;
    }
    skipLeft_ = placement.skip;
    data->swap(held_);
    return true;
}

bool ReplyPlacement::Skip(QByteArray* data, qint64 offset, QFile& file, std::mutex& fileLock) {
    if (mismatch_) return false;
    if (skipLeft_ <= 0) return true;
    // The body is the file from its start: what is dropped must be what the file already holds.
    const qint64 drop = std::min<qint64>(skipLeft_, data->size());
    // The file position of the first byte in `data`: with offset 1000 and 1000 bytes to skip it is
    // 0, and after a chunk of 400 it is 400.
    const qint64 at = offset - skipLeft_;
    QByteArray held;
    {
        std::lock_guard<std::mutex> lock(fileLock);
        if (file.seek(at)) held = file.read(drop);
    }
    // The size is compared first, since memcmp would otherwise read past a short `held`.
    if (held.size() != drop || std::memcmp(held.constData(), data->constData(), size_t(drop)) != 0) {
        mismatch_ = true;
        return false;
    }
    data->remove(0, int(drop));
    skipLeft_ -= drop;
    return true;
}

bool ReplyPlacement::Cut(QByteArray* data, qint64 offset, qint64 total) {
    // With total 100 and offset 90, 25 bytes are cut to 10; an offset beyond the total leaves
    // none.
    if (data->size() <= total - offset) return false;
    data->truncate(int(std::max<qint64>(total - offset, 0)));
    return true;
}
