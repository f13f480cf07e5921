/*
 * Runs the download list's SQL on the default database connection. LoadAll, Insert and Remove work
 * on the `downloads` table, while FindCourse joins a course with its package to tell where files
 * go and which token their address needs. Failures show only in the return values, and Remove
 * reports none.
 */
#include "downloads/DownloadQueries.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include "model/PackageInfo.h"

namespace DownloadQueries {

QList<QueuedDownload> LoadAll() {
    QList<QueuedDownload> rows;
    QSqlQuery q;
    q.setForwardOnly(true);
    // A failed query gives the same empty list as an empty table.
    if (!q.exec(QStringLiteral("SELECT * FROM downloads"))) return rows;
    // SELECT * leaves the column order to the table, so positions are looked up by name, once for
    // all rows.
    const QSqlRecord r = q.record();
    const int id = r.indexOf(QStringLiteral("id")), lid = r.indexOf(QStringLiteral("lid")),
              cid = r.indexOf(QStringLiteral("cid")), mid = r.indexOf(QStringLiteral("mid")),
              low = r.indexOf(QStringLiteral("low")), size = r.indexOf(QStringLiteral("size")),
              name = r.indexOf(QStringLiteral("name"));
    while (q.next()) {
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

qint64 Insert(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid, bool low, qint64 size,
              const QString& name) {
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, ?, ?, ?)"));
    // Values bind by position: these calls must keep the order of the column list.
    q.addBindValue(lid);
    q.addBindValue(cid);
    q.addBindValue(mid);
    q.addBindValue(low ? 1 : 0);
    q.addBindValue(size);
    q.addBindValue(name);
    if (!q.exec()) return -1;
    return q.lastInsertId().toLongLong();
}

void Remove(qint64 id) {
    QSqlQuery q;
    q.prepare(QStringLiteral("DELETE FROM downloads WHERE id=?"));
    q.addBindValue(id);
    q.exec();
}

CourseLocation FindCourse(const QByteArray& lid, const QByteArray& cid) {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT c.path, l.info FROM courses AS c JOIN packages AS l ON c.lid = l.lid "
                             "WHERE c.lid = ? AND c.cid = ?"));
    q.addBindValue(lid);
    q.addBindValue(cid);
    CourseLocation location;
    // A failed statement and a missing row look alike to the caller. The inner join gives no row
    // when either the course or its package is absent.
    if (!q.exec() || !q.next()) return location;
    location.folder = q.value(0).toString();
    location.token = PackageInfo::Parse(q.value(1).toByteArray()).token;
    // A row alone is not enough: with an empty folder or a package info that yields no token, the
    // course counts as not found, though the other field may be filled.
    location.found = !location.folder.isEmpty() && !location.token.isEmpty();
    return location;
}

}  // namespace DownloadQueries
