#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QNetworkProxy>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>
#include <memory>

// Test harness for the local content server (tools/vxserver, usage in docs/vxserver.md).
//
//   VxServerProcess server;                       // starts it; QVERIFY2(server.IsRunning(), ...)
//   server.PutMedia(lid, token, cid, "0aff.vexa", bytes);
//   server.AddRule(VxFault::Status("dl4", 302));  // scripted faults, first matching rule is spent
//   ... real QNetworkAccessManager requests to http(s)://dlN.<DownloadDomain()>/... ...
//   QCOMPARE(server.Log(QStringLiteral("dl")).size(), 3);
//
// While it lives, the current process reaches the served names through it: the application proxy
// (and the http_proxy/https_proxy variables, for code that asks for the system proxy) point at
// the server, and its CA is added to the default TLS configuration. The destructor stops the server
// and restores all three. One instance at a time per process. Every wait is bounded.
// Binary: $VX_BINARY_DIR/tools/vxserver/vxserver. Methods are for the thread that made the object.

// One scripted fault rule (see tools/vxserver/RuleBook.h). Empty/zero fields do not constrain or change.
struct VxFault {
    QString target;                  // "dl", "refresh", "upload", "permit", "update", "img", "api"
    QString host;                    // "dl4", "api", or a whole host name
    QString scheme;                  // "http" or "https"
    QString match;                   // substring of path + "?" + query
    int status = 0;                  // replaces the server's own status (300 + N: "use host N")
    QString fault;                   // "close" (after `after` body bytes), "stall", "nolength", "drop"
    qint64 after = 0;                // body bytes sent before close/stall/nolength
    qint64 rate = 0;                 // body bytes per second
    int delayMs = 0;                 // silence before the status line
    int stallMs = 0;                 // a stall closes after this long; 0 = never
    int times = -1;                  // uses; -1 = every matching request
    QMap<QString, QString> headers;  // extra reply headers
    bool replaceBody = false;
    QByteArray body;
    qint64 offset = -1;     // a file reply's body starts at this byte, status 200 (0: the offset is ignored)
    qint64 rangeFrom = -1;  // the same as a 206 whose Content-Range names this byte
    bool plain = false;     // a file reply from the asked offset as a 200 without Content-Range

    QJsonObject ToJson() const;
    static VxFault Status(const QString& host, int status, int times = -1);
    static VxFault Fault(const QString& host, const QString& fault, qint64 after, int times = -1);
    // Media downloads from any host whose body starts at `offset` whatever was asked: a plain 200,
    // or a 206 naming that offset when `ranged`.
    static VxFault Placed(qint64 offset, bool ranged, int times = -1);
    // Every media download from any host: sent at a given rate, or stalled after the status line.
    static VxFault SlowDownloads(qint64 bytesPerSecond);
    static VxFault StalledDownloads();
};

// One line of the request log.
struct VxLogEntry {
    int seq = -1;
    qint64 ms = 0;  // since the server started
    QString method, scheme, host, path, query, target, fault, contentType;
    QString range;        // the request's Range header, empty when none
    int hostNumber = -1;  // N of dlN, -1 for other names
    int status = 0;
    int rule = -1;      // index of the rule spent on it, -1 = none
    qint64 length = 0;  // announced body length

    QString Query(const QString& key) const;  // a query value, empty when absent
    static VxLogEntry FromJson(const QJsonObject& o);
};

// One record POSTed to the API endpoint (refresh, upload, request).
struct VxRecord {
    int type = -1;    // first byte: 11, 50, 110, 111
    QByteArray body;  // the whole record
    int status = 0;
    QString target;
};

class VxServerProcess {
public:
    VxServerProcess();                                // a fresh temporary server folder
    explicit VxServerProcess(const QString& folder);  // a given one (kept afterwards)
    ~VxServerProcess();
    VxServerProcess(const VxServerProcess&) = delete;
    VxServerProcess& operator=(const VxServerProcess&) = delete;

    bool IsRunning() const;
    QString ErrorString() const { return error_; }
    quint16 Port() const { return port_; }
    QString Folder() const { return folder_; }
    QNetworkProxy Proxy() const;
    QSslCertificate CaCertificate() const { return ca_; }
    static QString ApiHost();  // the build profile's names
    static QString DownloadDomain();

    // Server folder content. Identifiers are raw bytes, written in lowercase hex.
    QString PutMedia(const QByteArray& lid, const QString& token, const QByteArray& cid, const QString& fileName,
                     const QByteArray& data);  // returns the path under dl/
    // The resource path of a download: "/" lid "/" token "/" cid "/" fileName.
    static QString MediaPath(const QByteArray& lid, const QString& token, const QByteArray& cid,
                             const QString& fileName);
    void PutCourse(const QByteArray& lid, const QByteArray& cid, const QJsonObject& reply);
    void PutUpdate(const QByteArray& text);  // the "R-L" reply
    void PutPicture(const QString& name, const QByteArray& data);
    void SetPermitWait(const QByteArray& examId, qint64 seconds);

    // Faults and logs, through the control endpoint. False when the server did not answer.
    bool SetRules(const QList<VxFault>& rules);
    bool AddRule(const VxFault& rule);
    bool ClearRules() { return SetRules({}); }
    bool Reset();                                              // no rules, empty request log and records
    QList<VxLogEntry> Log(const QString& target = QString());  // oldest first; CONNECTs have target "connect"
    QList<VxRecord> Records();

    // Stops the server (the destructor does it too); the proxy and TLS settings stay until destruction,
    // so requests meanwhile fail as with a server that is down.
    void Stop();
    // Starts it again on the same folder (same CA, same content, a new port the proxy now names);
    // rules, request log and records start empty.
    bool Restart();

private:
    void Launch(const QString& folder);
    bool Control(const QByteArray& method, const QByteArray& path, const QByteArray& body, QByteArray* reply);
    void WriteFile(const QString& relative, const QByteArray& data);

    std::unique_ptr<QTemporaryDir> temp_;
    QString folder_;
    QProcess process_;
    quint16 port_ = 0;
    QString error_;
    QSslCertificate ca_;
    QNetworkProxy previousProxy_;
    QSslConfiguration previousTls_;
    QByteArray previousHttpProxy_, previousHttpsProxy_, previousNoProxy_;
    bool applied_ = false;
};
