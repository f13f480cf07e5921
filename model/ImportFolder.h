#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// A publisher's course folder (docs/course-folder.md), read and checked as a whole before anything is
// written: package.json, course.json, content.json, pictures in data/, media files in media/.
struct ImportFolder {
    QString folder;
    QByteArray lid, cid;      // 12 bytes each
    QJsonObject packageInfo;  // the package information with the path token under "token"
    QJsonObject user;         // package state for a package that is new to the profile
    QJsonObject courseInfo;
    QJsonArray content;
    qint64 sync = 0;
    QStringList pictures;    // every picture name the course uses, each once
    QStringList mediaFiles;  // the media file names the content can use (both variants)

    // False with a message that names the file and the fault.
    bool Read(const QString& path, QString& error);

    // True when the folder holds at least one of the three documents: a folder without any of them is
    // not a course at all, one with some of them is a course with a fault.
    static bool HasCourseFiles(const QString& path);
};
