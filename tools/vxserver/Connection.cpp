/*
 * Drives one socket through a cycle: bytes gather in buffer_, ParseNext cuts out a request,
 * Dispatch obtains a plan from the server, and Start, WriteHead and Pump send the reply. BodyDone
 * then closes the socket or returns to ParseNext for the next request. busy_ keeps the cycle to
 * one reply at a time, and a valid rateClock_ marks the time in which Pump may send the body. A
 * CONNECT switches the same socket to TLS, after which the cycle goes on with decrypted bytes.
 */
#include "tools/vxserver/Connection.h"

#include <QSslSocket>
#include <QUrl>

#include "tools/vxserver/Server.h"

namespace {
constexpr qint64 kChunk = 64 * 1024;
constexpr qint64 kBacklog = 256 * 1024;  // bytes queued in the socket before the pump waits
constexpr int kHeadLimit = 64 * 1024;
}  // namespace

// The connection is a child of its socket, so deleting the socket deletes both, and timers bound
// to this object end with it.
Connection::Connection(Server* server, QSslSocket* socket) : QObject(socket), server_(server), socket_(socket) {
    pumpTimer_.setSingleShot(true);
    connect(&pumpTimer_, &QTimer::timeout, this, &Connection::Pump);
    connect(socket_, &QSslSocket::readyRead, this, &Connection::OnReadyRead);
    connect(socket_, &QSslSocket::bytesWritten, this, &Connection::Pump);
    // Over TLS, bytes leave the plain queue before their encrypted form reaches the network. Pump
    // measures both queues, so either signal may be the one that lets it go on.
    connect(socket_, &QSslSocket::encryptedBytesWritten, this, &Connection::Pump);
    connect(socket_, &QSslSocket::disconnected, socket_, &QObject::deleteLater);
    connect(socket_, QOverload<const QList<QSslError>&>::of(&QSslSocket::sslErrors), socket_,
            [this](const QList<QSslError>&) { Close(true); });
}

void Connection::OnReadyRead() {
    buffer_ += socket_->readAll();
    ParseNext();
}

void Connection::ParseNext() {
    // A short reply can be finished inside Dispatch, and BodyDone then calls this method again
    // from within the loop. The condition is read afresh after each request, so both levels stop
    // once a reply is pending.
    while (!busy_) {
        if (bodyLeft_ < 0) {
            const int end = buffer_.indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer_.size() > kHeadLimit) Close(true);
                return;
            }
            const QByteArray head = buffer_.left(end);
            buffer_.remove(0, end + 4);
            if (!ParseHead(head)) {
                HttpResponse bad = HttpResponse::Text(400, "bad request\n");
                Plan plan;
                plan.response = bad;
                keepAlive_ = false;
                Start(plan);
                return;
            }
        }
        // The head is already removed and parsed; bodyLeft_ stays at zero or more, so the next
        // call resumes here and does not look for a head again.
        if (buffer_.size() < bodyLeft_) return;
        request_.body = buffer_.left(int(bodyLeft_));
        buffer_.remove(0, int(bodyLeft_));
        // Must be reset before Dispatch, which can re-enter this method and has to find it ready
        // for a new head.
        bodyLeft_ = -1;
        Dispatch();
    }
}

bool Connection::ParseHead(const QByteArray& head) {
    request_ = HttpRequest();
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    if (first.size() != 3) return false;
    request_.method = first[0];
    const QByteArray target = first[1];
    // Other protocol versions close after one reply, whatever their Connection header says.
    keepAlive_ = first[2] == "HTTP/1.1";
    qint64 length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const int colon = lines[i].indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = lines[i].left(colon).trimmed().toLower();
        const QByteArray value = lines[i].mid(colon + 1).trimmed();
        request_.headers.append({name, value});
        if (name == "content-length") length = value.toLongLong();
        if ((name == "connection" || name == "proxy-connection") && value.toLower() == "close") keepAlive_ = false;
    }
    // An unreadable length counts as 0. The 64 MiB limit also keeps the casts to int in ParseNext
    // within range.
    if (length < 0 || length > 64 * 1024 * 1024) return false;
    bodyLeft_ = length;

    if (request_.method == "CONNECT") {
        request_.host = QString::fromLatin1(target).toLower();
        return true;
    }
    QUrl url;
    if (target.startsWith("http://") || target.startsWith("https://")) {
        url = QUrl::fromEncoded(target);
        request_.proxied = true;
        request_.scheme = url.scheme();
        request_.host = url.host().toLower();
    } else if (target.startsWith('/')) {
        // The placeholder host makes a full URL of the target. Without it, a target starting with
        // "//" would be parsed as a host name.
        url = QUrl::fromEncoded("http://x" + target);
        // Inside a tunnel the name from CONNECT decides the host, and the Host header is not
        // consulted.
        if (!tunnelHost_.isEmpty()) {
            request_.proxied = true;
            request_.scheme = QStringLiteral("https");
            request_.host = tunnelHost_;
        } else {
            request_.scheme = QStringLiteral("http");
            request_.host = QString::fromLatin1(request_.Header("host")).section(QLatin1Char(':'), 0, 0).toLower();
        }
    } else {
        return false;
    }
    if (!url.isValid()) return false;
    request_.path = url.path(QUrl::FullyEncoded);
    if (request_.path.isEmpty()) request_.path = QStringLiteral("/");
    request_.query = url.query(QUrl::FullyEncoded);
    return true;
}

void Connection::Dispatch() {
    if (request_.method == "CONNECT") {
        const QString host = request_.host.section(QLatin1Char(':'), 0, 0);
        const int port = request_.host.section(QLatin1Char(':'), 1).toInt();
        Plan plan = server_->Connect(host, port);
        if (!plan.tunnel) {
            keepAlive_ = false;
            Start(plan);
            return;
        }
        // This answer must be written in the clear before encryption starts. busy_ stays false, as
        // the next request arrives through the tunnel.
        socket_->write("HTTP/1.1 200 Connection established\r\n\r\n");
        tunnelHost_ = host;
        socket_->startServerEncryption();
        return;
    }
    // Control paths work only on direct requests; the same path sent through the proxy goes to
    // Decide like any other.
    if (!request_.proxied && request_.path.startsWith(QLatin1String("/control/"))) {
        Plan plan;
        plan.response = server_->Control(request_);
        Start(plan);
        return;
    }
    Start(server_->Decide(request_));
}

void Connection::Start(const Plan& plan) {
    busy_ = true;
    response_ = plan.response;
    delivery_ = plan.delivery;
    if (delivery_.fault == QLatin1String("drop")) {
        Close(true);
        return;
    }
    if (delivery_.delayMs > 0) QTimer::singleShot(delivery_.delayMs, this, &Connection::WriteHead);
    else WriteHead();
}

void Connection::WriteHead() {
    const bool nolength = delivery_.fault == QLatin1String("nolength");
    chunked_ = delivery_.fault == QLatin1String("chunked");
    // The announced length is the full one even when a fault cuts the body. With a total of 1000,
    // fault "close" and after = 300, the head says 1000 and the socket closes after 300 bytes.
    const qint64 total = response_.BodyLength();
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(response_.status) + ' ' + ReasonPhrase(response_.status) + "\r\n";
    for (const auto& h : response_.headers) head += h.first + ": " + h.second + "\r\n";
    if (nolength) head += "Connection: close\r\n";
    else if (chunked_) head += "Transfer-Encoding: chunked\r\n";
    else head += "Content-Length: " + QByteArray::number(total) + "\r\n";
    if (!keepAlive_ && !nolength) head += "Connection: close\r\n";
    head += "\r\n";
    socket_->write(head);

    if (!response_.filePath.isEmpty()) {
        file_.setFileName(response_.filePath);
        if (!file_.open(QIODevice::ReadOnly) || !file_.seek(response_.fileOffset)) {
            Close(true);
            return;
        }
    }
    sent_ = 0;
    limit_ = total;
    // A negative after means no cut. An after of 0 sends no body at all, except for "nolength",
    // where it means the whole body. Chunked replies are never cut.
    if (!delivery_.fault.isEmpty() && !chunked_ && delivery_.after >= 0 &&
        (delivery_.fault != QLatin1String("nolength") || delivery_.after > 0))
        limit_ = qMin(total, delivery_.after);
    rateClock_.start();
    Pump();
}

void Connection::Pump() {
    if (!busy_ || !rateClock_.isValid()) return;
    while (sent_ < limit_) {
        if (socket_->bytesToWrite() + socket_->encryptedBytesToWrite() > kBacklog) return;  // bytesWritten resumes
        qint64 chunk = qMin(kChunk, limit_ - sent_);
        if (delivery_.rate > 0) {
            // The rate is in bytes per second over the whole reply: at 100000, after 500 ms, 50000
            // bytes are allowed, so with 40000 sent this round may write 10000. With nothing
            // allowed yet, the timer tries again in 10 ms.
            const qint64 allowed = delivery_.rate * rateClock_.elapsed() / 1000 - sent_;
            if (allowed <= 0) {
                pumpTimer_.start(10);
                return;
            }
            chunk = qMin(chunk, allowed);
        }
        QByteArray data = response_.filePath.isEmpty() ? response_.body.mid(int(sent_), int(chunk)) : file_.read(chunk);
        // The file ended early or could not be read, so the announced length cannot be met and the
        // connection is aborted.
        if (data.isEmpty()) {
            Close(true);
            return;
        }
        if (chunked_) socket_->write(QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n");
        else socket_->write(data);
        sent_ += data.size();
    }
    if (chunked_) socket_->write("0\r\n\r\n");
    BodyDone();
}

void Connection::BodyDone() {
    // Done first because a stalled reply keeps busy_ set: a later bytesWritten would otherwise run
    // Pump to its end and come here a second time.
    rateClock_.invalidate();
    file_.close();
    const QString& fault = delivery_.fault;
    if (fault == QLatin1String("stall")) {
        // The socket stays open and silent; without a positive stallMs it stays so until the
        // client leaves.
        if (delivery_.stallMs > 0) QTimer::singleShot(delivery_.stallMs, this, [this] { Close(true); });
        return;
    }
    if (fault == QLatin1String("close") || fault == QLatin1String("nolength") || !keepAlive_) {
        Close(false);
        return;
    }
    busy_ = false;
    ParseNext();
}

void Connection::Close(bool abort) {
    busy_ = true;  // nothing more is read or written on this socket
    pumpTimer_.stop();
    // An abort drops what is still queued, while disconnectFromHost sends it first. Deletion is
    // deferred because callers up the stack, including the socket's own signals, are still
    // running.
    if (abort) {
        socket_->abort();
        socket_->deleteLater();
    } else {
        socket_->disconnectFromHost();
    }
}
