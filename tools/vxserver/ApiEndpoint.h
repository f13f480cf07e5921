#pragma once
#include "tools/vxserver/Http.h"

// The API endpoint, answering from <folder>/api/:
//   POST "/?p=&v=&u=" with a record, by its first byte:
//     11 course refresh (11, 1, lid, cid, sync as big-endian int64): courses/<lid>/<cid>.json is the reply;
//        its "crs" member is left out when crs.sync equals the request's stamp; 404 without the file
//     110, 111 upload records (watched intervals, exam result): 200, empty body
//     50  request (50, 1, lid, body): 200; permit.json maps the body in hex (an exam identifier) to the
//        "x-wait" seconds sent back, absent or 0 = no header
//   GET "/player/?p=&v=&u=": the text of player.txt, "33-33" when the file is missing
//   GET "/img/<name>?p=&v=&u=": img/<name>, 404 when missing or when the name is not a plain file name
// A request without the keys p, v and u, or of another form, gets 400 or 404.
class ApiEndpoint {
public:
    explicit ApiEndpoint(QString folder) : folder_(std::move(folder)) {}
    HttpResponse Answer(const HttpRequest& request) const;

private:
    HttpResponse Post(const HttpRequest& request) const;
    HttpResponse Refresh(const QByteArray& record) const;
    HttpResponse Permit(const QByteArray& record) const;
    HttpResponse Picture(const QString& encodedName) const;

    QString folder_;
};
