/*
 * Runs a local vxserver process, points this process's HTTP traffic at it, and steers it by
 * writing files into its folder and sending requests to its control paths. Launch waits for the
 * printed port and loads the CA certificate, and only then changes the application proxy, the TLS
 * defaults and the proxy variables; the destructor stops the server and puts the saved values
 * back. Fault rules go out as JSON, and log entries and records come back the same way. After a
 * failed launch IsRunning() is false and ErrorString() has the reason.
 */
#include "VxServerProcess.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QUrlQuery>

#include "core/BuildProfile.h"

namespace {
constexpr int kStartMs = 30000;  // includes making the CA on first start
constexpr int kControlMs = 10000;

// A null value stands for a variable that was not set, an empty one for a variable set to nothing.
// GetEnv makes the same distinction, so restoring does not turn an unset variable into an empty
// one.
void SetEnv(const char* name, const QByteArray& value) {
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
}

QByteArray GetEnv(const char* name) {
    return qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray();
}
}  // namespace

// Fields at their defaults are left out, except `times`, which is sent even as -1. `offset` and
// `rangeFrom` are tested against -1 rather than 0, because byte 0 is a real position, and `body`
// has its own flag because an empty replacement body is valid.
QJsonObject VxFault::ToJson() const {
    QJsonObject o;
    auto text = [&o](const char* key, const QString& v) {
        if (!v.isEmpty()) o.insert(QLatin1String(key), v);
    };
    auto number = [&o](const char* key, qint64 v) {
        if (v != 0) o.insert(QLatin1String(key), double(v));
    };
    text("target", target);
    text("host", host);
    text("scheme", scheme);
    text("match", match);
    text("fault", fault);
    number("status", status);
    number("after", after);
    number("rate", rate);
    number("delayMs", delayMs);
    number("stallMs", stallMs);
    o.insert(QStringLiteral("times"), times);
    if (!headers.isEmpty()) {
        QJsonObject h;
        for (auto it = headers.begin(); it != headers.end(); ++it) h.insert(it.key(), it.value());
        o.insert(QStringLiteral("headers"), h);
    }
    if (replaceBody) o.insert(QStringLiteral("body"), QString::fromUtf8(body));
    if (offset >= 0) o.insert(QStringLiteral("offset"), double(offset));
    if (rangeFrom >= 0) o.insert(QStringLiteral("rangeFrom"), double(rangeFrom));
    if (plain) o.insert(QStringLiteral("plain"), true);
    return o;
}

VxFault VxFault::Status(const QString& host, int status, int times) {
    VxFault f;
    f.host = host;
    f.status = status;
    f.times = times;
    return f;
}

VxFault VxFault::Fault(const QString& host, const QString& fault, qint64 after, int times) {
    VxFault f;
    f.host = host;
    f.fault = fault;
    f.after = after;
    f.times = times;
    return f;
}

// Sets just one of the two positions; the other stays -1 and is left out of the JSON. Placed(1000,
// true) sends "rangeFrom" 1000 and no "offset".
VxFault VxFault::Placed(qint64 offset, bool ranged, int times) {
    VxFault f;
    f.target = QStringLiteral("dl");
    (ranged ? f.rangeFrom : f.offset) = offset;
    f.times = times;
    return f;
}

VxFault VxFault::SlowDownloads(qint64 bytesPerSecond) {
    VxFault f;
    f.target = QStringLiteral("dl");
    f.rate = bytesPerSecond;
    return f;
}

// `after` and `stallMs` keep their zeros, so no body bytes are sent and the stall has no end of
// its own: the client has to give up first.
VxFault VxFault::StalledDownloads() {
    VxFault f;
    f.target = QStringLiteral("dl");
    f.fault = QStringLiteral("stall");
    return f;
}

QString VxLogEntry::Query(const QString& key) const {
    return QUrlQuery(query).queryItemValue(key);
}

// Absent numbers become -1 where 0 is a real value, as for an index. `ms` and `length` are read as
// doubles because toInt() falls back to its default for values beyond the int range.
VxLogEntry VxLogEntry::FromJson(const QJsonObject& o) {
    VxLogEntry e;
    e.seq = o.value(QStringLiteral("seq")).toInt(-1);
    e.ms = qint64(o.value(QStringLiteral("ms")).toDouble());
    e.method = o.value(QStringLiteral("method")).toString();
    e.scheme = o.value(QStringLiteral("scheme")).toString();
    e.host = o.value(QStringLiteral("host")).toString();
    e.path = o.value(QStringLiteral("path")).toString();
    e.query = o.value(QStringLiteral("query")).toString();
    e.target = o.value(QStringLiteral("target")).toString();
    e.fault = o.value(QStringLiteral("fault")).toString();
    e.contentType = o.value(QStringLiteral("contentType")).toString();
    e.range = o.value(QStringLiteral("range")).toString();
    e.hostNumber = o.value(QStringLiteral("hostNumber")).toInt(-1);
    e.status = o.value(QStringLiteral("status")).toInt();
    e.rule = o.value(QStringLiteral("rule")).toInt(-1);
    e.length = qint64(o.value(QStringLiteral("length")).toDouble());
    return e;
}

VxServerProcess::VxServerProcess() : temp_(new QTemporaryDir) {
    if (!temp_->isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    Launch(temp_->path());
}

VxServerProcess::VxServerProcess(const QString& folder) {
    Launch(folder);
}

// The server is stopped before the members go, so a temporary folder is removed only after the
// process using it. `applied_` is false if no launch ever succeeded, and then there is nothing to
// restore.
VxServerProcess::~VxServerProcess() {
    Stop();
    if (applied_) {
        QNetworkProxy::setApplicationProxy(previousProxy_);
        QSslConfiguration::setDefaultConfiguration(previousTls_);
        SetEnv("http_proxy", previousHttpProxy_);
        SetEnv("https_proxy", previousHttpsProxy_);
        SetEnv("no_proxy", previousNoProxy_);
    }
}

bool VxServerProcess::Restart() {
    Stop();
    // Launch reads the output only while `port_` is 0, so an old port left here would be kept for
    // the new process.
    port_ = 0;
    error_.clear();
    Launch(folder_);
    return IsRunning();
}

void VxServerProcess::Launch(const QString& folder) {
    folder_ = QDir(folder).absolutePath();
    const QString binary = qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tools/vxserver/vxserver");
    if (!QFileInfo(binary).isExecutable()) {
        error_ = QStringLiteral("no server binary at %1 (is VX_BINARY_DIR set?)").arg(binary);
        return;
    }
    // Standard output carries the port line; standard error is kept apart for the failure message.
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    // Port 0 lets the system choose a free port, which the server then prints.
    process_.start(binary, {QStringLiteral("--folder"), folder_, QStringLiteral("--port"), QStringLiteral("0")});
    if (!process_.waitForStarted(kStartMs)) {
        error_ = QStringLiteral("vxserver did not start: %1").arg(process_.errorString());
        return;
    }
    static const QRegularExpression listening(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QByteArray out;
    const QDeadlineTimer deadline(kStartMs);
    // Ends when the port is known, the time is up or the process has exited, so a server that dies
    // early does not cost the full wait.
    while (port_ == 0 && !deadline.hasExpired() && process_.state() == QProcess::Running) {
        if (!process_.canReadLine()) process_.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        while (process_.canReadLine()) {
            const auto m = listening.match(QString::fromUtf8(process_.readLine()));
            if (m.hasMatch()) port_ = quint16(m.captured(1).toUInt());
        }
    }
    if (port_ == 0) {
        error_ = QStringLiteral("vxserver did not report its port: %1")
                     .arg(QString::fromLocal8Bit(process_.readAllStandardError()));
        Stop();
        return;
    }
    // Read after the port line, since on a first start the server still has to make its CA.
    QFile caFile(folder_ + QStringLiteral("/tls/ca.crt"));
    if (caFile.open(QIODevice::ReadOnly)) ca_ = QSslCertificate(caFile.readAll(), QSsl::Pem);
    if (ca_.isNull()) {
        error_ = QStringLiteral("no CA certificate in %1").arg(caFile.fileName());
        Stop();
        return;
    }

    // Saved on the first successful launch only. On a restart the current values are the ones set
    // here, and saving them would make the destructor restore a proxy to a stopped server.
    if (!applied_) {
        previousProxy_ = QNetworkProxy::applicationProxy();
        previousTls_ = QSslConfiguration::defaultConfiguration();
        previousHttpProxy_ = GetEnv("http_proxy");
        previousHttpsProxy_ = GetEnv("https_proxy");
        previousNoProxy_ = GetEnv("no_proxy");
        applied_ = true;
        QSslConfiguration tls = previousTls_;
        tls.addCaCertificate(ca_);
        QSslConfiguration::setDefaultConfiguration(tls);
    }
    QNetworkProxy::setApplicationProxy(Proxy());
    const QByteArray proxyUrl = "http://127.0.0.1:" + QByteArray::number(port_);
    qputenv("http_proxy", proxyUrl);
    qputenv("https_proxy", proxyUrl);
    qputenv("no_proxy", "127.0.0.1,localhost,::1");
}

// Both tests count: `port_` is 0 until the server reports it, and it keeps its old value after
// Stop().
bool VxServerProcess::IsRunning() const {
    return port_ != 0 && process_.state() == QProcess::Running;
}

QNetworkProxy VxServerProcess::Proxy() const {
    return QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port_);
}

QString VxServerProcess::ApiHost() {
    return QString::fromLatin1(kBuild.apiHost);
}

QString VxServerProcess::DownloadDomain() {
    return QString::fromLatin1(kBuild.downloadDomain);
}

// Asks politely, then kills after five seconds. `port_` stays, so the application proxy goes on
// naming a port where this server no longer listens.
void VxServerProcess::Stop() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

// Makes missing folders and replaces an existing file, so putting the same item again overwrites
// it.
void VxServerProcess::WriteFile(const QString& relative, const QByteArray& data) {
    const QString path = folder_ + QLatin1Char('/') + relative;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data);
}

// Lid 01 02, token "t", cid 0a ff and file "0aff.vexa" give "/0102/t/0aff/0aff.vexa". The four
// values are filled in by one arg() call, so a "%1" inside a token stays as it is.
QString VxServerProcess::MediaPath(const QByteArray& lid, const QString& token, const QByteArray& cid,
                                   const QString& fileName) {
    return QStringLiteral("/%1/%2/%3/%4")
        .arg(QString::fromLatin1(lid.toHex()), token, QString::fromLatin1(cid.toHex()), fileName);
}

// MediaPath starts with a slash, hence the bare "dl" in front. The result is the absolute path of
// the written file.
QString VxServerProcess::PutMedia(const QByteArray& lid, const QString& token, const QByteArray& cid,
                                  const QString& fileName, const QByteArray& data) {
    const QString relative = QStringLiteral("dl") + MediaPath(lid, token, cid, fileName);
    WriteFile(relative, data);
    return folder_ + QLatin1Char('/') + relative;
}

void VxServerProcess::PutCourse(const QByteArray& lid, const QByteArray& cid, const QJsonObject& reply) {
    WriteFile(QStringLiteral("api/courses/%1/%2.json")
                  .arg(QString::fromLatin1(lid.toHex()), QString::fromLatin1(cid.toHex())),
              QJsonDocument(reply).toJson());
}

void VxServerProcess::PutUpdate(const QByteArray& text) {
    WriteFile(QStringLiteral("api/player.txt"), text);
}

void VxServerProcess::PutPicture(const QString& name, const QByteArray& data) {
    WriteFile(QStringLiteral("api/img/") + name, data);
}

// Reads the file, changes one entry and writes it back, so waits set for other exams stay. A
// missing or unreadable file starts an empty object, and the same exam id replaces its earlier
// wait.
void VxServerProcess::SetPermitWait(const QByteArray& examId, qint64 seconds) {
    QFile f(folder_ + QStringLiteral("/api/permit.json"));
    QJsonObject waits = f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).object() : QJsonObject();
    f.close();
    waits.insert(QString::fromLatin1(examId.toHex()), double(seconds));
    WriteFile(QStringLiteral("api/permit.json"), QJsonDocument(waits).toJson());
}

bool VxServerProcess::Control(const QByteArray& method, const QByteArray& path, const QByteArray& body,
                              QByteArray* reply) {
    if (!IsRunning()) return false;
    // A blocking socket: no event loop runs here, so a test's own signals are not delivered early.
    QTcpSocket socket;
    // The application proxy is this same server, so the control request has to bypass it.
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(QStringLiteral("127.0.0.1"), port_);
    if (!socket.waitForConnected(kControlMs)) return false;
    socket.write(method + ' ' + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nContent-Length: " +
                 QByteArray::number(body.size()) + "\r\n\r\n" + body);
    QByteArray all;
    const QDeadlineTimer deadline(kControlMs);
    // The request asks for "Connection: close", so the end of the reply is the server closing the
    // connection and no length has to be parsed.
    while (socket.state() == QAbstractSocket::ConnectedState && !deadline.hasExpired()) {
        socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        all += socket.readAll();
    }
    // Picks up bytes that arrived together with the disconnect, after which the loop no longer
    // runs.
    all += socket.readAll();
    const int end = all.indexOf("\r\n\r\n");
    if (!all.startsWith("HTTP/1.1 200") || end < 0) return false;
    if (reply) *reply = all.mid(end + 4);
    return true;
}

// Sends the whole list in order, and order matters because the first matching rule is used. An
// empty list goes out as "[]", which is how ClearRules works.
bool VxServerProcess::SetRules(const QList<VxFault>& rules) {
    QJsonArray a;
    for (const auto& r : rules) a.append(r.ToJson());
    return Control("POST", "/control/rules", QJsonDocument(a).toJson(QJsonDocument::Compact), nullptr);
}

bool VxServerProcess::AddRule(const VxFault& rule) {
    return Control("POST", "/control/rules/append", QJsonDocument(QJsonArray{rule.ToJson()}).toJson(), nullptr);
}

bool VxServerProcess::Reset() {
    return Control("POST", "/control/reset", QByteArray(), nullptr);
}

// The filter runs here on the full log, so `seq` values in the result may have gaps. An empty list
// can also mean that the server did not answer.
QList<VxLogEntry> VxServerProcess::Log(const QString& target) {
    QByteArray reply;
    QList<VxLogEntry> out;
    if (!Control("GET", "/control/log", QByteArray(), &reply)) return out;
    for (const auto& v : QJsonDocument::fromJson(reply).array()) {
        VxLogEntry e = VxLogEntry::FromJson(v.toObject());
        if (target.isEmpty() || e.target == target) out.append(e);
    }
    return out;
}

// Record bodies are binary and travel as hex text inside the JSON; they are turned back into raw
// bytes here.
QList<VxRecord> VxServerProcess::Records() {
    QByteArray reply;
    QList<VxRecord> out;
    if (!Control("GET", "/control/records", QByteArray(), &reply)) return out;
    for (const auto& v : QJsonDocument::fromJson(reply).array()) {
        const QJsonObject o = v.toObject();
        out.append({o.value(QStringLiteral("type")).toInt(-1),
                    QByteArray::fromHex(o.value(QStringLiteral("hex")).toString().toLatin1()),
                    o.value(QStringLiteral("status")).toInt(), o.value(QStringLiteral("target")).toString()});
    }
    return out;
}
