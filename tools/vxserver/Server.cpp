/*
 * Accepts connections and decides what each request gets. Decide takes an answer from the download
 * hosts or the API endpoint, lets the rule book alter it, then logs the result and, for a POST to
 * a served name, records its body. Connect and Control stand apart from that path: neither spends
 * a rule, and control requests are not logged. The log and the records are kept twice, in memory
 * for Control to return and as lines in files under the folder.
 */
#include "tools/vxserver/Server.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSslSocket>

#include "tools/vxserver/Connection.h"

// config_ is declared before downloads_ and api_, so it is already filled when they take the
// folder from it; the parameter itself has been moved from by then. The files are opened for
// appending and keep the lines of earlier runs, while "seq" and "ms" start again from zero.
Server::Server(Config config, QObject* parent)
    : QTcpServer(parent), config_(std::move(config)), downloads_(config_.folder), api_(config_.folder) {
    QDir().mkpath(config_.folder + QStringLiteral("/log"));
    logFile_.setFileName(config_.folder + QStringLiteral("/log/requests.jsonl"));
    logFile_.open(QIODevice::WriteOnly | QIODevice::Append);
    recordFile_.setFileName(config_.folder + QStringLiteral("/log/records.jsonl"));
    recordFile_.open(QIODevice::WriteOnly | QIODevice::Append);
    clock_.start();
}

void Server::incomingConnection(qintptr descriptor) {
    // A TLS-capable socket from the start: it speaks plain HTTP until a CONNECT turns it into a tunnel.
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    // Chain and key are set up front, so the socket has them ready if it later takes the server's
    // side of a TLS handshake.
    socket->setLocalCertificateChain(config_.chain);
    socket->setPrivateKey(config_.key);
    new Connection(this, socket);
}

// The API name is compared exactly, so the host must come in lower case, as main makes the
// configured name.
bool Server::Serves(const QString& host) const {
    return host == config_.apiHost || DownloadHosts::HostNumber(host, config_.downloadDomain) >= 0;
}

Plan Server::Connect(const QString& host, int port) {
    Plan plan;
    HttpRequest request;
    request.method = "CONNECT";
    request.scheme = QStringLiteral("http");
    request.host = host;
    request.proxied = true;
    // Without a certificate chain no tunnel could be completed, so even a served name is refused
    // with 502, as is a port other than 443.
    const bool ok = Serves(host) && port == 443 && !config_.chain.isEmpty();
    plan.response = HttpResponse::Text(ok ? 200 : 502, ok ? QByteArray() : QByteArray("not served\n"));
    plan.response.target = QStringLiteral("connect");
    plan.response.hostNumber = DownloadHosts::HostNumber(host, config_.downloadDomain);
    plan.tunnel = ok;
    // No rule is tried on a CONNECT, hence the -1; scripted faults apply to requests that go
    // through Decide.
    Log(request, plan.response, plan.delivery, -1);
    return plan;
}

Plan Server::Decide(const HttpRequest& request) {
    Plan plan;
    const int host = DownloadHosts::HostNumber(request.host, config_.downloadDomain);
    if (host >= 0) plan.response = downloads_.Answer(request, host);
    else if (request.host == config_.apiHost) plan.response = api_.Answer(request);
    else {
        // Nothing is ever forwarded: this proxy only knows its own names.
        plan.response = HttpResponse::Text(502, "not served\n");
        plan.response.target = QStringLiteral("none");
    }
    // Must come after the target is set, since rules match on it, and before Log and Record, so
    // that both show the status as altered by the rule. A POST that a rule turns into a 503 is
    // still recorded, with status 503.
    const int rule = rules_.Apply(request, plan.response, plan.delivery);
    Log(request, plan.response, plan.delivery, rule);
    if (request.method == "POST" && plan.response.target != QLatin1String("none")) Record(request, plan.response);
    return plan;
}

void Server::AppendLine(QFile& file, const QJsonObject& entry) {
    // One write per line, flushed before the reply leaves, so a client that has its reply also finds its line.
    file.write(QJsonDocument(entry).toJson(QJsonDocument::Compact) + '\n');
    file.flush();
}

void Server::Log(const HttpRequest& request, const HttpResponse& response, const Delivery& delivery, int rule) {
    QJsonObject e;
    // The entry's index in log_, which starts again at 0 after a reset; "ms" goes on counting from
    // the start of the server.
    e.insert(QStringLiteral("seq"), log_.size());
    e.insert(QStringLiteral("ms"), double(clock_.elapsed()));
    e.insert(QStringLiteral("method"), QString::fromLatin1(request.method));
    e.insert(QStringLiteral("scheme"), request.scheme);
    e.insert(QStringLiteral("host"), request.host);
    e.insert(QStringLiteral("hostNumber"), response.hostNumber);
    e.insert(QStringLiteral("path"), request.path);
    e.insert(QStringLiteral("query"), request.query);
    e.insert(QStringLiteral("status"), response.status);
    e.insert(QStringLiteral("target"), response.target);
    e.insert(QStringLiteral("fault"), delivery.fault);
    e.insert(QStringLiteral("rule"), rule);
    // The full length of the body, even when the fault is a "close" that cuts it off earlier.
    e.insert(QStringLiteral("length"), double(response.BodyLength()));
    e.insert(QStringLiteral("contentType"), QString::fromLatin1(request.Header("content-type")));
    e.insert(QStringLiteral("range"), QString::fromLatin1(request.Header("range")));
    log_.append(e);
    AppendLine(logFile_, e);
}

void Server::Record(const HttpRequest& request, const HttpResponse& response) {
    QJsonObject e;
    e.insert(QStringLiteral("seq"), records_.size());
    // Plain char may be signed: through unsigned char a first byte of 0xF0 is written as 240, not
    // -16. That leaves -1 free to mean an empty body.
    e.insert(QStringLiteral("type"), request.body.isEmpty() ? -1 : int(static_cast<unsigned char>(request.body.at(0))));
    e.insert(QStringLiteral("hex"), QString::fromLatin1(request.body.toHex()));
    e.insert(QStringLiteral("status"), response.status);
    e.insert(QStringLiteral("target"), response.target);
    records_.append(e);
    AppendLine(recordFile_, e);
}

HttpResponse Server::Control(const HttpRequest& request) {
    auto json = [](const QJsonArray& a) {
        HttpResponse r = HttpResponse::Text(200, QJsonDocument(a).toJson(QJsonDocument::Compact));
        r.SetHeader("Content-Type", "application/json");
        return r;
    };
    // sizeof counts the closing zero, so 10 - 1 = 9 characters are dropped and "/control/log"
    // leaves "log". The path must already begin with "/control/".
    const QString what = request.path.mid(int(sizeof("/control/")) - 1);
    if (request.method == "GET") {
        if (what == QLatin1String("log")) return json(log_);
        if (what == QLatin1String("records")) return json(records_);
        if (what == QLatin1String("rules")) return json(rules_.ToJson());
    } else if (request.method == "POST") {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(request.body, &error);
        // Handled before the parse result is looked at, so a reset needs no body. It empties the
        // lists in memory only; the lines in the two files stay.
        if (what == QLatin1String("reset")) {
            rules_.Clear();
            log_ = QJsonArray();
            records_ = QJsonArray();
            return HttpResponse::Text(200, "ok\n");
        }
        if (what == QLatin1String("rules") || what == QLatin1String("rules/append")) {
            // Checked before the rule book is touched, so a bad body leaves the current rules and
            // their remaining uses as they were.
            if (error.error != QJsonParseError::NoError || !doc.isArray())
                return HttpResponse::Text(400, "a JSON array of rules is expected\n");
            if (what == QLatin1String("rules")) rules_.Replace(doc.array());
            else rules_.Append(doc.array());
            return HttpResponse::Text(200, "ok\n");
        }
    }
    return HttpResponse::Text(404, "unknown control request\n");
}
