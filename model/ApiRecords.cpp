/*
 * Builds the addresses and binary records sent to the API, and reads back the exam in a result
 * record and the version bounds in an update reply. The addresses share one base and one query.
 * Records are plain concatenation without length fields, so identifiers must already have the
 * length the reader expects; ExamOfResult counts on 12 bytes for each.
 */
#include "model/ApiRecords.h"

#include <QtEndian>

#include "core/BuildProfile.h"
#include "core/EX.h"

namespace ApiRecords {
namespace {
QString Query() {
    return QStringLiteral("?p=1&v=%1&u=%2").arg(kBuildNumber).arg(QString::fromLatin1(kBuild.publisherId));
}

QString Base() {
    return QStringLiteral("https://") + QString::fromLatin1(kBuild.apiHost) + QLatin1Char('/');
}

template <typename T>
void AppendBigEndian(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    // T alone sets how many bytes are written, so callers name it explicitly.
    qToBigEndian(value, bytes);
    out.append(bytes, sizeof(T));
}
}  // namespace

QUrl ApiUrl() {
    return QUrl(Base() + Query());
}

QUrl UpdateUrl() {
    return QUrl(Base() + QStringLiteral("player/") + Query());
}

QUrl PictureUrl(const QString& name) {
    // A name is one plain file name (checked before any fetch); encoding keeps "?" or "#" in it literal.
    return QUrl(Base() + QStringLiteral("img/") + QString::fromLatin1(QUrl::toPercentEncoding(name)) + Query());
}

QByteArray Refresh(const QByteArray& lid, const QByteArray& cid, qint64 sync) {
    QByteArray out;
    out.append(char(11)).append(char(1)).append(lid).append(cid);
    AppendBigEndian<qint64>(out, sync);
    return out;
}

QByteArray Upload(int kind, const QByteArray& lid, const QByteArray& cid, const QByteArray& body) {
    QByteArray out;
    // Kinds are negative, so the first byte counts up from 110: kExamResult gives 109 + 2 = 111.
    out.append(char(109 - kind)).append(char(1)).append(lid).append(cid).append(body);
    return out;
}

QByteArray ExamOfResult(const QByteArray& record, const QByteArray& lid) {
    // kind byte, version, lid, cid, then the result's body, which opens with the exam's identifier
    constexpr int kExamAt = 2 + 12 + 12;
    // The size test, at least 26 + 12 = 38 bytes, must come first: record[0] needs a non-empty
    // record.
    if (record.size() < kExamAt + 12 || quint8(record[0]) != quint8(109 - kExamResult) || record.mid(2, 12) != lid)
        return QByteArray();
    return record.mid(kExamAt, 12);
}

QByteArray Request(const QByteArray& lid, const QByteArray& body) {
    QByteArray out;
    out.append(char(50)).append(char(1)).append(lid).append(body);
    return out;
}

QByteArray WatchedBody(const QByteArray& itemId, const QList<QPair<qint16, qint16>>& watched) {
    // A shorter identifier is not padded; the pairs would then start early.
    QByteArray out = itemId.left(12);
    for (const auto& pair : watched) {
        AppendBigEndian<qint16>(out, pair.first);
        AppendBigEndian<qint16>(out, pair.second);
    }
    return out;
}

int UpdateNotice(const QByteArray& reply) {
    const QList<QByteArray> parts = reply.split('-');
    if (parts.size() != 2) return 0;
    bool lowestOk = false, newestOk = false;
    const int lowest = parts[0].trimmed().toInt(&lowestOk);
    const int newest = parts[1].trimmed().toInt(&newestOk);
    // For build 33, "30-40" gives NewVersion, "34-40" VersionRejected and "34-33" 0, since newest
    // is tested first.
    if (!lowestOk || !newestOk || newest <= kBuildNumber) return 0;
    return lowest > kBuildNumber ? EX::VersionRejected : EX::NewVersion;
}

}  // namespace ApiRecords
