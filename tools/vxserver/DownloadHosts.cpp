/*
 * Answers for the numbered download hosts: it maps a request path to a file under dl/ and decides
 * from which byte the file is sent. Caption files take a short route and go out whole, while
 * ".vexa" files pass checks on completeness, version and resume position first. The reply holds
 * only path, offset and length, and the connection streams the bytes. Statuses 580, 581 and 582
 * tell the client that a file is unknown, needs a newer client or is incomplete.
 */
#include "tools/vxserver/DownloadHosts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

// Gives 0 to 99, or -1 for any other host. "dl7" before the domain gives 7, while "dl07" and
// "dl100" are refused by the pattern. The comparison is case-sensitive, and Connection lowers the
// host beforehand.
int DownloadHosts::HostNumber(const QString& host, const QString& domain) {
    static const QRegularExpression label(QStringLiteral("^dl(0|[1-9][0-9]?)$"));
    if (!host.endsWith(QLatin1Char('.') + domain)) return -1;
    const auto m = label.match(host.left(host.size() - domain.size() - 1));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Matches the path while it is still percent-encoded, so the last group may hide characters that
// Caption has to check after decoding.
const QRegularExpression& DownloadHosts::CaptionForm() {
    static const QRegularExpression form(
        QStringLiteral("^/([0-9a-f]{2,64})/([0-9a-f]{1,64})/([0-9a-f]{2,64})/([^/]+\\.[vV][tT][tT])$"));
    return form;
}

HttpResponse DownloadHosts::Caption(const QString& path, const QRegularExpressionMatch& m) const {
    // The name as the course document has it, checked as the player checks it: one plain file name.
    const QString name = QUrl::fromPercentEncoding(m.captured(4).toLatin1());
    bool plain = !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
                 !name.contains(QLatin1String(".."));
    for (const QChar c : name) plain = plain && c.category() != QChar::Other_Control;
    if (!plain) return HttpResponse::Text(580, "unknown file\n");
    // The encoded name is cut off by its own length and the decoded one put in its place: for
    // "a%20b.vtt" 9 characters go and "a b.vtt" is appended.
    const QString file = folder_ + QStringLiteral("/dl") + path.left(path.size() - m.captured(4).size()) + name;
    if (!QFileInfo(file).isFile()) return HttpResponse::Text(580, "unknown file\n");
    HttpResponse r;
    r.status = 200;
    r.filePath = file;
    r.fileOffset = 0;
    r.fileLength = QFileInfo(file).size();
    r.SetHeader("Content-Type", "text/vtt; charset=utf-8");
    return r;
}

HttpResponse DownloadHosts::Answer(const HttpRequest& request, int hostNumber) const {
    static const QRegularExpression pathForm(
        QStringLiteral("^/([0-9a-f]{2,64})/([0-9a-f]{1,64})/([0-9a-f]{2,64})/([0-9a-f]{2,64}L?\\.vexa)$"));
    // Marks each reply, errors included, with the target and the host number.
    auto answer = [&](HttpResponse r) {
        r.target = QStringLiteral("dl");
        r.hostNumber = hostNumber;
        return r;
    };
    if (request.method != "GET") return answer(HttpResponse::Text(400, "GET only\n"));
    if (const auto c = CaptionForm().match(request.path); c.hasMatch()) return answer(Caption(request.path, c));

    // Only the fixed path form reaches the file system, so no request can name a file outside dl/.
    const auto m = pathForm.match(request.path);
    if (!m.hasMatch()) return answer(HttpResponse::Text(580, "unknown file\n"));
    const QString path = folder_ + QStringLiteral("/dl") + request.path;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A ".part" file beside the missing one means that it is still arriving, so the client
        // gets 582 instead of 580.
        const bool uploading = QFileInfo::exists(path + QStringLiteral(".part"));
        return answer(HttpResponse::Text(uploading ? 582 : 580, uploading ? "incomplete\n" : "unknown file\n"));
    }
    const qint64 size = file.size();
    char first = 0;
    if (size < 1 || !file.getChar(&first)) return answer(HttpResponse::Text(582, "incomplete\n"));
    // The file's first byte is its version, read as signed: 0xFE is -2. Negative versions pass the
    // test below, and a resuming client must send the same signed number as f.
    const int version = static_cast<signed char>(first);
    if (version > 3) return answer(HttpResponse::Text(581, "newer client required\n"));

    // A standard "Range: bytes=N-" resumes like the query, and alone stands in for a missing `bytes`.
    const QByteArray rangeHeader = request.Header("range");
    qint64 rangeFrom = -1;
    if (!rangeHeader.isEmpty()) {
        // At most 18 digits always fit a qint64. A header of another form leaves rangeFrom at -1
        // and is ignored.
        static const QRegularExpression rangeForm(QStringLiteral("^bytes=(\\d{1,18})-(\\d{0,18})$"));
        const auto rm = rangeForm.match(QString::fromLatin1(rangeHeader).trimmed());
        if (rm.hasMatch()) rangeFrom = rm.captured(1).toLongLong();
    }
    bool bytesOk = false;
    qint64 bytes = request.QueryValue(QStringLiteral("bytes")).toLongLong(&bytesOk);
    // The header stands in only when the key is absent; a malformed or negative bytes value is
    // still refused with 400.
    if ((!bytesOk || bytes < 0) && rangeFrom >= 0 && !request.HasQueryKey(QStringLiteral("bytes"))) {
        bytes = rangeFrom;
        bytesOk = true;
    }
    if (!bytesOk || bytes < 0) return answer(HttpResponse::Text(400, "bytes missing\n"));
    // A resumed download must name the version it began with, so that two versions are not joined
    // in one file. bytes may equal the size, which gives an empty body; for a file of 1000 bytes,
    // 1001 is refused. A position taken from the Range header alone needs no f.
    if (bytes > 0 && request.HasQueryKey(QStringLiteral("bytes"))) {
        bool fOk = false;
        const int f = request.QueryValue(QStringLiteral("f")).toInt(&fOk);
        if (!fOk || f != version || bytes > size) {
            // The two clients read the same situation from different statuses.
            const bool manager = request.query.startsWith(QLatin1String("r="));
            return answer(HttpResponse::Text(manager ? 400 : 500, "cannot continue\n"));
        }
    }

    HttpResponse r;
    r.filePath = path;
    // When both are present, the header sets the offset, not the query. From 400 in a file of 1000
    // bytes it gives "bytes 400-999/1000" and a length of 600. Unlike bytes, a range starting at
    // the size itself is refused with 416.
    if (rangeFrom >= 0) {
        if (rangeFrom >= size) {
            HttpResponse unsatisfiable = HttpResponse::Text(416, "range not satisfiable\n");
            unsatisfiable.SetHeader("Content-Range", "bytes */" + QByteArray::number(size));
            return answer(unsatisfiable);
        }
        r.status = 206;
        r.fileOffset = rangeFrom;
        r.SetHeader("Content-Range", "bytes " + QByteArray::number(rangeFrom) + '-' + QByteArray::number(size - 1) +
                                         '/' + QByteArray::number(size));
    } else {
        r.status = 200;
        r.fileOffset = bytes;
    }
    r.fileLength = size - r.fileOffset;
    r.SetHeader("Content-Type", "application/octet-stream");
    return answer(r);
}
