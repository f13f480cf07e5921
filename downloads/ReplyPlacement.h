#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <mutex>

class QFile;
class QNetworkReply;

// Where one reply's body lands in a partially fetched file, carried out the same way by the streaming
// fetcher and the download manager's worker: decided at the reply's first data (Protocol::PlaceReply),
// the bytes before the resume offset dropped once they are found equal to what the file holds, and
// nothing written past the file's expected length.
//
// Thread: one object per client, used only on that client's network thread and reset before each of
// its requests. The file is read only under the client's file lock, the one its writes hold.
class ReplyPlacement {
public:
    // A new request: nothing decided yet.
    void Reset() { *this = ReplyPlacement(); }

    // The body is not this file's at the offset: nothing more of it is written.
    bool Dropped() const { return refused_ || mismatch_; }
    bool Refused() const { return refused_; }    // it starts elsewhere: the request failed
    bool Mismatch() const { return mismatch_; }  // its start differs from the partial file: fetch it again

    // The next chunk of `reply`'s body, which must be file data (Protocol::IsFileData), to be written
    // at `offset` of a file whose complete length is `total`; the first call places the body. Empty
    // when the body is dropped (Dropped(): the caller aborts the reply; a refused body is not read) or
    // when the whole chunk lay before the offset.
    QByteArray Take(QNetworkReply* reply, qint64 offset, qint64 total, QFile& file, std::mutex& fileLock);

    // The two steps of Take for a body read by other means. Place: false when the body is refused.
    bool Place(int status, qint64 offset, qint64 total, qint64 contentLength, const QByteArray& contentRange);
    // For a body placed by what it holds (no length, no range), and for one written from byte 0:
    // keeps `data` back until a header's worth has come or `ended` (the reply is finished), then
    // decides where the body starts, or whether it starts with a header at all (Protocol::IsFileStart;
    // else Refused()), and hands everything kept back in `data`. False while it keeps bytes back,
    // when the body is refused, and when nothing tells where the body starts (Mismatch(): the few
    // bytes held are fetched again); true at once for other bodies.
    bool Hold(QByteArray* data, bool ended, qint64 offset, QFile& file, std::mutex& fileLock);
    // Bytes are kept back by Hold: the caller's end of the transfer must still pass them on.
    bool Holding() const { return !held_.isEmpty(); }

    // Drops from the front of `data` what still lies before `offset`, comparing it with the file's
    // bytes there; false (and Mismatch()) when they differ or the file holds fewer.
    bool Skip(QByteArray* data, qint64 offset, QFile& file, std::mutex& fileLock);

    // Cuts `data`, to be written at `offset`, where a file of length `total` ends; true when something
    // was cut: the rest of the reply is not the file's.
    static bool Cut(QByteArray* data, qint64 offset, qint64 total);

private:
    bool placed_ = false;
    bool refused_ = false;
    bool mismatch_ = false;
    bool byContent_ = false;    // placed, but where the body starts is still to be read off its bytes
    bool headerCheck_ = false;  // written from byte 0: its first bytes must be a header
    QByteArray held_;           // the body's first bytes while byContent_ or headerCheck_ waits for a header's worth
    qint64 skipLeft_ = 0;       // body bytes still to drop before the resume offset is reached
};
