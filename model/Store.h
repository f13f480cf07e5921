#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>

#include "model/CourseRecord.h"
#include "model/QueuedDownload.h"

// The program's SQL statements on "vx5.db", one named function each, grouped by table. Every value is
// bound, never pasted into a statement. Opening, upgrading and resetting the file stay with
// core/Database; the settings record loads and saves itself (core/Settings). Statements that belong
// together run in one transaction.
//
// Thread: GUI thread only, where the default connection was opened. Worker threads never call it;
// what they need is read here and handed to them as a copy.
//
// A statement whose failure the user must see takes a QSqlError* and fills it (ui/DatabaseError shows
// it); the others fail quietly as they always did: a position or a stamp that is not written is simply
// written again next time.
class Store {
public:
    Store() = delete;

    // ---- packages -------------------------------------------------------------------------------
    // The package's `info` column (PackageInfo as JSON); empty without a row.
    static QByteArray PackageInfoJson(const QByteArray& lid);
    // `user` is the PackageState as compact JSON.
    static void SetPackageUser(const QByteArray& lid, const QByteArray& user);
    static void SetPackageUserAndInfo(const QByteArray& lid, const QByteArray& user, const QString& info);
    static void SetPackageInfo(const QByteArray& lid, const QString& info);
    // The package with its courses and download rows, all or nothing. The caller empties the side panel.
    static void RemovePackage(const QByteArray& lid);

    // ---- courses --------------------------------------------------------------------------------
    // The courses list: lid, cid, path and info of every course whose package is present, the most
    // recently opened first.
    static QList<CourseRecord> CoursesByLastOpened(QSqlError* error);
    // lid, cid, path, info and data of every course, with its package or without: what each one keeps
    // in its folder.
    static QList<CourseRecord> CourseFolders(QSqlError* error);
    // A course joined with its package, and the package's `user` column. Nothing when there is no such
    // row or the statement failed; `error` tells the two apart.
    struct CourseWithUser {
        CourseRecord row;
        QByteArray user;
    };
    static std::optional<CourseWithUser> CourseWithPackage(const QByteArray& lid, const QByteArray& cid,
                                                           QSqlError* error);
    // `info` as compact JSON text, `data` as compact JSON, `sync` the server's stamp.
    static void SetCourseDocuments(const QByteArray& lid, const QByteArray& cid, const QString& info,
                                   const QByteArray& data, qint64 sync);
    static void SetCourseLastOpened(const QByteArray& lid, const QByteArray& cid, qint64 msecsSinceEpoch);
    static void SetCoursePath(const QByteArray& lid, const QByteArray& cid, const QString& path);
    static void DeleteCourse(const QByteArray& lid, const QByteArray& cid);

    // ---- uploads --------------------------------------------------------------------------------
    // Every queued record as (id, body), in table order.
    static QList<QPair<qint64, QByteArray>> PendingUploads();
    // The new row's id; 0 when it could not be written.
    static qint64 AddUpload(const QByteArray& body);
    static void DeleteUpload(qint64 id);

    // ---- metas ----------------------------------------------------------------------------------
    // The one number an item keeps (key 0); 0 without a row or when the query fails.
    static qint64 ItemNumber(const QByteArray& itemId);
    static void SetItemNumber(const QByteArray& itemId, qint64 value);
    // A lecture's: the second playback stopped at.
    static int ResumeSecond(const QByteArray& itemId) { return int(ItemNumber(itemId)); }
    static void SetResumeSecond(const QByteArray& itemId, int second) { SetItemNumber(itemId, second); }
    // An exam's: the time, in seconds since 1970 UTC, from which its retake wait is counted. A failed
    // write is not reported: the panel's countdown runs from its own value all the same.
    static qint64 ExamWaitStart(const QByteArray& examId) { return ItemNumber(examId); }
    static void SetExamWaitStart(const QByteArray& examId, qint64 start) { SetItemNumber(examId, start); }

    // ---- downloads ------------------------------------------------------------------------------
    // Every row in the order of `id`, each waiting.
    static QList<QueuedDownload> Downloads();
    // The new row's id, or -1 when the insert failed (the unique index refuses a second copy of a file).
    static qint64 AddDownload(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid, bool low,
                              qint64 size, const QString& name);
    static void RemoveDownload(qint64 id);
    // Where a course keeps its files and the path token of its package; found is false when the
    // course or its package is no longer stored.
    struct CourseLocation {
        bool found = false;
        QString folder;
        QString token;
    };
    static CourseLocation FindCourseLocation(const QByteArray& lid, const QByteArray& cid);

    // ---- the course import ----------------------------------------------------------------------
    // On the import's own connection, inside its transaction: `q` belongs to that connection.
    static bool SelectPackageUser(QSqlQuery& q, const QByteArray& lid);
    static bool SelectCoursePlace(QSqlQuery& q, const QByteArray& lid, const QByteArray& cid);
    static bool InsertPackage(QSqlQuery& q, const QByteArray& lid, const QByteArray& user, const QByteArray& info);
    static bool UpdatePackageUserAndInfo(QSqlQuery& q, const QByteArray& lid, const QByteArray& user,
                                         const QByteArray& info);
    static bool UpdatePackageInfo(QSqlQuery& q, const QByteArray& lid, const QByteArray& info);
    static bool InsertCourse(QSqlQuery& q, const QByteArray& lid, const QByteArray& cid, const QByteArray& data,
                             const QByteArray& info, const QString& path, qint64 sync, const QVariant& last);
    static bool UpdateCourse(QSqlQuery& q, const QByteArray& lid, const QByteArray& cid, const QByteArray& data,
                             const QByteArray& info, const QString& path, qint64 sync, const QVariant& last);

    // ---- configs --------------------------------------------------------------------------------
    // Runs the version query only for its error: NoError when the open file answers as a database.
    static QSqlError VersionQueryError();

private:
    // Prepares `sql` on `q` and binds `values` in order; false when the statement failed.
    static bool Run(QSqlQuery& q, const char* sql, const QVariantList& values);
    // The courses a statement selects, each read by column name.
    static QList<CourseRecord> CourseRows(const char* sql, QSqlError* error);
};
