// The course refresh reply's body on arbitrary bytes, then what the opening does with it: the
// course page's listing and the picture fetch. Besides not crashing: a body without "crs" replaces
// nothing, the documents stored from a reply read back as what was read (so the next opening sees
// what this one did), and no picture name that would be fetched can lead outside the "data" folder.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdint>
#include <cstdlib>

#include "model/CourseFiles.h"
#include "model/CourseListing.h"
#include "model/JsonRead.h"
#include "model/RefreshReply.h"

namespace {
QByteArray Compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
QByteArray Compact(const QJsonArray& a) {
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), int(size));
    const RefreshReply r = RefreshReply::Parse(body);

    if (!r.replaced && (!r.info.isEmpty() || !r.data.isEmpty() || r.sync != 0)) abort();
    if (!r.hasPackageInfo && !r.packageInfo.isEmpty()) abort();
    // What is stored is the compact text of what was read; reading it back gives the same documents.
    // Compared by content: Qt keeps the keys of an object parsed from raw control characters (a NUL
    // inside a key) in another internal order than the same keys read back from their escaped form,
    // so the objects' own comparison tells them apart although every key and value is the same.
    if (JsonRead::ParseObject(Compact(r.info)).toVariantMap() != r.info.toVariantMap()) abort();
    if (JsonRead::ParseArray(Compact(r.data)).toVariantList() != r.data.toVariantList()) abort();
    if (JsonRead::ParseObject(Compact(r.user)).toVariantMap() != r.user.toVariantMap()) abort();
    if (JsonRead::ParseObject(Compact(r.packageInfo)).toVariantMap() != r.packageInfo.toVariantMap()) abort();

    for (const ListedRow& row : CourseListing::Build(r.data))
        if (row.index < 0 || row.index >= r.data.size()) abort();
    for (const QString& name : CourseFiles::PrefetchPictureNames(r.data)) {
        const QString pictures = QStringLiteral("/courses/c/data/");
        const QString path = CourseFiles::ImagePath(QStringLiteral("/courses/c"), name);
        if (!path.startsWith(pictures) || path.mid(pictures.size()).contains(QLatin1Char('/'))) abort();
    }
    return 0;
}
