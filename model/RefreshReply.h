#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>

// What the body of a course refresh reply says, read from its bytes alone: new course documents
// ("crs") and the package's user data and information ("lcn"). A body that is not a JSON object is
// not readable, and every key that is missing or of another type reads as empty.
struct RefreshReply {
    bool readable = false;        // the body is a JSON object; otherwise it says nothing at all
    bool replaced = false;        // the body carries "crs": the course documents are to be replaced
    QJsonObject info;             // "crs"."info"
    QJsonArray data;              // "crs"."data"
    qint64 sync = 0;              // "crs"."sync"; a stamp that is no 64-bit integer reads as 0
    bool hasUser = false;         // "lcn"."data" is an object: the package's user data is to be replaced
    QJsonObject user;             // "lcn"."data"
    bool hasPackageInfo = false;  // "lcn"."info" is an object: the package's information is to be replaced
    QJsonObject packageInfo;      // "lcn"."info"

    static RefreshReply Parse(const QByteArray& body);
};
