#pragma once
#include <QByteArray>
#include <QString>

// Request forms of the content server's numbered download hosts, shared by the download manager and
// the streaming downloader. A download path is everything of a URL after the "dl<N>" host label:
// "." + download domain + "/" + lid + "/" + path token + "/" + cid + "/" + file name, so
// "http://dl4" + download path + query is a whole URL. Pure functions; any thread.
class Protocol {
public:
    static constexpr int kClientBuild = 33;     // the `v` of every request
    static constexpr int kNewestFormat = 3;     // the newest container version this client reads

    // Lowercase hexadecimal, two digits per byte.
    static QString Hex(const QByteArray& id);
    // Item identifier in hex, "L" for the low-complexity variant, ".vexa".
    static QString FileName(const QByteArray& itemId, bool low);
    // "/" + lid + "/" + token + "/" + cid + "/" + file name.
    static QString ResourcePath(const QByteArray& lid, const QString& token, const QByteArray& cid,
                                const QString& fileName);
    // "." + domain + "/" + lid + "/" + token + "/" + cid + "/": a download path without its file name.
    static QString DownloadBase(const QString& domain, const QByteArray& lid, const QString& token,
                                const QByteArray& cid);
    // "dl" + host number.
    static QString HostLabel(int host);

    // The `f` of a request: the local file's first byte read as a signed number, or the newest format
    // for an empty file.
    static int FormatVersion(qint64 fileLength, char firstByte);

    // Download manager: "https" for odd attempts, "http" for even ones, "?r=&f=&v=&bytes=".
    static QString ManagerScheme(int attempt);
    static QString ManagerQuery(int attempt, int version, qint64 bytes);
    static QString ManagerUrl(const QString& downloadPath, int version, int host, int attempt, qint64 bytes);

    // Streaming downloader: always "http", "?bytes=&r=&f=&v=".
    static QString StreamingQuery(qint64 bytes, int attempt, int version);
    static QString StreamingUrl(const QString& downloadPath, int host, qint64 bytes, int attempt, int version);

    // Whether a reply's data is file data to append: only while the transfer has not failed and the
    // status is below 300; everything else is discarded.
    static bool IsFileData(bool failed, int status) { return !failed && status < 300; }
};
