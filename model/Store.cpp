#include "model/Store.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

// ---- packages -----------------------------------------------------------------------------------

QByteArray Store::PackageInfoJson(const QByteArray& lid) {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT info FROM packages WHERE lid = ?"));
    q.addBindValue(lid);
    return q.exec() && q.next() ? q.value(0).toByteArray() : QByteArray();
}

void Store::SetPackageUser(const QByteArray& lid, const QByteArray& user) {
    QSqlQuery q;
    q.prepare(QStringLiteral("UPDATE packages SET user=? WHERE lid=?"));
    q.addBindValue(user);
    q.addBindValue(lid);
    q.exec();
}

void Store::SetPackageUserAndInfo(const QByteArray& lid, const QByteArray& user, const QString& info) {
    QSqlQuery q;
    q.prepare(QStringLiteral("UPDATE packages SET user=?, info=? WHERE lid=?"));
    q.addBindValue(user);
    q.addBindValue(info);
    q.addBindValue(lid);
    q.exec();
}

// ---- courses ------------------------------------------------------------------------------------

QList<CourseRecord> Store::CoursesByLastOpened(QSqlError* error) {
    QList<CourseRecord> rows;
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT c.lid, c.cid, c.path, c.info FROM courses AS c "
                               "JOIN packages AS l ON c.lid = l.lid ORDER BY c.last DESC"))) {
        if (error) *error = q.lastError();
        return rows;
    }
    while (q.next()) {
        CourseRecord row;
        row.lid = q.value(0).toByteArray();
        row.cid = q.value(1).toByteArray();
        row.path = q.value(2).toString();
        row.info = q.value(3).toByteArray();
        rows.append(row);
    }
    if (error) *error = QSqlError();
    return rows;
}

std::optional<Store::CourseWithUser> Store::CourseWithPackage(const QByteArray& lid, const QByteArray& cid,
                                                              QSqlError* error) {
    QSqlQuery q;
    q.prepare(QStringLiteral(
        "SELECT * FROM courses AS c JOIN packages AS l ON c.lid = l.lid WHERE c.lid = ? AND c.cid = ?"));
    q.addBindValue(lid);
    q.addBindValue(cid);
    const bool ran = q.exec();
    if (error) *error = ran ? QSqlError() : q.lastError();
    if (!ran || !q.next()) return std::nullopt;
    return CourseWithUser{CourseRecord::FromRecord(q.record()), q.value(QStringLiteral("user")).toByteArray()};
}

void Store::SetCourseDocuments(const QByteArray& lid, const QByteArray& cid, const QString& info,
                               const QByteArray& data, qint64 sync) {
    QSqlQuery q;
    q.prepare(QStringLiteral("UPDATE courses SET info=?, data=?, sync=? WHERE lid = ? AND cid = ?"));
    q.addBindValue(info);
    q.addBindValue(data);
    q.addBindValue(sync);
    q.addBindValue(lid);
    q.addBindValue(cid);
    q.exec();
}

void Store::SetCourseLastOpened(const QByteArray& lid, const QByteArray& cid, qint64 msecsSinceEpoch) {
    QSqlQuery q;
    q.prepare(QStringLiteral("UPDATE courses SET last = ? WHERE lid = ? AND cid = ?"));
    q.addBindValue(msecsSinceEpoch);
    q.addBindValue(lid);
    q.addBindValue(cid);
    q.exec();
}

void Store::SetCoursePath(const QByteArray& lid, const QByteArray& cid, const QString& path) {
    QSqlQuery q;
    q.prepare(QStringLiteral("UPDATE courses SET path = ? WHERE lid = ? AND cid = ?"));
    q.addBindValue(path);
    q.addBindValue(lid);
    q.addBindValue(cid);
    q.exec();
}

void Store::DeleteCourse(const QByteArray& lid, const QByteArray& cid) {
    QSqlQuery q;
    q.prepare(QStringLiteral("DELETE FROM courses WHERE lid=? AND cid=?"));
    q.addBindValue(lid);
    q.addBindValue(cid);
    q.exec();
}

// ---- uploads ------------------------------------------------------------------------------------

QList<QPair<qint64, QByteArray>> Store::PendingUploads() {
    QList<QPair<qint64, QByteArray>> rows;
    QSqlQuery q;
    if (!q.exec(QStringLiteral("SELECT * FROM uploads"))) return rows;
    while (q.next())
        rows.append({q.value(QStringLiteral("id")).toLongLong(), q.value(QStringLiteral("body")).toByteArray()});
    return rows;
}

qint64 Store::AddUpload(const QByteArray& body) {
    QSqlQuery q;
    q.prepare(QStringLiteral("INSERT INTO uploads (body) VALUES (?)"));
    q.addBindValue(body);
    return q.exec() ? q.lastInsertId().toLongLong() : 0;
}

void Store::DeleteUpload(qint64 id) {
    QSqlQuery q;
    q.prepare(QStringLiteral("DELETE FROM uploads WHERE id = ?"));
    q.addBindValue(id);
    q.exec();
}

// ---- metas --------------------------------------------------------------------------------------

int Store::ResumeSecond(const QByteArray& itemId) {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT num FROM metas WHERE id=? AND key=0"));
    q.addBindValue(itemId);
    return q.exec() && q.next() ? q.value(0).toInt() : 0;
}

void Store::SetResumeSecond(const QByteArray& itemId, int second) {
    QSqlQuery q;
    q.prepare(QStringLiteral("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)"));
    q.addBindValue(itemId);
    q.addBindValue(second);
    q.exec();
}

// ---- configs ------------------------------------------------------------------------------------

QSqlError Store::VersionQueryError() {
    QSqlQuery probe;
    probe.exec(QStringLiteral("SELECT val FROM configs WHERE key='ver'"));
    return probe.lastError();
}
