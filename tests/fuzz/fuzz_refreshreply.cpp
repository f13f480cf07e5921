// The course refresh reply's body on arbitrary bytes, then what the opening does with it: the
// course page's listing and the picture fetch. Besides not crashing: a body without "crs" replaces
// nothing, the documents stored from a reply read back as what was read (so the next opening sees
// what this one did), and no picture name that would be fetched can lead outside the "data" folder.
#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>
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

// A document as the program reads it: every number as a double (the reading rules convert through
// one; Qt keeps an integer beyond 2^53 exact when it parses it but writes it through a double), and
// objects by their keys and values, walked in order rather than looked up (Qt keeps keys holding a
// raw NUL in another internal order than the same keys read back from their escaped form).
QVariant AsRead(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Object: {
        QVariantMap map;
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) map.insert(it.key(), AsRead(it.value()));
        return map;
    }
    case QJsonValue::Array: {
        QVariantList list;
        for (const QJsonValue& element : value.toArray()) list << AsRead(element);
        return list;
    }
    case QJsonValue::Double:
        return value.toDouble();
    default:
        return value.toVariant();
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray body(reinterpret_cast<const char*>(data), int(size));
    const RefreshReply r = RefreshReply::Parse(body);

    if (!r.replaced && (!r.info.isEmpty() || !r.data.isEmpty() || r.sync != 0)) abort();
    if (!r.hasPackageInfo && !r.packageInfo.isEmpty()) abort();
    if (!r.hasUser && !r.user.isEmpty()) abort();
    // A body that is no object replaces nothing.
    if (!r.readable && (r.replaced || r.hasUser || r.hasPackageInfo)) abort();
    // What is stored is the compact text of what was read; reading it back gives the same documents.
    if (AsRead(JsonRead::ParseObject(Compact(r.info))) != AsRead(r.info)) abort();
    if (AsRead(JsonRead::ParseArray(Compact(r.data))) != AsRead(r.data)) abort();
    if (AsRead(JsonRead::ParseObject(Compact(r.user))) != AsRead(r.user)) abort();
    if (AsRead(JsonRead::ParseObject(Compact(r.packageInfo))) != AsRead(r.packageInfo)) abort();

    for (const ListedRow& row : CourseListing::Build(r.data))
        if (row.index < 0 || row.index >= r.data.size()) abort();
    for (const QString& name : CourseFiles::PrefetchPictureNames(r.data)) {
        const QString pictures = QStringLiteral("/courses/c/data/");
        const QString path = CourseFiles::ImagePath(QStringLiteral("/courses/c"), name);
        if (!path.startsWith(pictures) || path.mid(pictures.size()).contains(QLatin1Char('/'))) abort();
    }
    return 0;
}
