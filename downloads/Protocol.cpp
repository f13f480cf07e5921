#include "downloads/Protocol.h"

QString Protocol::Hex(const QByteArray& id) {
    return QString::fromLatin1(id.toHex());
}

QString Protocol::FileName(const QByteArray& itemId, bool low) {
    return Hex(itemId) + (low ? QStringLiteral("L.vexa") : QStringLiteral(".vexa"));
}

QString Protocol::ResourcePath(const QByteArray& lid, const QString& token, const QByteArray& cid,
                               const QString& fileName) {
    return QLatin1Char('/') + Hex(lid) + QLatin1Char('/') + token + QLatin1Char('/') + Hex(cid) + QLatin1Char('/') +
           fileName;
}

QString Protocol::DownloadBase(const QString& domain, const QByteArray& lid, const QString& token,
                               const QByteArray& cid) {
    return QLatin1Char('.') + domain + ResourcePath(lid, token, cid, QString());
}

QString Protocol::HostLabel(int host) {
    return QStringLiteral("dl") + QString::number(host);
}

int Protocol::FormatVersion(qint64 fileLength, char firstByte) {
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
