#pragma once
#include <QByteArray>
#include <QNetworkProxy>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Debian's nginx serving the download hosts from a static folder, started by the test itself with
// deploy/nginx/vx-nginx on 127.0.0.1 (its own prefix and generated configuration, no system service):
//
//   NginxHosts hosts;                                   // QVERIFY2(hosts.IsRunning(), ...)
//   hosts.PutMedia(lid, token, cid, "0aff.vexa", bytes);
//   ... requests to http://dlN.<download domain>/... through the application proxy ...
//   hosts.Log();                                        // what nginx answered
//
// While it lives, the application proxy points at nginx, which takes the absolute-URI requests of a
// proxy client and serves them itself; the destructor stops nginx and restores the proxy. The script
// also stops nginx by itself after ten minutes, should the test die. `ranges` false makes every
// host ignore the resume offset (200 with the whole file), as a static host without Range support.
// Every wait is bounded. Methods are for the thread that made the object.
class NginxHosts {
public:
    struct Entry {
        QString host;
        int hostNumber = -1;  // N of dlN
        QString uri;          // path + "?" + query
        QString range;        // the Range header, empty when none was sent
        int status = 0;
        qint64 sent = 0;  // body bytes sent
    };

    // noLength: "chunked" or "close" sends every file without a length (and so whole, as a 200).
    explicit NginxHosts(bool ranges = true, const QString& noLength = QString());
    ~NginxHosts();
    NginxHosts(const NginxHosts&) = delete;
    NginxHosts& operator=(const NginxHosts&) = delete;

    bool IsRunning() const;
    QString ErrorString() const { return error_; }
    quint16 Port() const { return port_; }
    QString Root() const { return dir_.filePath(QStringLiteral("root")); }

    // Files under the root, laid out like the content server's dl/ folder; returns the path.
    QString PutMedia(const QByteArray& lid, const QString& token, const QByteArray& cid, const QString& fileName,
                     const QByteArray& data);
    // The access log, oldest first (written as each request ends).
    QList<Entry> Log() const;
    void ClearLog();

private:
    QByteArray Start(const QStringList& args);

    QTemporaryDir dir_;
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
    QNetworkProxy previousProxy_;
    bool applied_ = false;
};
