#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <functional>

class QNetworkAccessManager;
class QNetworkReply;
struct CourseRecord;

// Every exchange with the API endpoint: the update check, the uploads queue, course refreshes,
// course pictures and the exam panel's requests. Records that must reach the server live in the
// `uploads` table until the server has taken them (at least once). GUI thread only; several
// replies may be in flight, each handled on its own.
class ServerSync : public QObject {
    Q_OBJECT
public:
    // The outcome of a course refresh, as the opening continues with it.
    struct Refresh {
        int status = 0;          // HTTP status, 0 when none arrived
        int transportError = 0;  // QNetworkReply::NetworkError of a failed exchange, 0 otherwise
        bool replaced = false;   // the reply carried new course documents ("crs")
        QJsonObject info;        // the course information to use (new or stored)
        QJsonArray data;         // the content array to use (new or stored)
        bool hasUser = false;    // the reply carried the package's user document; else the stored one stays
        QByteArray user;         // that document (compact JSON)
    };

    static constexpr qint64 kLargestPicture = 32 * 1048576;  // a picture reply beyond this is refused

    explicit ServerSync(QObject* parent = nullptr);

    QNetworkAccessManager* Network() const { return network_; }

    void CheckForUpdate();
    void SendPendingUploads();
    // Queues a record for the open course; queueOnly keeps it for the next start (the program quits).
    void PostUpload(const QByteArray& lid, const QByteArray& cid, int kind, const QByteArray& body, bool queueOnly);
    void RefreshCourse(const CourseRecord& row, std::function<void(const Refresh&)> done);
    // callback(transport error, the reply's "x-wait" in seconds or 0)
    void ApiPost(const QByteArray& lid, const QByteArray& body, std::function<void(int, qint64)> callback);
    // Makes sure folder/data/name exists, then calls done. Unsafe names are never fetched, and a reply
    // longer than kLargestPicture is not kept.
    void FetchImage(const QString& storageFolder, const QString& name, std::function<void()> done);

signals:
    void UpdateNotice(int kind);  // 1: a newer build exists; 550: this build is no longer accepted
    void UploadSent(qint64 id);   // the server took the record and its row is gone

private:
    QNetworkReply* Post(const QByteArray& record);
    void Send(qint64 id, const QByteArray& record);
    static Refresh Apply(const CourseRecord& row, QNetworkReply* reply);

    QNetworkAccessManager* network_;
};
