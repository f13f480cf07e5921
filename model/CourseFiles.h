#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QString>
#include <QStringList>

class CourseItem;
struct CourseRecord;

// Names of the files a course keeps in its storage folder: media files at its top level, pictures in
// its sub-folder "data". Picture names come from the server; no name may ever lead a read or a
// write outside the storage folder.
namespace CourseFiles {

// Lowercase hexadecimal of the item identifier, "L" for the low-complexity variant, ".vexa".
QString MediaFileName(const QByteArray& itemId, bool low);
QString MediaFileName(const CourseItem& item, bool low);

// A picture name we are willing to use: not empty after trimming, not absolute, not ".", no "/" or
// "\", no "..", no NUL or other control character.
bool IsSafePictureName(const QString& name);

// folder + "/data/" + name; empty for a name that is not safe (such a picture is neither fetched nor shown).
QString ImagePath(const QString& folder, const QString& name);

// The HTML of a text item with every "/img" (case-sensitive) replaced by folder + "/data".
QString TextWithPictures(const QString& text, const QString& folder);

// For the text panel: the local file a picture reference of TextWithPictures' output may be read
// from. Only folder + "/data/" + a safe name qualifies; every other reference gives an empty string.
QString LocalPicturePath(const QString& folder, const QString& reference);

// The pictures a course uses, in fetching order: for every element of the content array, depth
// first, its `items` first, then its `img`, then every element of its `imgs`. Unsafe and empty
// names are left out, and a name is listed once.
QStringList PrefetchPictureNames(const QJsonArray& content);

// Every file `course` may keep in its storage folder, existing or not, as absolute clean paths: both
// variants of every item's media file, the course's picture and every picture its items name.
QStringList OwnPaths(const CourseRecord& course);

// Removes `course`'s own files, except those that another course of `all` keeping its files in the
// same folder names too (courses may share a folder, and the folder may hold the learner's own
// files), then the "data" folder and the storage folder when they are left empty. False when a file
// could not be removed or the course has no absolute folder (nothing is removed then).
bool RemoveOwnFiles(const CourseRecord& course, const QList<CourseRecord>& all);

}  // namespace CourseFiles
