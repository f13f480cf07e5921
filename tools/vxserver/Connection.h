#pragma once
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QTimer>

#include "tools/vxserver/Http.h"

class QSslSocket;
class Server;
struct Plan;

// One client connection: reads HTTP/1.1 requests (keep-alive, absolute URIs from proxy clients,
// CONNECT tunnels that turn the socket into TLS) and writes each reply, streaming file bodies in
// chunks with the scripted delivery (delay, rate, close, stall). Deletes itself when the socket closes.
// Lives on the server's one thread.
class Connection : public QObject {
    Q_OBJECT
public:
    Connection(Server* server, QSslSocket* socket);

private:
    void OnReadyRead();
    void ParseNext();
    bool ParseHead(const QByteArray& head);
    void Dispatch();
    void Start(const Plan& plan);
    void WriteHead();
    void Pump();
    void BodyDone();
    void Close(bool abort);

    Server* server_;
    QSslSocket* socket_;
    QByteArray buffer_;
    QString tunnelHost_;  // set once a CONNECT made this a TLS tunnel to that name

    // The request being read. bodyLeft_ < 0 while its head is still incomplete.
    HttpRequest request_;
    qint64 bodyLeft_ = -1;
    bool keepAlive_ = true;
    bool busy_ = false;  // a reply is being written; further requests wait in buffer_

    // The reply being written.
    HttpResponse response_;
    Delivery delivery_;
    QFile file_;
    qint64 sent_ = 0, limit_ = 0;
    bool chunked_ = false;  // the reply being written goes out in chunked transfer encoding
    QElapsedTimer rateClock_;
    QTimer pumpTimer_;
};
