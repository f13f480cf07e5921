#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

// The API endpoint's addresses and the records posted to it, byte by byte. Identifiers are the raw
// bytes as stored; integers are big-endian. The second byte of every record is its format version, 1.
namespace ApiRecords {

QUrl ApiUrl();                         // https://<api host>/?p=1&v=33&u=<publisher>
QUrl UpdateUrl();                      // the same with the path /player/
QUrl PictureUrl(const QString& name);  // the same with the path /img/<name>

QByteArray Refresh(const QByteArray& lid, const QByteArray& cid, qint64 sync);
// The kinds of upload record, as the server numbers them.
constexpr int kWatched = -1;     // watched intervals (first byte 110)
constexpr int kExamResult = -2;  // an exam's result (111)
QByteArray Upload(int kind, const QByteArray& lid, const QByteArray& cid, const QByteArray& body);
QByteArray Request(const QByteArray& lid, const QByteArray& body);

// The body of a watched-intervals record: the item identifier's first 12 bytes, then every pair as
// two 16-bit signed integers in units of 5 seconds.
QByteArray WatchedBody(const QByteArray& itemId, const QList<QPair<qint16, qint16>>& watched);

// The exam an upload record reports a result of, when it is an exam result of package `lid`;
// empty otherwise.
QByteArray ExamOfResult(const QByteArray& record, const QByteArray& lid);

// What an update check reply asks for: 0 nothing, 1 a newer build exists, 550 this build is refused.
int UpdateNotice(const QByteArray& reply);

}  // namespace ApiRecords
