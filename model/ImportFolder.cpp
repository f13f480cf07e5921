/*
 * Loads a course folder into memory, checking package.json, then course.json, then content.json,
 * each before the next is opened. The first failure stops the read with a message naming the file
 * and the spot; members filled by then stay filled, so the result counts only when the read
 * returns true. Picture names are gathered during the checks, and media names are derived last,
 * from content already checked. The name lists are appended to and not cleared first, so a read
 * expects a fresh object.
 */
#include "model/ImportFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <cmath>

#include "model/CourseFiles.h"
#include "model/CourseItem.h"
#include "model/Ids.h"
#include "model/PackageInfo.h"

namespace {
// Leaves the top-level type to the caller: content.json must hold an array, the other two an
// object.
bool ReadJson(const QString& path, QJsonDocument& doc, QString& error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = path + QStringLiteral(": cannot read: ") + file.errorString();
        return false;
    }
    QJsonParseError parse{};
    doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = path + QStringLiteral(": malformed JSON at offset %1: %2").arg(parse.offset).arg(parse.errorString());
        return false;
    }
    return true;
}

// `out` is assigned only on success.
bool ReadObject(const QString& path, QJsonObject& out, QString& error) {
    QJsonDocument doc;
    if (!ReadJson(path, doc, error)) return false;
    if (!doc.isObject()) {
        error = path + QStringLiteral(": expected a JSON object");
        return false;
    }
    out = doc.object();
    return true;
}

// A member that must be 2 x bytes hexadecimal digits; upper case is accepted and stored as bytes.
bool ReadHex(const QJsonObject& object, const char* key, int bytes, const QString& where, QByteArray& out,
             QString& error) {
    // A missing key gives an undefined value, which is no string and so fails like a wrong type.
    // The strict test has to come before FromHex, which skips stray characters and would return a
    // shorter identifier instead of failing.
    const QJsonValue value = object.value(QLatin1String(key));
    if (!value.isString() || !Ids::IsStrictHex(value.toString(), bytes)) {
        error = where + QStringLiteral(": \"%1\" must be a string of %2 hexadecimal digits").arg(key).arg(2 * bytes);
        return false;
    }
    out = Ids::FromHex(value.toString());
    return true;
}

// An absent member is a success that leaves `out` as it was; an explicit null is present and no
// object, so it fails.
bool OptionalObject(const QJsonObject& object, const char* key, const QString& where, QJsonObject& out,
                    QString& error) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) return true;
    if (!value.isObject()) {
        error = where + QStringLiteral(": \"%1\" must be a JSON object").arg(key);
        return false;
    }
    out = value.toObject();
    return true;
}

// Every object of the content, depth first through `items`; identifiers and picture names are checked
// here because the player would quietly skip what a publisher surely wants to hear about.
bool CheckElements(const QJsonArray& elements, const QString& where, QStringList& pictures, QSet<QString>& seen,
                   QString& error) {
    // Absent or empty means no picture, while null or a number is an error. `seen` keeps a name
    // used by several elements from being listed twice; `pictures` keeps the order of first
    // meeting.
    auto picture = [&](const QJsonValue& value, const QString& at) {
        if (value.isUndefined() || (value.isString() && value.toString().isEmpty())) return true;
        if (!value.isString() || !CourseFiles::IsSafePictureName(value.toString())) {
            error = at + QStringLiteral(": picture names must be plain file names");
            return false;
        }
        if (!seen.contains(value.toString())) {
            seen.insert(value.toString());
            pictures << value.toString();
        }
        return true;
    };
    for (int i = 0; i < elements.size(); ++i) {
        // The path grows with the depth, so an error can read content.json[2].items[0].img.
        const QString at = where + QStringLiteral("[%1]").arg(i);
        if (!elements.at(i).isObject()) {
            error = at + QStringLiteral(": expected a JSON object");
            return false;
        }
        const QJsonObject object = elements.at(i).toObject();
        const QJsonValue id = object.value(QStringLiteral("_id"));
        // An element may go without an identifier, but an empty string fails: its length is 0, not
        // 24.
        if (!id.isUndefined() && (!id.isString() || !Ids::IsStrictHex(id.toString(), 12))) {
            error = at + QStringLiteral(": \"_id\" must be a string of 24 hexadecimal digits");
            return false;
        }
        const QJsonValue items = object.value(QStringLiteral("items"));
        // The recursion shares `pictures` and `seen`, so names stay unique across all levels, and
        // children's pictures are listed before their parent's. An `items` or `imgs` that is not
        // an array is passed over without an error.
        if (items.isArray() && !CheckElements(items.toArray(), at + QStringLiteral(".items"), pictures, seen, error))
            return false;
        if (!picture(object.value(QStringLiteral("img")), at + QStringLiteral(".img"))) return false;
        const QJsonValue imgs = object.value(QStringLiteral("imgs"));
        if (imgs.isArray())
            for (const QJsonValue& v : imgs.toArray())
                if (!picture(v, at + QStringLiteral(".imgs"))) return false;
    }
    return true;
}
}  // namespace

// One of the three names is enough and nothing is opened, so a folder accepted here can still fail
// in Read.
bool ImportFolder::HasCourseFiles(const QString& path) {
    const QDir dir(path);
    for (const char* name : {"package.json", "course.json", "content.json"})
        if (QFileInfo::exists(dir.filePath(QLatin1String(name)))) return true;
    return false;
}

bool ImportFolder::Read(const QString& path, QString& error) {
    const QDir dir(path);
    if (!dir.exists()) {
        error = path + QStringLiteral(": no such folder");
        return false;
    }
    folder = dir.absolutePath();

    const QString packagePath = dir.filePath(QStringLiteral("package.json"));
    QJsonObject package;
    if (!ReadObject(packagePath, package, error)) return false;
    if (!ReadHex(package, "lid", 12, packagePath, lid, error)) return false;
    const QJsonValue token = package.value(QStringLiteral("token"));
    // Checked like the identifiers but kept as text, in lower case, not as bytes.
    if (!token.isString() || !Ids::IsStrictHex(token.toString(), 16)) {
        error = packagePath + QStringLiteral(": \"token\" must be a string of 32 hexadecimal digits");
        return false;
    }
    if (!OptionalObject(package, "info", packagePath, packageInfo, error)) return false;
    if (!OptionalObject(package, "user", packagePath, user, error)) return false;
    // Has to follow the reading of "info", which replaces the whole object; a "token" inside
    // "info" is overwritten by this one.
    packageInfo.insert(QStringLiteral("token"), token.toString().toLower());

    const QString coursePath = dir.filePath(QStringLiteral("course.json"));
    QJsonObject course;
    if (!ReadObject(coursePath, course, error)) return false;
    if (!ReadHex(course, "cid", 12, coursePath, cid, error)) return false;
    const QJsonValue info = course.value(QStringLiteral("info"));
    if (!info.isObject()) {
        error = coursePath + QStringLiteral(": \"info\" must be a JSON object");
        return false;
    }
    courseInfo = info.toObject();
    const QJsonValue stamp = course.value(QStringLiteral("sync"));
    if (!stamp.isUndefined()) {
        // Without "sync" the member keeps its value. JSON numbers arrive as doubles: 12.5 fails
        // because trunc gives 12, and the 9e15 limit lies below 2^53, so every whole number let
        // through is exact and the cast loses nothing.
        const double d = stamp.toDouble(-1);
        if (!stamp.isDouble() || d != std::trunc(d) || d < 0 || d > 9e15) {
            error = coursePath + QStringLiteral(": \"sync\" must be a whole number");
            return false;
        }
        sync = qint64(d);
    }

    const QString contentPath = dir.filePath(QStringLiteral("content.json"));
    QJsonDocument contentDoc;
    if (!ReadJson(contentPath, contentDoc, error)) return false;
    if (!contentDoc.isArray()) {
        error = contentPath + QStringLiteral(": expected a JSON array");
        return false;
    }
    content = contentDoc.array();

    // The course picture goes in first, so content naming it again adds no second entry.
    QSet<QString> seen;
    const QJsonValue courseImg = courseInfo.value(QStringLiteral("img"));
    if (!courseImg.isUndefined() && !(courseImg.isString() && courseImg.toString().isEmpty())) {
        if (!courseImg.isString() || !CourseFiles::IsSafePictureName(courseImg.toString())) {
            error = coursePath + QStringLiteral(": info.img: picture names must be plain file names");
            return false;
        }
        pictures << courseImg.toString();
        seen.insert(courseImg.toString());
    }
    if (!CheckElements(content, contentPath, pictures, seen, error)) return false;

    // CheckElements has already proved each top-level element an object, so toObject() loses
    // nothing here. Nested items are not visited by this loop.
    for (const QJsonValue& v : content) {
        const CourseItem item = CourseItem::Read(v.toObject());
        // The identifier may be missing from the content, so media without one is skipped rather
        // than refused.
        if (!item.IsKnown() || item.IsSegment() || item.Kind() != ItemKind::Media || item.Id().isEmpty()) continue;
        // Both names are listed for each item, one per value of the flag, without looking whether
        // such files exist in the folder.
        mediaFiles << CourseFiles::MediaFileName(item, false) << CourseFiles::MediaFileName(item, true);
    }
    return true;
}
