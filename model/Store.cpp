/*
 * Turns calls into prepared SQL statements and the rows they find into plain values. Statements
 * with values go through one helper that binds by position, so a value list must follow the order
 * of the question marks in its statement. Functions that make their own query work on the default
 * connection. The import group takes the caller's query instead, and with it that query's
 * connection and transaction, and hands back success or failure for the caller to act on.
 */
#include "model/Store.h"

#include <QSqlDatabase>
#include <QSqlRecord>

#include "model/PackageInfo.h"

bool Store::Run(QSqlQuery& q, const char* sql, const QVariantList& values) {
    q.prepare(QString::fromLatin1(sql));
    for (const QVariant& v : values) q.addBindValue(v);
    return q.exec();
}

// ---- packages -----------------------------------------------------------------------------------

QByteArray Store::PackageInfoJson(const QByteArray& lid) {
    QSqlQuery q;
    // next() runs after a successful query and steps onto the first row; a failed query and a
    // missing row both give an empty array.
    return Run(q, "SELECT info FROM packages WHERE lid = ?", {lid}) && q.next() ? q.value(0).toByteArray()
                                                                                : QByteArray();
}

void Store::SetPackageUser(const QByteArray& lid, const QByteArray& user) {
    QSqlQuery q;
    // An unknown `lid` matches no row: nothing is written and no package is created.
    Run(q, "UPDATE packages SET user=? WHERE lid=?", {user, lid});
}

void Store::SetPackageUserAndInfo(const QByteArray& lid, const QByteArray& user, const QString& info) {
    QSqlQuery q;
    // One statement for both columns, so they change together or not at all.
    Run(q, "UPDATE packages SET user=?, info=? WHERE lid=?", {user, info, lid});
}

void Store::SetPackageInfo(const QByteArray& lid, const QString& info) {
    QSqlQuery q;
    Run(q, "UPDATE packages SET info=? WHERE lid=?", {info, lid});
}

void Store::RemovePackage(const QByteArray& lid) {
    QSqlDatabase db = QSqlDatabase::database();
    // Without a transaction (one already runs, or the driver refuses) each statement still runs.
    const bool whole = db.transaction();
    QSqlQuery q;
    bool ok = true;
    // Run stands before `ok` so that a failed delete does not skip the ones after it. If the
    // second of the three fails, the third still runs and `ok` stays false.
    for (const char* sql : {"DELETE FROM packages WHERE lid = ?", "DELETE FROM courses WHERE lid = ?",
                            "DELETE FROM downloads WHERE lid = ?"})
        ok = Run(q, sql, {lid}) && ok;
    // A transaction begun elsewhere is left for its owner to end; committing here would cut it
    // short.
    if (!whole) return;
    // A failed commit can leave the transaction open, so the rollback serves both cases: it brings
    // the rows back and frees the connection for the next transaction.
    if (!ok || !db.commit()) db.rollback();
}

// ---- courses ------------------------------------------------------------------------------------

QList<CourseRecord> Store::CourseRows(const char* sql, QSqlError* error) {
    QList<CourseRecord> rows;
    QSqlQuery q;
    // Must be set before the statement executes. The rows are read once from first to last, so Qt
    // need not cache those already passed.
    q.setForwardOnly(true);
    if (!Run(q, sql, {})) {
        if (error) *error = q.lastError();
        return rows;
    }
    while (q.next()) rows.append(CourseRecord::FromRecord(q.record()));
    // Clears whatever an earlier call left in the caller's variable.
    if (error) *error = QSqlError();
    return rows;
}

QList<CourseRecord> Store::CoursesByLastOpened(QSqlError* error) {
    // SQLite sorts NULL below every number, so with DESC a course whose `last` is NULL comes at
    // the end.
    return CourseRows(
        "SELECT c.lid, c.cid, c.path, c.info FROM courses AS c JOIN packages AS l ON c.lid = l.lid "
        "ORDER BY c.last DESC",
        error);
}

QList<CourseRecord> Store::CourseFolders(QSqlError* error) {
    return CourseRows("SELECT lid, cid, path, info, data FROM courses", error);
}

std::optional<Store::CourseWithUser> Store::CourseWithPackage(const QByteArray& lid, const QByteArray& cid,
                                                              QSqlError* error) {
    // Both tables have `lid` and `info`. The star lists the columns of `courses` first and a
    // lookup by name takes the first match, so swapping the tables in the join would deliver the
    // package's `info` as the course's.
    QSqlQuery q;
    const bool ran = Run(
        q, "SELECT * FROM courses AS c JOIN packages AS l ON c.lid = l.lid WHERE c.lid = ? AND c.cid = ?", {lid, cid});
    // Set before the row is looked for: a course that does not exist returns nothing with a
    // cleared error.
    if (error) *error = ran ? QSqlError() : q.lastError();
    if (!ran || !q.next()) return std::nullopt;
    return CourseWithUser{CourseRecord::FromRecord(q.record()), q.value(QStringLiteral("user")).toByteArray()};
}

void Store::SetCourseDocuments(const QByteArray& lid, const QByteArray& cid, const QString& info,
                               const QByteArray& data, qint64 sync) {
    QSqlQuery q;
    // The stamp is written in the same statement as its documents, so a failed write cannot leave
    // a new stamp beside old documents.
    Run(q, "UPDATE courses SET info=?, data=?, sync=? WHERE lid = ? AND cid = ?", {info, data, sync, lid, cid});
}

void Store::SetCourseLastOpened(const QByteArray& lid, const QByteArray& cid, qint64 msecsSinceEpoch) {
    QSqlQuery q;
    // This is the value CoursesByLastOpened sorts by.
    Run(q, "UPDATE courses SET last = ? WHERE lid = ? AND cid = ?", {msecsSinceEpoch, lid, cid});
}

void Store::SetCoursePath(const QByteArray& lid, const QByteArray& cid, const QString& path) {
    QSqlQuery q;
    Run(q, "UPDATE courses SET path = ? WHERE lid = ? AND cid = ?", {path, lid, cid});
}

void Store::DeleteCourse(const QByteArray& lid, const QByteArray& cid) {
    QSqlQuery q;
    // Names the course row alone; the package stays, unlike in RemovePackage.
    Run(q, "DELETE FROM courses WHERE lid=? AND cid=?", {lid, cid});
}

// ---- uploads ------------------------------------------------------------------------------------

QList<QPair<qint64, QByteArray>> Store::PendingUploads() {
    QList<QPair<qint64, QByteArray>> rows;
    QSqlQuery q;
    if (!Run(q, "SELECT * FROM uploads", {})) return rows;
    while (q.next())
        rows.append({q.value(QStringLiteral("id")).toLongLong(), q.value(QStringLiteral("body")).toByteArray()});
    return rows;
}

qint64 Store::AddUpload(const QByteArray& body) {
    QSqlQuery q;
    // Failure is 0 here but -1 in AddDownload, so the two results need different tests.
    return Run(q, "INSERT INTO uploads (body) VALUES (?)", {body}) ? q.lastInsertId().toLongLong() : 0;
}

void Store::DeleteUpload(qint64 id) {
    QSqlQuery q;
    Run(q, "DELETE FROM uploads WHERE id = ?", {id});
}

// ---- metas --------------------------------------------------------------------------------------

qint64 Store::ItemNumber(const QByteArray& itemId) {
    QSqlQuery q;
    return Run(q, "SELECT num FROM metas WHERE id=? AND key=0", {itemId}) && q.next() ? q.value(0).toLongLong() : 0;
}

void Store::SetItemNumber(const QByteArray& itemId, qint64 value) {
    QSqlQuery q;
    // REPLACE deletes a row that collides on a unique key and inserts a new one, so a first write
    // and a later one need no separate statements.
    Run(q, "REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)", {itemId, value});
}

// ---- downloads ----------------------------------------------------------------------------------

QList<QueuedDownload> Store::Downloads() {
    QList<QueuedDownload> rows;
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!Run(q, "SELECT * FROM downloads", {})) return rows;
    // The positions are looked up by name once, before the loop, so the star may deliver the
    // columns in any order.
    const QSqlRecord r = q.record();
    const int id = r.indexOf(QStringLiteral("id")), lid = r.indexOf(QStringLiteral("lid")),
              cid = r.indexOf(QStringLiteral("cid")), mid = r.indexOf(QStringLiteral("mid")),
              low = r.indexOf(QStringLiteral("low")), size = r.indexOf(QStringLiteral("size")),
              name = r.indexOf(QStringLiteral("name"));
    while (q.next()) {
        // A fresh value for every row: `state` and `code` are not read from the table and keep
        // their defaults.
        QueuedDownload row;
        row.id = q.value(id).toLongLong();
        row.lid = q.value(lid).toByteArray();
        row.cid = q.value(cid).toByteArray();
        row.mid = q.value(mid).toByteArray();
        row.low = q.value(low).toInt() != 0;
        row.size = q.value(size).toLongLong();
        row.name = q.value(name).toString();
        rows << row;
    }
    return rows;
}

qint64 Store::AddDownload(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid, bool low, qint64 size,
                          const QString& name) {
    QSqlQuery q;
    // `low` is stored as 1 or 0, and Downloads reads it back as true for anything but 0.
    if (!Run(q, "INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, ?, ?, ?)",
             {lid, cid, mid, low ? 1 : 0, size, name}))
        return -1;
    return q.lastInsertId().toLongLong();
}

void Store::RemoveDownload(qint64 id) {
    QSqlQuery q;
    Run(q, "DELETE FROM downloads WHERE id=?", {id});
}

Store::CourseLocation Store::FindCourseLocation(const QByteArray& lid, const QByteArray& cid) {
    QSqlQuery q;
    CourseLocation location;
    if (!Run(q,
             "SELECT c.path, l.info FROM courses AS c JOIN packages AS l ON c.lid = l.lid "
             "WHERE c.lid = ? AND c.cid = ?",
             {lid, cid}) ||
        !q.next())
        return location;
    location.folder = q.value(0).toString();
    // Parse leaves the token empty when it is malformed, so a damaged `info` ends up as not found.
    location.token = PackageInfo::Parse(q.value(1).toByteArray()).token;
    // With a folder but no token, `folder` is filled while `found` is false, so callers must test
    // `found` first.
    location.found = !location.folder.isEmpty() && !location.token.isEmpty();
    return location;
}

// ---- the course import --------------------------------------------------------------------------

bool Store::SelectPackageUser(QSqlQuery& q, const QByteArray& lid) {
    // True means the statement ran, not that a row exists; the caller learns that from q.next().
    return Run(q, "SELECT user FROM packages WHERE lid = ?", {lid});
}

bool Store::SelectCoursePlace(QSqlQuery& q, const QByteArray& lid, const QByteArray& cid) {
    return Run(q, "SELECT path, last FROM courses WHERE lid = ? AND cid = ?", {lid, cid});
}

bool Store::InsertPackage(QSqlQuery& q, const QByteArray& lid, const QByteArray& user, const QByteArray& info) {
    // `info` is converted so that it is bound as text, while `user` is bound as a blob.
    return Run(q, "INSERT INTO packages (lid, user, info) VALUES (?, ?, ?)", {lid, user, QString::fromUtf8(info)});
}

bool Store::UpdatePackageUserAndInfo(QSqlQuery& q, const QByteArray& lid, const QByteArray& user,
                                     const QByteArray& info) {
    return Run(q, "UPDATE packages SET user = ?, info = ? WHERE lid = ?", {user, QString::fromUtf8(info), lid});
}

bool Store::UpdatePackageInfo(QSqlQuery& q, const QByteArray& lid, const QByteArray& info) {
    // Leaves `user` as it is, and with it the passed exams.
    return Run(q, "UPDATE packages SET info = ? WHERE lid = ?", {QString::fromUtf8(info), lid});
}

bool Store::InsertCourse(QSqlQuery& q, const QByteArray& lid, const QByteArray& cid, const QByteArray& data,
                         const QByteArray& info, const QString& path, qint64 sync, const QVariant& last) {
    // `last` is a QVariant so that a null one can be stored as NULL.
    return Run(q, "INSERT INTO courses (lid, cid, data, info, path, sync, last) VALUES (?, ?, ?, ?, ?, ?, ?)",
               {lid, cid, data, QString::fromUtf8(info), path, sync, last});
}

bool Store::UpdateCourse(QSqlQuery& q, const QByteArray& lid, const QByteArray& cid, const QByteArray& data,
                         const QByteArray& info, const QString& path, qint64 sync, const QVariant& last) {
    // `path` and `last` are overwritten too; to keep them, read them with SelectCoursePlace first
    // and pass them in.
    return Run(q, "UPDATE courses SET data = ?, info = ?, path = ?, sync = ?, last = ? WHERE lid = ? AND cid = ?",
               {data, QString::fromUtf8(info), path, sync, last, lid, cid});
}

// ---- configs ------------------------------------------------------------------------------------

QSqlError Store::VersionQueryError() {
    // SQLite may open a file that is no database without complaint and fail at the first
    // statement, hence a real query. A missing version row is no error.
    QSqlQuery probe;
    probe.exec(QStringLiteral("SELECT val FROM configs WHERE key='ver'"));
    return probe.lastError();
}
