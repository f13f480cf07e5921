#pragma once
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>

#include "tools/vxserver/ApiEndpoint.h"
#include "tools/vxserver/DownloadHosts.h"
#include "tools/vxserver/Http.h"
#include "tools/vxserver/RuleBook.h"

// What the server does with one request: the reply and how it goes out, or a tunnel to open.
struct Plan {
    HttpResponse response;
    Delivery delivery;
    bool tunnel = false;  // CONNECT accepted: answer 200 and switch the socket to TLS
};

// The listening socket and everything the connections share: the names served, the rule book, the
// request log and the received records. Everything runs on the one event loop of the process, so no
// member needs a lock.
class Server : public QTcpServer {
    Q_OBJECT
public:
    struct Config {
        QString folder;
        QString apiHost;
        QString downloadDomain;
        QList<QSslCertificate> chain;  // server certificate first, then the CA
        QSslKey key;
    };

    explicit Server(Config config, QObject* parent = nullptr);

    const Config& config() const { return config_; }
    RuleBook& rules() { return rules_; }

    bool Serves(const QString& host) const;
    // Decides the reply of a request addressed to a served name, logs it, and spends a rule on it.
    Plan Decide(const HttpRequest& request);
    // The control endpoint "/control/..." on the listening port itself.
    HttpResponse Control(const HttpRequest& request);
    // A CONNECT request: logged, accepted for the served names only.
    Plan Connect(const QString& host, int port);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    void Log(const HttpRequest& request, const HttpResponse& response, const Delivery& delivery, int rule);
    void Record(const HttpRequest& request, const HttpResponse& response);
    void AppendLine(QFile& file, const QJsonObject& entry);

    Config config_;
    DownloadHosts downloads_;
    ApiEndpoint api_;
    RuleBook rules_;
    QJsonArray log_, records_;
    QFile logFile_, recordFile_;
    QElapsedTimer clock_;
};
