/*
 * Copies a query's current row into a plain CourseRecord, finding columns by name so that their
 * order does not matter.
 */
#include "model/CourseRecord.h"

#include <QSqlRecord>
#include <QVariant>

CourseRecord CourseRecord::FromRecord(const QSqlRecord& record) {
    auto value = [&record](const char* name) { return record.value(QLatin1String(name)); };
    CourseRecord row;
    row.lid = value("lid").toByteArray();
    row.cid = value("cid").toByteArray();
    row.info = value("info").toByteArray();
    row.data = value("data").toByteArray();
    row.path = value("path").toString();
    row.sync = value("sync").toLongLong();
    const QVariant last = value("last");
    // NULL converts to 0 below, so only this flag tells it from a stored 0.
    row.opened = !last.isNull();
    row.last = last.toLongLong();
    return row;
}
