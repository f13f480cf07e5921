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
    if (JsonRead::ParseObject(Compact(r.info)) != r.info) abort();
    if (JsonRead::ParseArray(Compact(r.data)) != r.data) abort();
    if (JsonRead::ParseObject(Compact(r.user)) != r.user) abort();
    if (JsonRead::ParseObject(Compact(r.packageInfo)) != r.packageInfo) abort();

    for (const ListedRow& row : CourseListing::Build(r.data))
        if (row.index < 0 || row.index >= r.data.size()) abort();
    for (const QString& name : CourseFiles::PrefetchPictureNames(r.data)) {
        const QString pictures = QStringLiteral("/courses/c/data/");
        const QString path = CourseFiles::ImagePath(QStringLiteral("/courses/c"), name);
        if (!path.startsWith(pictures) || path.mid(pictures.size()).contains(QLatin1Char('/'))) abort();
    }
    return 0;
}
