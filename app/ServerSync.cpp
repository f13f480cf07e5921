#include "app/ServerSync.h"

#include "model/ApiRecords.h"
#include "model/CourseFiles.h"
#include "model/CourseRecord.h"
#include "model/JsonRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSqlQuery>
#include <QVariant>

namespace {
constexpr int kTransferTimeoutMs = 60000;

QNetworkRequest Request(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    return request;
}

int Status(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The server took the exchange: it answered, and not with a refusal.
bool Taken(QNetworkReply* reply) {
    return reply->error() == QNetworkReply::NoError && Status(reply) > 0 && Status(reply) < 300;
}

QByteArray Compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray Compact(const QJsonArray& a) {
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}
}  // namespace

ServerSync::ServerSync(QObject* parent) : QObject(parent), network(new QNetworkAccessManager(this)) {
    network->setAutoDeleteReplies(true);
    network->setTransferTimeout(kTransferTimeoutMs);
}

QNetworkReply* ServerSync::Post(const QByteArray& record) {
    QNetworkRequest request = Request(ApiRecords::ApiUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    return network->post(request, record);
}

void ServerSync::CheckForUpdate() {
    QNetworkReply* reply = network->get(Request(ApiRecords::UpdateUrl()));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (!Taken(reply)) return;  // any failure is silent
        const int notice = ApiRecords::UpdateNotice(reply->readAll());
        if (notice) emit UpdateNotice(notice);
    });
}

void ServerSync::SendPendingUploads() {
    QSqlQuery q;
    if (!q.exec(QStringLiteral("SELECT * FROM uploads"))) return;
    QList<QPair<qint64, QByteArray>> rows;
    while (q.next()) rows.append({q.value(QStringLiteral("id")).toLongLong(), q.value(QStringLiteral("body")).toByteArray()});
    for (const auto& row : rows) Send(row.first, row.second);
}

void ServerSync::PostUpload(const QByteArray& lid, const QByteArray& cid, int kind, const QByteArray& body,
                            bool queueOnly) {
    const QByteArray record = ApiRecords::Upload(kind, lid, cid, body);
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO uploads (body) VALUES (?)"));
    q.addBindValue(record);
    const qint64 id = q.exec() ? q.lastInsertId().toLongLong() : 0;
    if (!queueOnly) Send(id, record);
}

void ServerSync::Send(qint64 id, const QByteArray& record) {
    QNetworkReply* reply = Post(record);
    connect(reply, &QNetworkReply::finished, this, [this, reply, id] {
        if (!Taken(reply)) return;  // the row stays and goes again at the next start
        QSqlQuery q;
        q.prepare(QStringLiteral("DELETE FROM uploads WHERE id = ?"));
        q.addBindValue(id);
        q.exec();
        emit UploadSent(id);
    });
}

void ServerSync::RefreshCourse(const CourseRecord& row, std::function<void(const Refresh&)> done) {
    QNetworkReply* reply = Post(ApiRecords::Refresh(row.lid, row.cid, row.sync));
    connect(reply, &QNetworkReply::finished, this, [row, reply, done = std::move(done)] { done(Apply(row, reply)); });
}

ServerSync::Refresh ServerSync::Apply(const CourseRecord& row, QNetworkReply* reply) {
    Refresh out;
    out.status = Status(reply);
    out.info = QJsonDocument::fromJson(row.info).object();
    out.data = QJsonDocument::fromJson(row.data).array();
    if (out.status >= 300) return out;
    if (reply->error() != QNetworkReply::NoError) {
        out.transportError = int(reply->error());
        return out;
    }

    const QJsonObject body = QJsonDocument::fromJson(reply->readAll()).object();
    if (body.contains(QStringLiteral("crs"))) {
        // The stamp travels with the documents it belongs to, as "crs"."sync".
        const QJsonObject crs = body.value(QStringLiteral("crs")).toObject();
        out.info = crs.value(QStringLiteral("info")).toObject();
        out.data = crs.value(QStringLiteral("data")).toArray();
        out.replaced = true;
        QSqlQuery q;
        q.prepare(QStringLiteral("UPDATE courses SET info=?, data=?, sync=? WHERE lid = ? AND cid = ?"));
        q.addBindValue(QString::fromUtf8(Compact(out.info)));
        q.addBindValue(Compact(out.data));
        // A stamp that is no 64-bit integer (a fraction, a huge number, text) reads as 0: converting
        // such a number as it is would be undefined.
        q.addBindValue(JsonRead::Int64(crs, QStringLiteral("sync")));
        q.addBindValue(row.lid);
        q.addBindValue(row.cid);
        q.exec();
    }
    const QJsonObject lcn = body.value(QStringLiteral("lcn")).toObject();
    out.user = Compact(lcn.value(QStringLiteral("data")).toObject());
    QSqlQuery q;
    if (lcn.contains(QStringLiteral("info"))) {
        q.prepare(QStringLiteral("UPDATE packages SET user=?, info=? WHERE lid=?"));
        q.addBindValue(out.user);
        q.addBindValue(QString::fromUtf8(Compact(lcn.value(QStringLiteral("info")).toObject())));
    } else {
        q.prepare(QStringLiteral("UPDATE packages SET user=? WHERE lid=?"));
        q.addBindValue(out.user);
    }
    q.addBindValue(row.lid);
    q.exec();
    return out;
}

void ServerSync::ApiPost(const QByteArray& lid, const QByteArray& body, std::function<void(int, qint64)> callback) {
    QNetworkReply* reply = Post(ApiRecords::Request(lid, body));
    connect(reply, &QNetworkReply::finished, this, [reply, callback = std::move(callback)] {
        bool ok = false;
        const qint64 wait = reply->rawHeader(QByteArrayLiteral("x-wait")).trimmed().toLongLong(&ok);
        callback(int(reply->error()), ok ? wait : 0);
    });
}

void ServerSync::FetchImage(const QString& storageFolder, const QString& name, std::function<void()> done) {
    const QString path = CourseFiles::ImagePath(storageFolder, name);
    if (name.isEmpty() || path.isEmpty() || QFileInfo::exists(path)) {
        done();
        return;
    }
    QNetworkReply* reply = network->get(Request(ApiRecords::PictureUrl(name)));
    connect(reply, &QNetworkReply::finished, this, [reply, path, done = std::move(done)] {
        if (Taken(reply)) {
            // Written whole or not at all: a broken transfer never leaves half a picture behind.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(reply->readAll());
                file.commit();
            }
        }
        done();
    });
}
