#pragma once
#include <QByteArray>
#include <QString>

// One queued download: a `downloads` row and its state in memory.
struct QueuedDownload {
    qint64 id = -1;
    QByteArray lid, cid, mid;
    bool low = false;  // the low-complexity variant
    qint64 size = 0;   // payload bytes of that variant
    QString name;
    // 0 waiting, -1 interrupted without an error, 1 no space, 2 open or seek failed, 3 write failed,
    // 400 and above the server's status. Not stored: every row starts waiting.
    int state = 0;
    int code = 0;  // the file error that goes with states 2 and 3
};
