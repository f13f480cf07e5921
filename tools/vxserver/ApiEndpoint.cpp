/*
 * Routes one parsed request to a reply built from the files under the folder: Answer checks the
 * query keys and the route, and Post picks a handler by the record's first byte. Nothing is
 * remembered between calls and files are read anew for each request, so an edited file shows in
 * the next reply. Each reply carries a target name that tells which kind of request it answered,
 * refusals included.
 */
#include "tools/vxserver/ApiEndpoint.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtEndian>

namespace {
constexpr int kIdBytes = 12;

HttpResponse Tagged(HttpResponse r, const char* target) {
    r.target = QLatin1String(target);
    return r;
}

// A missing file and an empty one both give an empty array; only found tells them apart. An empty
// player.txt is therefore sent as it is, without the fallback text.
QByteArray ReadAll(const QString& path, bool* found) {
    QFile f(path);
    *found = f.open(QIODevice::ReadOnly);
    return *found ? f.readAll() : QByteArray();
}
}  // namespace

HttpResponse ApiEndpoint::Answer(const HttpRequest& request) const {
    if (!request.HasQueryKey(QStringLiteral("p")) || !request.HasQueryKey(QStringLiteral("v")) ||
        !request.HasQueryKey(QStringLiteral("u")))
        return Tagged(HttpResponse::Text(400, "p, v and u are required\n"), "api");
    if (request.method == "POST" && request.path == QLatin1String("/")) return Post(request);
    if (request.method == "GET" && request.path == QLatin1String("/player/")) {
        bool found = false;
        const QByteArray text = ReadAll(folder_ + QStringLiteral("/api/player.txt"), &found);
        return Tagged(HttpResponse::Text(200, found ? text : QByteArray("33-33")), "update");
    }
    if (request.method == "GET" && request.path.startsWith(QLatin1String("/img/"))) return Picture(request.path.mid(5));
    return Tagged(HttpResponse::Text(404, "not found\n"), "api");
}

HttpResponse ApiEndpoint::Post(const HttpRequest& request) const {
    const QByteArray& record = request.body;
    // The size test comes first because at(0) and at(1) need two bytes to exist. The second byte
    // must be 1 for every record type.
    if (record.size() < 2 || record.at(1) != 1) return Tagged(HttpResponse::Text(400, "bad record\n"), "api");
    switch (static_cast<unsigned char>(record.at(0))) {
    case 11:
        return Refresh(record);
    case 110:
    case 111:
        // Type byte, 1 and two ids make 26 bytes at least. A shorter record leaves the switch for
        // the common 400; a longer one is accepted and its content is not stored.
        if (record.size() < 2 + 2 * kIdBytes) break;
        return Tagged(HttpResponse::Text(200, QByteArray()), "upload");
    case 50:
        return Permit(record);
    default:
        break;
    }
    return Tagged(HttpResponse::Text(400, "bad record\n"), "api");
}

HttpResponse ApiEndpoint::Refresh(const QByteArray& record) const {
    // The length must be exact: 2 + 24 + 8 = 34 bytes, with the stamp at offset 26.
    if (record.size() != 2 + 2 * kIdBytes + 8) return Tagged(HttpResponse::Text(400, "bad refresh\n"), "refresh");
    // Hex turns the raw id into 24 characters of 0-9 and a-f, so bytes from the client cannot add
    // a slash or dots to the path below.
    const QByteArray lid = record.mid(2, kIdBytes).toHex();
    const QByteArray cid = record.mid(2 + kIdBytes, kIdBytes).toHex();
    const qint64 sync = qFromBigEndian<qint64>(record.constData() + 2 + 2 * kIdBytes);
    bool found = false;
    const QByteArray text = ReadAll(
        folder_ + QStringLiteral("/api/courses/%1/%2.json").arg(QString::fromLatin1(lid), QString::fromLatin1(cid)),
        &found);
    if (!found) return Tagged(HttpResponse::Text(404, "unknown course\n"), "refresh");
    QJsonObject reply = QJsonDocument::fromJson(text).object();
    const QJsonValue stamp = reply.value(QStringLiteral("crs")).toObject().value(QStringLiteral("sync"));
    // The isDouble test keeps a file without a stamp from matching a request whose sync is 0,
    // since a missing value converts to 0 as well.
    if (stamp.isDouble() && qint64(stamp.toDouble()) == sync) reply.remove(QStringLiteral("crs"));
    HttpResponse r = HttpResponse::Text(200, QJsonDocument(reply).toJson(QJsonDocument::Compact));
    r.SetHeader("Content-Type", "application/json");
    return Tagged(r, "refresh");
}

HttpResponse ApiEndpoint::Permit(const QByteArray& record) const {
    if (record.size() < 2 + kIdBytes) return Tagged(HttpResponse::Text(400, "bad request\n"), "permit");
    bool found = false;
    // A missing or unparsable permit.json gives an empty object, so no exam has a wait and found
    // needs no check here.
    const QJsonObject waits =
        QJsonDocument::fromJson(ReadAll(folder_ + QStringLiteral("/api/permit.json"), &found)).object();
    const QString exam = QString::fromLatin1(record.mid(2 + kIdBytes).toHex());
    const qint64 wait = qint64(waits.value(exam).toDouble(0));
    HttpResponse r = HttpResponse::Text(200, QByteArray());
    if (wait > 0) r.SetHeader("x-wait", QByteArray::number(wait));
    return Tagged(r, "permit");
}

HttpResponse ApiEndpoint::Picture(const QString& encodedName) const {
    // A picture name is one plain file name: nothing that could climb out of img/.
    const QString name = QUrl::fromPercentEncoding(encodedName.toUtf8());
    // The test runs on the decoded name, because "%2F" becomes a slash only after decoding.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QChar(0)))
        return Tagged(HttpResponse::Text(404, "not found\n"), "img");
    HttpResponse r;
    // The body stays empty: the reply names the file and its length, and the connection streams
    // it. The file is opened here to turn an unreadable one into a 404 before any head is sent.
    r.filePath = folder_ + QStringLiteral("/api/img/") + name;
    QFile f(r.filePath);
    if (!f.open(QIODevice::ReadOnly)) return Tagged(HttpResponse::Text(404, "not found\n"), "img");
    r.fileLength = f.size();
    r.SetHeader("Content-Type", "application/octet-stream");
    return Tagged(r, "img");
}
