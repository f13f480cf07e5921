#pragma once
#include <QByteArray>
#include <QString>

// Identifiers are kept as bytes and written as lowercase hexadecimal wherever they are shown, sent
// or used in a file name.
namespace Ids {

// Decodes the hexadecimal digits of a document's identifier; every other character is skipped and
// an odd number of digits yields a leading half byte ("abc" gives 0A BC).
QByteArray FromHex(const QString& text);

// Lowercase hexadecimal, two digits per byte.
QString ToHex(const QByteArray& id);

// True for exactly `bytes` bytes written as 2 x bytes hexadecimal digits and nothing else.
bool IsStrictHex(const QString& text, int bytes);

}  // namespace Ids
