#include "model/RefreshReply.h"

#include <QJsonDocument>

#include "model/JsonRead.h"

RefreshReply RefreshReply::Parse(const QByteArray& body) {
    RefreshReply out;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    out.readable = document.isObject();
    if (!out.readable) return out;
    const QJsonObject object = document.object();
    if (object.contains(QStringLiteral("crs"))) {
        // The stamp travels with the documents it belongs to, as "crs"."sync".
        const QJsonObject crs = object.value(QStringLiteral("crs")).toObject();
        out.replaced = true;
        out.info = crs.value(QStringLiteral("info")).toObject();
        out.data = crs.value(QStringLiteral("data")).toArray();
        // A stamp that is no 64-bit integer (a fraction, a huge number, text) reads as 0: converting
        // such a number as it is would be undefined.
        out.sync = JsonRead::Int64(crs, QStringLiteral("sync"));
    }
    const QJsonObject lcn = object.value(QStringLiteral("lcn")).toObject();
    // The user data holds the passed exams and the waits: only a document replaces it, never a
    // missing or mistyped member read as empty.
    out.hasUser = lcn.value(QStringLiteral("data")).isObject();
    out.user = lcn.value(QStringLiteral("data")).toObject();
    out.hasPackageInfo = lcn.value(QStringLiteral("info")).isObject();
    out.packageInfo = lcn.value(QStringLiteral("info")).toObject();
    return out;
}
