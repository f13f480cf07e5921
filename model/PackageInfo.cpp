/*
 * Takes the name and a well-formed token out of a package document and keeps the whole object
 * beside them; unreadable text gives empty fields.
 */
#include "model/PackageInfo.h"

#include "model/JsonRead.h"

PackageInfo PackageInfo::Read(const QJsonObject& object) {
    PackageInfo info;
    info.name = JsonRead::String(object, QStringLiteral("name"));
    const QString token = JsonRead::String(object, QStringLiteral("token"));
    // The token becomes a path segment of a download address: anything but its one form is dropped.
    if (IsToken(token)) info.token = token;
    info.json = object;
    return info;
}

PackageInfo PackageInfo::Parse(const QByteArray& json) {
    return Read(JsonRead::ParseObject(json));
}

// A valid incoming token wins. Otherwise the stored one is put in, over a malformed one too; with
// neither, the object returns unchanged.
QJsonObject PackageInfo::KeepingToken(QJsonObject incoming, const QByteArray& stored) {
    if (!Read(incoming).token.isEmpty()) return incoming;
    const QString token = Parse(stored).token;
    if (!token.isEmpty()) incoming.insert(QStringLiteral("token"), token);
    return incoming;
}

bool PackageInfo::IsToken(const QString& text) {
    if (text.size() != 32) return false;
    for (const QChar c : text) {
        // Upper-case hex digits are refused too.
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'f'))) return false;
    }
    return true;
}
