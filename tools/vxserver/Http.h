#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// One parsed request as the server sees it, whichever way it arrived (proxied absolute URI,
// inside a CONNECT tunnel, or addressed to the server directly).
struct HttpRequest {
    QByteArray method;
    QString scheme;                                // "http" or "https" (inside a tunnel)
    QString host;                                  // lower case, without port
    QString path;                                  // still percent-encoded
    QString query;                                 // raw, without '?'
    QList<QPair<QByteArray, QByteArray>> headers;  // names in lower case
    QByteArray body;
    bool proxied = false;  // absolute URI or tunnel: the client addressed a served name

    QByteArray Header(const QByteArray& lowerName) const;
    QString QueryValue(const QString& key) const;  // empty when absent
    bool HasQueryKey(const QString& key) const;
};

// How the body goes out. The defaults are a plain, complete reply.
struct Delivery {
    QString fault;     // "", "close", "stall", "nolength", "chunked", "drop"
    qint64 after = 0;  // body bytes sent before a close or a stall
    qint64 rate = 0;   // bytes per second, 0 = as fast as the socket takes it
    int delayMs = 0;   // silence before the status line
    int stallMs = 0;   // a stall ends with a close after this long; 0 = until the client leaves
};

// A reply: the body is either bytes or a byte range of a file, streamed in chunks.
struct HttpResponse {
    int status = 200;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QString filePath;  // when set, the body is [fileOffset, fileOffset + fileLength) of this file
    qint64 fileOffset = 0;
    qint64 fileLength = 0;
    QString target;  // what answered: "dl", "refresh", "upload", "permit", "update", "img", "api", "connect", "none"
    int hostNumber = -1;  // download host number, -1 for other names

    qint64 BodyLength() const { return filePath.isEmpty() ? body.size() : fileLength; }
    void SetHeader(const QByteArray& name, const QByteArray& value);
    static HttpResponse Text(int status, const QByteArray& text);
};

QByteArray ReasonPhrase(int status);
