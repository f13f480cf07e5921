/*
 * Works out which files in a course's storage folder belong to the course, and removes them. Media
 * names come from item ids and picture names from the course's JSON, where each picture name must
 * pass IsSafePictureName before it becomes a path. OwnPaths gathers both kinds from one course
 * record, and RemoveOwnFiles deletes that list less the paths that another course in the same
 * folder also names. The two tree walks recurse through nested "items" arrays.
 */
#include "model/CourseFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>

#include "model/CourseInfo.h"
#include "model/CourseItem.h"
#include "model/CourseRecord.h"
#include "model/Ids.h"
#include "model/JsonRead.h"

namespace CourseFiles {

// The two variants of one item differ in name, so both can lie in the folder at once.
QString MediaFileName(const QByteArray& itemId, bool low) {
    return Ids::ToHex(itemId) + (low ? QStringLiteral("L.vexa") : QStringLiteral(".vexa"));
}

QString MediaFileName(const CourseItem& item, bool low) {
    return MediaFileName(item.Id(), low);
}

// A name passes only as a single path component, since it is appended to the folder and the result
// may be deleted. The test for ".." is broad: "a..b.png" is refused too.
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

// Only the "/img" part is replaced and the rest of the reference stays: with folder /c/7,
// "/img/a.png" becomes "/c/7/data/a.png".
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
// Nested items come before the element's own "img", and that before its "imgs". `seen` spans the
// whole recursion, so a repeated name keeps its first place.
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

namespace {
// An object with nested items is also read as an item itself. Ids may repeat here; OwnPaths drops
// the duplicates.
void WalkMedia(const QJsonArray& elements, QList<QByteArray>& ids) {
    for (const QJsonValue& element : elements) {
        if (!element.isObject()) continue;
        const QJsonObject object = element.toObject();
        if (object.contains(QStringLiteral("items"))) WalkMedia(JsonRead::Array(object, QStringLiteral("items")), ids);
        const CourseItem item = CourseItem::Read(object);
        if (!item.Id().isEmpty() && item.IsKnown() && !item.IsSegment() && item.Kind() == ItemKind::Media)
            ids << item.Id();
    }
}

// The course's storage folder, clean; empty when it has none that could be told from the working
// folder or the root.
QString StorageFolder(const CourseRecord& course) {
    // A relative path would depend on the working folder, and files are deleted below the result,
    // so callers get an empty string and stop.
    if (course.path.isEmpty() || QDir::isRelativePath(course.path)) return QString();
    const QString folder = QDir::cleanPath(course.path);
    return QDir(folder).isRoot() ? QString() : folder;
}

// Two spellings of one folder (a link, a trailing "/.") compare equal once it exists.
QString FolderIdentity(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that is not on disk has no canonical path, so its cleaned spelling is compared
    // instead.
    return canonical.isEmpty() ? folder : canonical;
}
}  // namespace

// Lists what the record names without looking at the disk, so both media variants appear whether
// or not they were stored. Course data that is not a JSON array yields only the course's own
// picture.
QStringList OwnPaths(const CourseRecord& course) {
    const QString folder = StorageFolder(course);
    if (folder.isEmpty()) return {};
    QStringList paths;
    QList<QByteArray> ids;
    const QJsonArray content = QJsonDocument::fromJson(course.data).array();
    WalkMedia(content, ids);
    for (const QByteArray& id : ids)
        paths << folder + QLatin1Char('/') + MediaFileName(id, false)
              << folder + QLatin1Char('/') + MediaFileName(id, true);
    QStringList pictures = PrefetchPictureNames(content);
    pictures.prepend(CourseInfo::Parse(course.info).img);
    for (const QString& name : pictures)
        if (const QString path = ImagePath(folder, name); !path.isEmpty()) paths << path;
    paths.removeDuplicates();
    return paths;
}

bool RemoveOwnFiles(const CourseRecord& course, const QList<CourseRecord>& all) {
    const QString folder = StorageFolder(course);
    // False here means that nothing was touched, because the course has no usable folder.
    if (folder.isEmpty()) return false;
    const QString identity = FolderIdentity(folder);
    QSet<QString> shared;  // paths below the folder that another course names
    for (const CourseRecord& other : all) {
        if (other.lid == course.lid && other.cid == course.cid) continue;
        const QString otherFolder = StorageFolder(other);
        if (otherFolder.isEmpty() || FolderIdentity(otherFolder) != identity) continue;
        // Paths are compared without their folder, because two courses may spell one folder
        // differently: "/c/7/data/a.png" and "/c/link/data/a.png" both become "/data/a.png".
        for (const QString& path : OwnPaths(other)) shared.insert(path.mid(otherFolder.size()));
    }
    bool removed = true;
    for (const QString& path : OwnPaths(course)) {
        if (shared.contains(path.mid(folder.size()))) continue;
        const QFileInfo file(path);
        // exists() follows a link, so a link whose target is gone is found only by isSymLink(). A
        // path that is absent, or shared and so skipped, does not count as a failure.
        if ((file.exists() || file.isSymLink()) && !QFile::remove(path)) removed = false;
    }
    // rmdir takes a folder only when it is empty: the learner's own files keep it.
    QDir(folder).rmdir(QStringLiteral("data"));
    // The data folder has to go first, or this one would never be empty. Neither rmdir affects the
    // result.
    QDir().rmdir(folder);
    return removed;
}

}  // namespace CourseFiles
