#pragma once
#include "model/CourseRecord.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QSqlError>
#include <QString>
#include <optional>

// The program's SQL statements on "vx5.db", one named function each, grouped by table. Every value is
// bound, never pasted into a statement. Opening, upgrading and resetting the file and removing a whole
// package stay with core/Database; the settings record loads and saves itself (core/Settings).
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

    // ---- courses --------------------------------------------------------------------------------
    // The courses list: lid, cid, path and info of every course whose package is present, the most
    // recently opened first.
    static QList<CourseRecord> CoursesByLastOpened(QSqlError* error);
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
    // Key 0 of an item: the second playback stopped at; 0 without a row.
    static int ResumeSecond(const QByteArray& itemId);
    static void SetResumeSecond(const QByteArray& itemId, int second);

    // ---- configs --------------------------------------------------------------------------------
    // Runs the version query only for its error: NoError when the open file answers as a database.
    static QSqlError VersionQueryError();
};
