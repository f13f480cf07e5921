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
    // Qt's decoder skips what is not a digit and pairs from the end, so an odd count leads with a
    // half byte; characters outside Latin-1 become '?' first and are skipped with the rest.
    return QByteArray::fromHex(text.toLatin1());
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
