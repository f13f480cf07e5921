#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QVector>

#include "tools/vxserver/Http.h"

// Scripted faults. Rules are tried in order; the first one that matches a request and has uses left
// is spent on it and shapes its reply. Match fields (all optional, absent = any):
//   "target"  what answers: "dl", "refresh", "upload", "permit", "update", "img", "api" (any API request)
//   "host"    the host label ("dl4", "api") or the whole host name
//   "scheme"  "http" or "https"
//   "match"   a substring of path + "?" + query
// Effect fields: "status" (0 = the server's own answer), "headers" (object of extra reply headers),
// "body" (text that replaces the body), "fault", "after", "rate", "delayMs", "stallMs" (see Delivery),
// "times" (uses, -1 or absent = unlimited); for a file reply "offset" (the body is the file from that
// byte, status 200: 0 is a host that ignores the resume offset) or "rangeFrom" (the same as a 206 with
// a Content-Range naming that byte).
// Single-threaded: the server's one event loop owns it.
class RuleBook {
public:
    struct Rule {
        QJsonObject fields;
        int left = -1;  // uses left, -1 = unlimited
    };

    void Replace(const QJsonArray& rules);
    void Append(const QJsonArray& rules);
    void Clear() { rules_.clear(); }
    QJsonArray ToJson() const;

    // Spends the first matching rule on the request and applies it to the reply; returns its index
    // or -1 when none matched.
    int Apply(const HttpRequest& request, HttpResponse& response, Delivery& delivery);

private:
    static bool Matches(const QJsonObject& rule, const HttpRequest& request, const HttpResponse& response);
    QVector<Rule> rules_;
};
