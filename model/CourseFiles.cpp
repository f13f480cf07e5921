#include "model/CourseFiles.h"

#include <QDir>
#include <QSet>

#include "model/CourseItem.h"
#include "model/Ids.h"
#include "model/JsonRead.h"

namespace CourseFiles {

QString MediaFileName(const QByteArray& itemId, bool low) {
    return Ids::ToHex(itemId) + (low ? QStringLiteral("L.vexa") : QStringLiteral(".vexa"));
}

QString MediaFileName(const CourseItem& item, bool low) {
    return MediaFileName(item.Id(), low);
}

bool IsSafePictureName(const QString& name) {
    if (name.trimmed().isEmpty()) return false;
    if (QDir::isAbsolutePath(name)) return false;  // also ":/..." resource paths
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
    // "." names the folder itself: not a file the picture could be kept in.
    if (name.contains(QLatin1String("..")) || name == QLatin1String(".")) return false;
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control) return false;  // NUL, line breaks, DEL, C1 controls
    return true;
}

QString ImagePath(const QString& folder, const QString& name) {
    if (!IsSafePictureName(name)) return QString();
    return folder + QStringLiteral("/data/") + name;
}

QString TextWithPictures(const QString& text, const QString& folder) {
    QString out = text;
    return out.replace(QLatin1String("/img"), folder + QStringLiteral("/data"));
}

QString LocalPicturePath(const QString& folder, const QString& reference) {
    QString ref = reference;
    if (ref.startsWith(QLatin1String("file://"))) ref = ref.mid(7);
    const QString prefix = folder + QStringLiteral("/data/");
    if (!ref.startsWith(prefix)) return QString();
    return ImagePath(folder, ref.mid(prefix.size()));
}

namespace {
void Walk(const QJsonArray& elements, QStringList& names, QSet<QString>& seen) {
    auto take = [&names, &seen](const QString& name) {
        if (!IsSafePictureName(name) || seen.contains(name)) return;
        seen.insert(name);
        names << name;
    };
    for (const QJsonValue& element : elements) {
        if (!element.isObject()) continue;
        const QJsonObject object = element.toObject();
        if (object.contains(QStringLiteral("items")))
            Walk(JsonRead::Array(object, QStringLiteral("items")), names, seen);
        take(JsonRead::String(object, QStringLiteral("img")));
        for (const QJsonValue& v : JsonRead::Array(object, QStringLiteral("imgs"))) take(JsonRead::ToString(v));
    }
}
}  // namespace

QStringList PrefetchPictureNames(const QJsonArray& content) {
    QStringList names;
    QSet<QString> seen;
    Walk(content, names, seen);
    return names;
}

}  // namespace CourseFiles
