#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// One queued download: a `downloads` row and its state in memory.
struct QueuedDownload {
    qint64 id = -1;
    QByteArray lid, cid, mid;
    bool low = false;   // the low-complexity variant
    qint64 size = 0;    // payload bytes of that variant
    QString name;
    // 0 waiting, -1 interrupted without an error, 1 no space, 2 open or seek failed, 3 write failed,
    // 400 and above the server's status. Not stored: every row starts waiting.
    int state = 0;
    int code = 0;       // the file error that goes with states 2 and 3
};

// The statements of the download list, one function each, every value bound. GUI thread (the default
// database connection).
namespace DownloadQueries {

// Every row in the order the table gives them (the order of `id`), each waiting.
QList<QueuedDownload> LoadAll();

// The new row's id, or -1 when the insert failed (the unique index refuses a second copy of a file).
qint64 Insert(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid, bool low, qint64 size,
              const QString& name);

void Remove(qint64 id);

// Where a course keeps its files and the path token of its package; found is false when the course
// or its package is no longer stored.
struct CourseLocation {
    bool found = false;
    QString folder;
    QString token;
};
CourseLocation FindCourse(const QByteArray& lid, const QByteArray& cid);

}  // namespace DownloadQueries
