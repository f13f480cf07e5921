#pragma once
#include <QByteArray>
#include <QJsonObject>
#include <QString>

// The `info` document of a package. The player reads one member of it: "token", the package path
// token that every media file's address carries (32 lowercase hexadecimal characters). vxtool
// import writes it; a server refresh that replaces the package information must carry it too.
struct PackageInfo {
    QString name;
    QString token;  // empty when absent or not 32 lowercase hexadecimal characters
    QJsonObject json;

    static PackageInfo Read(const QJsonObject& object);
    static PackageInfo Parse(const QByteArray& json);

    static bool IsToken(const QString& text);

    // `incoming` to be stored in place of `stored`: without a token of its own it keeps the stored one,
    // since every media address needs it and nothing else brings it back.
    static QJsonObject KeepingToken(QJsonObject incoming, const QByteArray& stored);
};
