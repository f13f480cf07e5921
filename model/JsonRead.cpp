#include "model/JsonRead.h"

#include <QJsonDocument>
#include <cmath>

namespace JsonRead {
namespace {
// Exactly integral and inside [low, high]; 0 otherwise. Doubles hold every integer up to 2^53, which
// covers any byte count a course can carry.
bool Integral(const QJsonValue& value, double low, double high, double& out) {
    if (!value.isDouble()) return false;
    const double d = value.toDouble();
    if (!std::isfinite(d) || d != std::trunc(d) || d < low || d > high) return false;
    out = d;
    return true;
}
}  // namespace

QString ToString(const QJsonValue& value) {
    return value.isString() ? value.toString() : QString();
}

int ToInt(const QJsonValue& value) {
    double d = 0;
    return Integral(value, -2147483648.0, 2147483647.0, d) ? int(d) : 0;
}

qint64 ToInt64(const QJsonValue& value) {
    double d = 0;
    // 2^63 itself is out of range; the largest double below it converts without overflow.
    return Integral(value, -9223372036854775808.0, 9223372036854774784.0, d) ? qint64(d) : 0;
}

QJsonObject ToObject(const QJsonValue& value) {
    return value.isObject() ? value.toObject() : QJsonObject();
}

QString String(const QJsonObject& object, const QString& key) {
    return ToString(object.value(key));
}

int Int(const QJsonObject& object, const QString& key) {
    return ToInt(object.value(key));
}

qint64 Int64(const QJsonObject& object, const QString& key) {
    return ToInt64(object.value(key));
}

QJsonArray Array(const QJsonObject& object, const QString& key) {
    const QJsonValue value = object.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

QJsonObject Object(const QJsonObject& object, const QString& key) {
    return ToObject(object.value(key));
}

QJsonObject ParseObject(const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    return doc.isObject() ? doc.object() : QJsonObject();
}

QJsonArray ParseArray(const QByteArray& json) {
    const QJsonDocument doc = QJsonDocument::fromJson(json);
    return doc.isArray() ? doc.array() : QJsonArray();
}

}  // namespace JsonRead
