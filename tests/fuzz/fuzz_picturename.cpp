// Picture and media file names on arbitrary input. The first byte chooses how the rest reads: as
// UTF-8 text or as raw UTF-16 (a JSON string may hold any code unit, lone surrogates included).
// Besides not crashing: a picture path is folder/data/<one safe name> or nothing, it stays there
// once cleaned, every way a reference can come back to the same file agrees, the picture's address
// keeps the API host, path and query, and a media file name is lowercase hex and ".vexa".
#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <cstdlib>

#include "model/ApiRecords.h"
#include "model/CourseFiles.h"
#include "model/Ids.h"

namespace {
const QString kFolder = QStringLiteral("/courses/c");

void CheckName(const QString& name) {
    const bool safe = CourseFiles::IsSafePictureName(name);
    const QString path = CourseFiles::ImagePath(kFolder, name);
    if (safe != !path.isEmpty()) abort();
    if (!safe) {
        if (!CourseFiles::LocalPicturePath(kFolder, kFolder + QStringLiteral("/data/") + name).isEmpty()) abort();
        return;
    }
    const QString data = kFolder + QStringLiteral("/data/");
    if (path != data + name) abort();
    // Cleaning the path (what the file system does with "." and "..") never leaves the folder.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(data) || clean.mid(data.size()).contains(QLatin1Char('/'))) abort();
    // The text panel's references lead back to the same file, and only to it.
    if (CourseFiles::LocalPicturePath(kFolder, path) != path) abort();
    if (CourseFiles::LocalPicturePath(kFolder, QStringLiteral("file://") + path) != path) abort();
    if (CourseFiles::LocalPicturePath(kFolder,
                                      CourseFiles::TextWithPictures(QStringLiteral("/img/") + name, kFolder)) != path)
        abort();
    // The address asks the API host for exactly this name, with the query unchanged.
    const QUrl url = ApiRecords::PictureUrl(name);
    const QUrl api = ApiRecords::ApiUrl();
    if (!url.isValid() || url.scheme() != api.scheme() || url.host() != api.host() || url.port() != api.port()) abort();
    if (url.query(QUrl::FullyEncoded) != api.query(QUrl::FullyEncoded) || url.hasFragment()) abort();
    const QByteArray encodedPath = url.path(QUrl::FullyEncoded).toLatin1();
    if (!encodedPath.startsWith("/img/")) abort();
    if (QByteArray::fromPercentEncoding(encodedPath.mid(5)) != name.toUtf8()) abort();
}

void CheckMediaName(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^([0-9a-f][0-9a-f])*L?\\.vexa$"));
    const QByteArray id = Ids::FromHex(text);
    for (bool low : {false, true}) {
        const QString name = CourseFiles::MediaFileName(id, low);
        if (!form.match(name).hasMatch() || name.endsWith(QLatin1String("L.vexa")) != low) abort();
        if (name.size() != id.size() * 2 + (low ? 6 : 5)) abort();
        if (Ids::FromHex(name.left(id.size() * 2)) != id) abort();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const char* rest = reinterpret_cast<const char*>(data + 1);
    const int length = int(size - 1);
    const QString name =
        (data[0] & 1) ? QString::fromUtf16(reinterpret_cast<const char16_t*>(QByteArray(rest, length & ~1).constData()),
                                           length / 2)
                      : QString::fromUtf8(rest, length);
    CheckName(name);
    CheckMediaName(name);
    return 0;
}
