#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <atomic>
#include <mutex>

#include "downloads/ReplyPlacement.h"

class QFile;
class QNetworkAccessManager;
class QNetworkReply;
class QUrl;

// The media file that one client is completing, and how each reply's body lands in it: the byte count
// that says where the next chunk goes, the length the complete file has, the format the file is in,
// and the locked write that keeps the file a prefix of the server's. The streaming fetcher and the
// download manager's worker each hold one; what they do with a request's outcome (pause and wait,
// row states and retry) stays theirs.
//
// Thread: owned by the client's network thread (the client's starting thread while it is idle).
// `position_`, `version_`, `restarts_` and `fileError_` are atomics that other threads poll. The
// file lock guards every seek-plus-write, truncation and first-byte read here, and the reader's
// seek-plus-read of the same file; the position and the restart count change under it together
// with the file, so a reader holding the lock sees a count that fits the bytes.
class PartialFile {
public:
    // What one chunk of a reply did to the file.
    enum class Chunk {
        None,     // nothing of it was the file's (not file data, or all before the resume offset)
        Written,  // appended; the position moved
        Dropped,  // the body is not this file's at the offset (refused or a different start): abort it
        Failed,   // the write failed (FileError()): abort the reply; what did fit stays where it belongs
    };
    struct Outcome {
        Chunk chunk = Chunk::None;
        // Nothing more of the reply is the file's (dropped, failed, or the file reached its complete
        // length with bytes left over): the caller aborts it once it has taken note of the chunk,
        // since the abort may run its finished handler at once.
        bool abort = false;
    };

    // A file to continue: `file` is open read-write, `length` bytes of it are present, its first byte
    // says `version`. Complete length: `payload` plus the header length of that version; a version
    // outside the header table counts with the longest header, so such a file is never complete here.
    void Begin(QFile* file, std::mutex* lock, qint64 payload, qint64 length, int version);

    // The file's first byte, read under the lock; false when it cannot be read.
    static bool ReadFirstByte(QFile& file, std::mutex& lock, char* first);

    // A GET of `url` for the rest of the file in `version`: manual redirects (3xx statuses are the
    // protocol's instructions), no cookies, `timeoutMs` between two packets, the standard Range
    // header beside the query's offset, and a bounded read buffer. The placement starts over.
    QNetworkReply* Get(QNetworkAccessManager& manager, const QUrl& url, int version, int timeoutMs);

    // Reads what `reply` has and appends the part that belongs to the file at Position(). A body that
    // is not file data is read and dropped, so that a long error page cannot fill the bounded buffer.
    Outcome Take(QNetworkReply* reply);

    // Empties the file to fetch it again from its start in the newest format; false when it cannot be
    // truncated (FileError()).
    bool Empty();

    qint64 Position() const { return position_; }
    qint64 Total() const { return total_; }
    int Version() const { return version_; }
    bool Complete() const { return position_ >= total_; }
    int Restarts() const { return restarts_; }    // how often Empty() emptied it
    int FileError() const { return fileError_; }  // the file's error of the last failed write or truncation
    const ReplyPlacement& Placement() const { return placement_; }

private:
    QFile* file_ = nullptr;
    std::mutex* lock_ = nullptr;
    qint64 payload_ = 0;
    qint64 total_ = 0;
    std::atomic<qint64> position_{0};
    std::atomic<int> version_{0};
    std::atomic<int> restarts_{0};
    std::atomic<int> fileError_{0};
    ReplyPlacement placement_;
};
