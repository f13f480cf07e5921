/*
 * Brings a course folder into the profile as rows and copied files. Run drives it all:
 * ImportFolder parses the folder into `in`, two lookups fill `old`, and these two decide the
 * storage folder, which files are copied and whether rows are inserted or updated. Each step that
 * can fail leaves through Fail, so the message and the returned code are set together. Counters
 * and flags are members that the accessors read after Run.
 */
#include "model/CourseImport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

#include "model/CourseListing.h"
#include "model/Ids.h"
#include "model/ImportFolder.h"
#include "model/Store.h"

namespace {
QByteArray Compact(const QJsonObject& o) {
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}
QByteArray Compact(const QJsonArray& a) {
    return QJsonDocument(a).toJson(QJsonDocument::Compact);
}

// What the database held before the import. `last` stays a QVariant so that a NULL survives, and
// packageHasUser is false both for NULL and for an empty value.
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
    // Source and destination can be one file, when a course is imported from its own storage
    // folder. Without this test the remove below would delete the only copy.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath()) return true;
    // Size alone decides here; the contents are not compared.
    if (skipSameSize && to.exists() && to.size() == from.size()) return true;
    // QFile::copy refuses to overwrite, so an old file has to go first.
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

CourseImport::CourseImport(QSqlDatabase db, const QString& profile) : db_(db), profile_(profile) {}

CourseImport::Fault CourseImport::Fail(Fault fault, const QString& message) {
    error_ = message;
    return fault;
}

CourseImport::Fault CourseImport::Run(const QString& path) {
    // Clears the results of an earlier Run; the options given by SetStorage and SetLast stay in
    // force.
    error_.clear();
    missing_.clear();
    pictures_ = media_ = listed_ = 0;
    updated_ = false;

    const QFileInfo where(path);
    if (!where.isDir()) return Fail(Fault::NotCourse, path + QStringLiteral(": no such folder"));
    if (!ImportFolder::HasCourseFiles(path))
        return Fail(Fault::NotCourse,
                    where.absoluteFilePath() + QStringLiteral(": no package.json, course.json or content.json"));
    ImportFolder in;
    QString message;
    if (!in.Read(path, message)) return Fail(Fault::Malformed, message);
    // Set before the database work, so Lid() and Cid() name the course even when a later step
    // fails.
    lid_ = in.lid;
    cid_ = in.cid;

    Existing old;
    {
        // The lookup query ends with this block, so no SELECT is still open when the transaction
        // starts. A false return is a database failure; a missing row only means that the package
        // or course is new.
        QSqlQuery q(db_);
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
    updated_ = old.course;

    // An explicit option wins over the stored path, and the stored path over the default place
    // under the profile.
    if (!storageOption_.isEmpty()) storage_ = storageOption_;
    else if (old.course && !old.path.isEmpty()) storage_ = old.path;  // keep a location the user chose
    else
        storage_ = QDir(profile_).filePath(QStringLiteral("courses/") + Ids::ToHex(in.lid) + QLatin1Char('/') +
                                           Ids::ToHex(in.cid));
    // The path goes into the course row, so it is made absolute and does not depend on the working
    // directory of a later run.
    storage_ = QDir::cleanPath(QDir(storage_).absolutePath());
    if (!QDir().mkpath(storage_ + QStringLiteral("/data")))
        return Fail(Fault::Storage, storage_ + QStringLiteral(": cannot create the storage folder"));

    for (const QString& name : in.pictures) {
        const QString src = in.folder + QStringLiteral("/data/") + name;
        // A picture the folder lacks does not stop the import; its name is kept for
        // MissingPictures().
        if (!QFileInfo(src).isFile()) {
            missing_ << name;
            continue;
        }
        // Pictures are copied again even at equal size, so a changed picture of the same length
        // still arrives.
        if (!CopyFile(src, storage_ + QStringLiteral("/data/") + name, false, pictures_, message))
            return Fail(Fault::Storage, message);
    }
    for (const QString& name : in.mediaFiles) {
        const QString src = in.folder + QStringLiteral("/media/") + name;
        // An absent media file is passed over without a count or a message, and one already there
        // with the same size is not copied again.
        if (QFileInfo(src).isFile() && !CopyFile(src, storage_ + QLatin1Char('/') + name, true, media_, message))
            return Fail(Fault::Storage, message);
    }

    QVariant last = lastOption_;
    // For a known course the old value is kept even when it is NULL, so updating a course that was
    // never opened does not mark it as opened.
    if (last.isNull()) last = old.course ? old.last : QVariant(QDateTime::currentMSecsSinceEpoch());

    // Only the rows are covered by the transaction: files copied above stay in the storage folder
    // when a write fails.
    if (!db_.transaction())
        return Fail(Fault::Database, QStringLiteral("cannot start a transaction: ") + db_.lastError().text());
    QSqlQuery q(db_);
    const QByteArray packageInfo = Compact(in.packageInfo), user = Compact(in.user);
    const QByteArray courseInfo = Compact(in.courseInfo), content = Compact(in.content);
    bool ok;
    // A package row without user data gets it from the folder; one that has some changes only its
    // info.
    if (!old.package) ok = Store::InsertPackage(q, in.lid, user, packageInfo);
    else if (!old.packageHasUser) ok = Store::UpdatePackageUserAndInfo(q, in.lid, user, packageInfo);
    else ok = Store::UpdatePackageInfo(q, in.lid, packageInfo);  // the user's passed exams are theirs
    if (ok) {
        ok = old.course ? Store::UpdateCourse(q, in.lid, in.cid, content, courseInfo, storage_, in.sync, last)
                        : Store::InsertCourse(q, in.lid, in.cid, content, courseInfo, storage_, in.sync, last);
    }
    if (ok && db_.commit()) {
        // Counted only after the commit. A segment followed by three listed items gives 3.
        for (const ListedRow& row : CourseListing::Build(in.content))
            if (!row.item.IsSegment()) ++listed_;
        return Fault::None;
    }
    // Read before the rollback, which may replace the connection's error. When the commit was what
    // failed, the query has no error and the connection's text is used.
    message = q.lastError().isValid() ? q.lastError().text() : db_.lastError().text();
    db_.rollback();
    return Fail(Fault::Database, QStringLiteral("database write failed, nothing imported: ") + message);
}
