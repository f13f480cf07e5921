/*
 * Builds the URLs and the Range header of a download request, and decides where a reply's body
 * belongs in the local file. The builders nest: a resource path gives the base, and a host label,
 * that base and a file name give the URL. For a reply, PlaceReply judges status and headers first;
 * only its ByContent answer leaves the decision to PlaceByContent, which looks at the body's first
 * bytes. No function keeps state between calls.
 */
#include "downloads/Protocol.h"

#include <QRegularExpression>
#include <algorithm>

#include "model/Ids.h"

QString Protocol::ResourcePath(const QByteArray& lid, const QString& token, const QByteArray& cid,
                               const QString& fileName) {
    return QLatin1Char('/') + Ids::ToHex(lid) + QLatin1Char('/') + token + QLatin1Char('/') + Ids::ToHex(cid) +
           QLatin1Char('/') + fileName;
}

QString Protocol::DownloadBase(const QString& domain, const QByteArray& lid, const QString& token,
                               const QByteArray& cid) {
    // The empty file name leaves a trailing slash, so a name can be appended directly.
    return QLatin1Char('.') + domain + ResourcePath(lid, token, cid, QString());
}

QString Protocol::HostLabel(int host) {
    return QStringLiteral("dl") + QString::number(host);
}

int Protocol::FormatVersion(qint64 fileLength, char firstByte) {
    // Whether plain char is signed depends on the platform; the cast makes byte 0xFF read as -1
    // everywhere.
    return fileLength > 0 ? int(static_cast<signed char>(firstByte)) : kNewestFormat;
}

QString Protocol::ManagerScheme(int attempt) {
    return attempt % 2 ? QStringLiteral("https") : QStringLiteral("http");
}

QString Protocol::ManagerQuery(int attempt, int version, qint64 bytes) {
    return QStringLiteral("?r=") + QString::number(attempt) + QStringLiteral("&f=") + QString::number(version) +
           QStringLiteral("&v=") + QString::number(kClientBuild) + QStringLiteral("&bytes=") + QString::number(bytes);
}

QString Protocol::ManagerUrl(const QString& downloadPath, int version, int host, int attempt, qint64 bytes) {
    return ManagerScheme(attempt) + QStringLiteral("://") + HostLabel(host) + downloadPath +
           ManagerQuery(attempt, version, bytes);
}

QString Protocol::StreamingQuery(qint64 bytes, int attempt, int version) {
    return QStringLiteral("?bytes=") + QString::number(bytes) + QStringLiteral("&r=") + QString::number(attempt) +
           QStringLiteral("&f=") + QString::number(version) + QStringLiteral("&v=") + QString::number(kClientBuild);
}

QString Protocol::StreamingUrl(const QString& downloadPath, int host, qint64 bytes, int attempt, int version) {
    return QStringLiteral("http://") + HostLabel(host) + downloadPath + StreamingQuery(bytes, attempt, version);
}

QByteArray Protocol::RangeHeader(qint64 offset, int version) {
    if (offset <= 0 || version != kNewestFormat) return QByteArray();
    return QByteArrayLiteral("bytes=") + QByteArray::number(offset) + '-';
}

bool Protocol::ParseContentRange(const QByteArray& value, qint64* first, qint64* last, qint64* complete) {
    // At most 18 digits always fit a qint64, so the conversions below cannot overflow.
    static const QRegularExpression form(QStringLiteral("^\\s*bytes\\s+(\\d{1,18})-(\\d{1,18})/(\\d{1,18}|\\*)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(QString::fromLatin1(value));
    if (!m.hasMatch()) return false;
    *first = m.captured(1).toLongLong();
    *last = m.captured(2).toLongLong();
    *complete = m.captured(3) == QLatin1String("*") ? -1 : m.captured(3).toLongLong();
    if (*last < *first) return false;
    // The last position is inclusive and counts from 0: 0-99/100 passes, 0-100/100 does not.
    if (*complete >= 0 && *last >= *complete) return false;
    return true;
}

Protocol::Placement Protocol::PlaceReply(int status, qint64 offset, qint64 total, qint64 contentLength,
                                         const QByteArray& contentRange) {
    const Placement write{Start::Write, 0};
    const Placement skip{Start::Skip, offset};
    const Placement refuse{Start::Refuse, 0};
    if (offset < 0 || offset >= total) return refuse;
    if (!contentRange.isEmpty()) {
        qint64 first = 0, last = 0, complete = -1;
        if (!ParseContentRange(contentRange, &first, &last, &complete)) return refuse;
        // With offset 400, a range starting at 400 writes, one at 0 skips 400 bytes, one at 300
        // refuses.
        if (first == offset) return write;
        if (first == 0) return skip;
        return refuse;
    }
    // Must precede the 206 test, or a chunked 206 without a range would be refused instead of
    // placed by its content. At offset 0 an unknown length falls through.
    if (contentLength < 0 && offset > 0) return Placement{Start::ByContent, 0};
    if (status == 206) return refuse;
    if (offset == 0) return write;
    // For total 1000 and offset 400, a length of 600 writes, 1000 or more skips 400, and 700
    // refuses.
    if (contentLength == total - offset) return write;
    if (contentLength >= total) return skip;
    return refuse;
}

namespace {
// A complete header of a version that carries a digest, and whose digest matches.
bool SealedHeader(const QByteArray& bytes) {
    const VexaHeader::Parsed h = VexaHeader::Parse(bytes);
    return h.complete && h.version >= 1 && h.digestMatches;
}
}  // namespace

bool Protocol::IsFileStart(const QByteArray& bodyStart) {
    const VexaHeader::Parsed h = VexaHeader::Parse(bodyStart);
    return h.length > 0 && h.complete && h.digestMatches;
}

Protocol::Placement Protocol::PlaceByContent(const QByteArray& bodyStart, const QByteArray& fileStart, qint64 offset) {
    const Placement write{Start::Write, 0};
    const Placement skip{Start::Skip, offset};
    const qint64 held = std::min<qint64>(offset, VexaHeader::kLongest);
    const bool startsAsHeld = bodyStart.size() >= held && bodyStart.startsWith(fileStart.left(int(held)));
    // Tested before the held bytes count, so another item's header also gives Skip and is not
    // appended as a continuation.
    if (SealedHeader(bodyStart)) return skip;
    if (offset >= VexaHeader::kShortest) return startsAsHeld ? skip : write;
    // Joins the held bytes and the body as they would lie in the file; a digest that matches
    // across the seam shows that the body continues at the offset.
    if (SealedHeader(fileStart.left(int(offset)) + bodyStart)) return write;
    return Placement{Start::Again, 0};
}
