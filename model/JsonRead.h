#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

// The reading rules every course document follows: a key of the wrong JSON type reads as the
// empty value of the expected type, so a hostile or sloppy document never stops a course from
// opening. Integers are accepted only when the number is exactly integral and in range: the
// literal true, a fraction or a numeric string all read as 0.
namespace JsonRead {

QString String(const QJsonObject& object, const QString& key);
int Int(const QJsonObject& object, const QString& key);
// Byte counts: the same rule over the 64-bit range, so a file over 2 GiB keeps its size.
qint64 Int64(const QJsonObject& object, const QString& key);
QJsonArray Array(const QJsonObject& object, const QString& key);
QJsonObject Object(const QJsonObject& object, const QString& key);

// The same rules for a value already taken out of its container (array elements).
QString ToString(const QJsonValue& value);
int ToInt(const QJsonValue& value);
qint64 ToInt64(const QJsonValue& value);
QJsonObject ToObject(const QJsonValue& value);

// A stored document; text that does not parse, or parses to another type, gives an empty one.
QJsonObject ParseObject(const QByteArray& json);
QJsonArray ParseArray(const QByteArray& json);

}  // namespace JsonRead
