/*
 * Sends records and requests to the API address over one network manager and hands the outcome
 * back through signals or callbacks, without blocking the GUI thread. An upload is written to the
 * store first, then posted, and its row goes once the server has answered with success, so a lost
 * reply means the record is sent again. A course refresh starts from the stored documents,
 * replaces what the reply carries and merges in passes the server has yet to learn of. Replies
 * delete themselves after their finished handlers, so nothing may keep a reply pointer beyond
 * that.
 */
#include "app/ServerSync.h"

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

#include "model/ApiRecords.h"
#include "model/CourseFiles.h"
#include "model/CourseRecord.h"
#include "model/PackageInfo.h"
#include "model/PackageState.h"
#include "model/RefreshReply.h"
#include "model/Store.h"
#include "model/WaitHeader.h"

namespace {
// Qt counts this from the last bytes moved, so a slow transfer that keeps moving is not cut.
constexpr int kTransferTimeoutMs = 60000;

QNetworkRequest Request(const QUrl& url) {
    QNetworkRequest request(url);
    request.setTransferTimeout(kTransferTimeoutMs);
    return request;
}

// Without an HTTP answer the attribute is an invalid QVariant, which converts to 0.
int Status(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// The server took the exchange: it answered, and not with a refusal.
bool Taken(QNetworkReply* reply) {
    // A redirect that is not followed ends with NoError, so the upper bound is what turns a 302
    // away.
    return reply->error() == QNetworkReply::NoError && Status(reply) > 0 && Status(reply) < 300;
}

QByteArray Compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

QByteArray Compact(const QJsonArray& a) {
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}
}  // namespace

ServerSync::ServerSync(QObject* parent) : QObject(parent), network_(new QNetworkAccessManager(this)) {
    network_->setAutoDeleteReplies(true);
    network_->setTransferTimeout(kTransferTimeoutMs);
}

QNetworkReply* ServerSync::Post(const QByteArray& record) {
    QNetworkRequest request = Request(ApiRecords::ApiUrl());
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    return network_->post(request, record);
}

void ServerSync::CheckForUpdate() {
    QNetworkReply* reply = network_->get(Request(ApiRecords::UpdateUrl()));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        if (!Taken(reply)) return;  // any failure is silent
        const int notice = ApiRecords::UpdateNotice(reply->readAll());
        if (notice) emit UpdateNotice(notice);
    });
}

void ServerSync::SendPendingUploads() {
    // The posts overlap; rows are deleted in the finished handlers, which run from the event loop
    // after this loop has ended.
    for (const auto& row : Store::PendingUploads()) Send(row.first, row.second);
}

void ServerSync::PostUpload(const QByteArray& lid, const QByteArray& cid, int kind, const QByteArray& body,
                            bool queueOnly) {
    const QByteArray record = ApiRecords::Upload(kind, lid, cid, body);
    const qint64 id = Store::AddUpload(record);
    if (!queueOnly) Send(id, record);
}

void ServerSync::Send(qint64 id, const QByteArray& record) {
    QNetworkReply* reply = Post(record);
    connect(reply, &QNetworkReply::finished, this, [this, reply, id] {
        if (!Taken(reply)) return;  // the row stays and goes again at the next start
        Store::DeleteUpload(id);
        emit UploadSent(id);
    });
}

void ServerSync::RefreshCourse(const CourseRecord& row, std::function<void(const Refresh&)> done) {
    // The handler keeps its own copy of row, since the caller's may be gone when the reply comes.
    // done is called on failure too.
    QNetworkReply* reply = Post(ApiRecords::Refresh(row.lid, row.cid, row.sync));
    connect(reply, &QNetworkReply::finished, this, [row, reply, done = std::move(done)] { done(Apply(row, reply)); });
}

ServerSync::Refresh ServerSync::Apply(const CourseRecord& row, QNetworkReply* reply) {
    Refresh out;
    out.status = Status(reply);
    // Loaded before the checks below, so that a failed refresh still returns documents to go on
    // with.
    out.info = QJsonDocument::fromJson(row.info).object();
    out.data = QJsonDocument::fromJson(row.data).array();
    // Tested before the transport error because Qt reports an HTTP refusal as an error too: a 404
    // leaves here with status 404 and transportError 0.
    if (out.status >= 300) return out;
    if (reply->error() != QNetworkReply::NoError) {
        out.transportError = int(reply->error());
        return out;
    }

    const RefreshReply body = RefreshReply::Parse(reply->readAll());
    if (!body.readable) {
        // An error page, or a reply cut short without a length: it fails like a broken exchange, and
        // nothing stored changes.
        out.transportError = int(QNetworkReply::ProtocolFailure);
        return out;
    }
    if (body.replaced) {
        out.info = body.info;
        out.data = body.data;
        out.replaced = true;
        Store::SetCourseDocuments(row.lid, row.cid, QString::fromUtf8(Compact(out.info)), Compact(out.data), body.sync);
    }
    out.hasUser = body.hasUser;
    out.user = Compact(body.user);
    if (body.hasUser) {
        // A pass whose record the server has not taken yet (no network then, or still on its way) is
        // not in the state it sends: it stays passed here until the record is sent.
        QList<QByteArray> pending;
        for (const auto& [id, record] : Store::PendingUploads()) {
            const QByteArray exam = ApiRecords::ExamOfResult(record, row.lid);
            if (!exam.isEmpty()) pending << exam;
        }
        if (!pending.isEmpty()) {
            QSqlQuery stored;
            PackageState local;
            if (Store::SelectPackageUser(stored, row.lid) && stored.next())
                local = PackageState::Parse(stored.value(0).toByteArray());
            PackageState merged = PackageState::Parse(out.user);
            merged.KeepPassed(local, pending);
            out.user = merged.ToJson();
        }
    }
    const QString info =
        body.hasPackageInfo
            ? QString::fromUtf8(Compact(PackageInfo::KeepingToken(body.packageInfo, Store::PackageInfoJson(row.lid))))
            : QString();
    // A part absent from the reply leaves the stored one alone; when both came, one call stores
    // them together.
    if (body.hasUser && body.hasPackageInfo) Store::SetPackageUserAndInfo(row.lid, out.user, info);
    else if (body.hasUser) Store::SetPackageUser(row.lid, out.user);
    else if (body.hasPackageInfo) Store::SetPackageInfo(row.lid, info);
    return out;
}

void ServerSync::ApiPost(const QByteArray& lid, const QByteArray& body, std::function<void(int, qint64)> callback) {
    QNetworkReply* reply = Post(ApiRecords::Request(lid, body));
    connect(reply, &QNetworkReply::finished, this, [reply, callback = std::move(callback)] {
        // The first value is Qt's error code, not the HTTP status: a 404 arrives as 203, success
        // as 0.
        callback(int(reply->error()), WaitHeader::Seconds(reply->rawHeader(QByteArrayLiteral("x-wait"))));
    });
}

void ServerSync::FetchImage(const QString& storageFolder, const QString& name, std::function<void()> done) {
    const QString path = CourseFiles::ImagePath(storageFolder, name);
    // Here done runs before FetchImage returns; otherwise it runs later from the event loop, so
    // callers must cope with both.
    if (name.isEmpty() || path.isEmpty() || QFileInfo::exists(path)) {
        done();
        return;
    }
    QNetworkReply* reply = network_->get(Request(ApiRecords::PictureUrl(name)));
    // A reply is held whole until it is written: one far beyond any picture is dropped as it grows,
    // whatever length it announces or leaves out.
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // total is -1 while the length is unknown, so received is tested too. Exactly 33554432
        // bytes still pass. abort() makes the reply finish with an error, so the handler below
        // skips the file and still calls done.
        if (received > kLargestPicture || total > kLargestPicture) reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [reply, path, done = std::move(done)] {
        if (Taken(reply)) {
            // Written whole or not at all: a broken transfer never leaves half a picture behind.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QSaveFile file(path);
            if (file.open(QIODevice::WriteOnly)) {
                file.write(reply->readAll());
                // QSaveFile writes to a temporary file and renames it here; leaving without
                // commit() discards it.
                file.commit();
            }
        }
        done();
    });
}
