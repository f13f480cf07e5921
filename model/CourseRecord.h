#pragma once
#include <QByteArray>
#include <QString>

class QSqlRecord;

// One row of the `courses` table as the library reads it. `star` is never read.
struct CourseRecord {
    QByteArray lid;
    QByteArray cid;
    QByteArray info;      // CourseInfo as compact JSON
    QByteArray data;      // the content array as compact JSON
    QString path;         // the storage folder
    qint64 sync = 0;      // 0 when the course was never refreshed
    qint64 last = 0;      // milliseconds since 1970; 0 when never opened
    bool opened = false;  // `last` is not NULL

    // Reads the columns by name; with a join on the packages table the first `info` (the course's) wins.
    static CourseRecord FromRecord(const QSqlRecord& record);
};
