/*
 * Looks up header and query values of a request, builds plain text replies and names status codes,
 * with request header names compared exactly and reply header names without regard to case.
 */
#include "tools/vxserver/Http.h"

#include <QUrlQuery>

QByteArray HttpRequest::Header(const QByteArray& lowerName) const {
    for (const auto& h : headers)
        if (h.first == lowerName) return h.second;
    return QByteArray();
}

// An absent key and a key with an empty value both give an empty text; HasQueryKey tells them
// apart.
QString HttpRequest::QueryValue(const QString& key) const {
    return QUrlQuery(query).queryItemValue(key, QUrl::FullyDecoded);
}

bool HttpRequest::HasQueryKey(const QString& key) const {
    return QUrlQuery(query).hasQueryItem(key);
}

// Replaces the first header of that name, so a Content-Type given after Text takes the place of
// text/plain instead of adding a second one.
void HttpResponse::SetHeader(const QByteArray& name, const QByteArray& value) {
    for (auto& h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0) {
            h.second = value;
            return;
        }
    headers.append({name, value});
}

HttpResponse HttpResponse::Text(int status, const QByteArray& text) {
    HttpResponse r;
    r.status = status;
    r.body = text;
    r.SetHeader("Content-Type", "text/plain");
    return r;
}

QByteArray ReasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 206:
        return "Partial Content";
    case 400:
        return "Bad Request";
    case 404:
        return "Not Found";
    case 416:
        return "Range Not Satisfiable";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    case 580:
        return "Unknown File";
    case 581:
        return "Newer Client Required";
    case 582:
        return "Incomplete Upload";
    default:
        break;
    }
    if (status >= 300 && status < 400) return "Use Host";
    return "Status";
}
