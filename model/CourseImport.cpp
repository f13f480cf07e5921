#include "model/CourseImport.h"

#include "model/CourseListing.h"
#include "model/Ids.h"
#include "model/ImportFolder.h"
#include "model/Store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

namespace {
QByteArray Compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }
QByteArray Compact(const QJsonArray& a) { return QJsonDocument(a).toJson(QJsonDocument::Compact); }

struct Existing {
    bool course = false;
    QString path;
    QVariant last;
    bool package = false;
    bool packageHasUser = false;
};

// Replaces dst with a copy of src; QFile::copy writes a temporary file and renames it, so a failed
// copy never leaves a short media file that the player would take for a partial download.
bool CopyFile(const QString& src, const QString& dst, bool skipSameSize, int& copied, QString& error) {
    const QFileInfo from(src), to(dst);
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath()) return true;
    if (skipSameSize && to.exists() && to.size() == from.size()) return true;
    if (to.exists() && !QFile::remove(dst)) {
        error = dst + QStringLiteral(": cannot replace");
        return false;
    }
    if (!QFile::copy(src, dst)) {
        error = dst + QStringLiteral(": cannot copy from ") + src;
        return false;
    }
    ++copied;
    return true;
}
}  // namespace

CourseImport::CourseImport(QSqlDatabase db, const QString& profile) : db(db), profile(profile) {}

CourseImport::Fault CourseImport::Fail(Fault fault, const QString& message) {
    error = message;
    return fault;
}

CourseImport::Fault CourseImport::Run(const QString& path) {
    error.clear();
    missing.clear();
    pictures = media = listed = 0;
    updated = false;

    const QFileInfo where(path);
    if (!where.isDir()) return Fail(Fault::NotCourse, path + QStringLiteral(": no such folder"));
    if (!ImportFolder::HasCourseFiles(path))
        return Fail(Fault::NotCourse, where.absoluteFilePath() +
                                          QStringLiteral(": no package.json, course.json or content.json"));
    ImportFolder in;
    QString message;
    if (!in.Read(path, message)) return Fail(Fault::Malformed, message);
    lid = in.lid;
    cid = in.cid;

    Existing old;
    {
        QSqlQuery q(db);
        if (!Store::SelectPackageUser(q, in.lid))
            return Fail(Fault::Database, QStringLiteral("cannot read the packages table: ") + q.lastError().text());
        if (q.next()) {
            old.package = true;
            old.packageHasUser = !q.value(0).isNull() && !q.value(0).toByteArray().isEmpty();
        }
        if (!Store::SelectCoursePlace(q, in.lid, in.cid))
            return Fail(Fault::Database, QStringLiteral("cannot read the courses table: ") + q.lastError().text());
        if (q.next()) {
            old.course = true;
            old.path = q.value(0).toString();
            old.last = q.value(1);
        }
    }
    updated = old.course;

    if (!storageOption.isEmpty()) storage = storageOption;
    else if (old.course && !old.path.isEmpty()) storage = old.path;  // keep a location the user chose
    else
        storage = QDir(profile).filePath(QStringLiteral("courses/") + Ids::ToHex(in.lid) + QLatin1Char('/') +
                                         Ids::ToHex(in.cid));
    storage = QDir::cleanPath(QDir(storage).absolutePath());
    if (!QDir().mkpath(storage + QStringLiteral("/data")))
        return Fail(Fault::Storage, storage + QStringLiteral(": cannot create the storage folder"));

    for (const QString& name : in.pictures) {
        const QString src = in.folder + QStringLiteral("/data/") + name;
        if (!QFileInfo(src).isFile()) {
            missing << name;
            continue;
        }
        if (!CopyFile(src, storage + QStringLiteral("/data/") + name, false, pictures, message))
            return Fail(Fault::Storage, message);
    }
    for (const QString& name : in.mediaFiles) {
        const QString src = in.folder + QStringLiteral("/media/") + name;
        if (QFileInfo(src).isFile() && !CopyFile(src, storage + QLatin1Char('/') + name, true, media, message))
            return Fail(Fault::Storage, message);
    }

    QVariant last = lastOption;
    if (last.isNull()) last = old.course ? old.last : QVariant(QDateTime::currentMSecsSinceEpoch());

    if (!db.transaction())
        return Fail(Fault::Database, QStringLiteral("cannot start a transaction: ") + db.lastError().text());
    QSqlQuery q(db);
    const QByteArray packageInfo = Compact(in.packageInfo), user = Compact(in.user);
    const QByteArray courseInfo = Compact(in.courseInfo), content = Compact(in.content);
    bool ok;
    if (!old.package) ok = Store::InsertPackage(q, in.lid, user, packageInfo);
    else if (!old.packageHasUser) ok = Store::UpdatePackageUserAndInfo(q, in.lid, user, packageInfo);
    else ok = Store::UpdatePackageInfo(q, in.lid, packageInfo);  // the user's passed exams are theirs
    if (ok) {
        ok = old.course ? Store::UpdateCourse(q, in.lid, in.cid, content, courseInfo, storage, in.sync, last)
                        : Store::InsertCourse(q, in.lid, in.cid, content, courseInfo, storage, in.sync, last);
    }
    if (ok && db.commit()) {
        for (const ListedRow& row : CourseListing::Build(in.content))
            if (!row.item.IsSegment()) ++listed;
        return Fault::None;
    }
    message = q.lastError().isValid() ? q.lastError().text() : db.lastError().text();
    db.rollback();
    return Fail(Fault::Database, QStringLiteral("database write failed, nothing imported: ") + message);
}
