#include "model/Ids.h"

namespace Ids {
namespace {
int Digit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}
}  // namespace

QByteArray FromHex(const QString& text) {
    QByteArray digits;
    digits.reserve(text.size());
    for (const QChar c : text) {
        const int d = Digit(c);
        if (d >= 0) digits.append(char(d));
    }
    QByteArray out;
    out.reserve((digits.size() + 1) / 2);
    int i = 0;
    if (digits.size() % 2) out.append(digits.at(i++));
    for (; i < digits.size(); i += 2) out.append(char((digits.at(i) << 4) | digits.at(i + 1)));
    return out;
}

QString ToHex(const QByteArray& id) {
    return QString::fromLatin1(id.toHex());
}

bool IsStrictHex(const QString& text, int bytes) {
    if (text.size() != 2 * bytes) return false;
    for (const QChar c : text)
        if (Digit(c) < 0) return false;
    return true;
}

}  // namespace Ids
