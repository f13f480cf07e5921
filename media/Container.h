#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "core/EX.h"

struct AVFormatContext;
struct AVIOContext;
class Downloader;

// Owners of the demuxer objects. The I/O context's buffer may have been replaced by FFmpeg, so the
// context's current buffer is freed with it.
struct FormatCloser {
    void operator()(AVFormatContext* f) const;
};
struct IoFreer {
    void operator()(AVIOContext* io) const;
};

// What the reader needs from the player that owns it. The flags are the Decoder's own, written by
// the GUI thread and polled here; the functions are called on the decoder thread, except
// `downloading`, which the fetch thread calls too.
struct ContainerHooks {
    const std::atomic<bool>* stop = nullptr;     // a stop was requested: every wait ends with EX kind 0
    const std::atomic<bool>* seek = nullptr;     // a seek was requested: a read waiting for data gives up
    const std::atomic<bool>* started = nullptr;  // the item's streams are set up (else the downloaded second is -1)
    std::function<bool()> playerIdle;            // the presentation queue is empty or the Player is not running
    std::function<void(double progress, const QString& message)> loading;  // Decoder::Loading
    std::function<void(int second)> downloading;                           // Decoder::Downloading
};

// The variant of a media item that is played: size and host mask always come from the same element.
struct MediaVariant {
    bool low = false;
    qint64 size = 0;   // payload bytes
    int hostMask = 0;  // download host groups, bit i = group i
};

// The media file of the item being played: a header (VexaHeader) followed by a payload that may
// still be growing, fed to the demuxer through custom read and seek callbacks that wait for missing
// bytes. Owned by the Decoder, one per Decoder, reused for every item.
//
// Threads: everything runs on the decoder thread except UpdateDownloaded(), which the fetch thread
// calls after each write; it and the teardown of the demuxer hold `indexLock_`. The file is shared
// with the Downloader, which appends to it: every seek-plus-read here holds the Downloader's file
// lock; the waits poll the Downloader's counters every 50 ms without holding it.
// Errors are raised as EX. Inside ReadPayload/SeekPayload an error cannot unwind through FFmpeg's C
// frames, so the callbacks keep it (RaisePending) and return a negative value instead: AVERROR_EXIT.
// Whoever gets a negative result from an FFmpeg call on this context calls RaisePending() first.
class Container {
public:
    static constexpr int kIoBufferSize = 131072;

    Container(Downloader& downloader, ContainerHooks hooks);
    ~Container();  // Close()
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Low-complexity variant when `vlow` is on and it exists (size1 != 0); otherwise the normal one.
    static MediaVariant ChooseVariant(qint64 size0, qint64 size1, int cdn0, int cdn1, bool vlow);
    // Resume position of a media item from `metas` (default connection, GUI thread); 0 with `pcont`
    // off or without a row.
    static int ResumeSecond(const QByteArray& itemId, bool pcont);
    // What the reader raises when the fetch thread failed with `kind`: a failed write or truncation
    // carries the file's error number; a download host's answer or a host list run dry carries 0,
    // because the file itself is fine.
    static EX FetchError(int kind, int fileError);

    // Opening, in this order (Open runs the first four). Decoder thread; each step raises EX.
    void Open(const QString& folder, const QByteArray& itemId, const MediaVariant& variant, int cacheMiB);
    void OpenFile(const QString& folder, const QByteArray& itemId, bool low);  // kind 11
    void WaitForData(qint64 payloadSize, int hostMask);  // starts the Downloader; its kind (or 0) on failure
    // 12 (code 99: < 184 bytes), 15, 0. Read again whenever the fetch starts the file over.
    void ReadHeader();
    // Creates the I/O context and demuxer, reads the stream information: 600-603, a pending
    // callback error, or 0 when stopped. The context stays owned here.
    AVFormatContext* OpenDemuxer();
    // Always safe, also half-way through opening: stops the Downloader and waits until it is idle,
    // frees the demuxer and the I/O context, closes the file. The file stays on disk.
    void Close();

    // Custom I/O callbacks; opaque = this Container. ReadPayload never returns 0: it delivers at least
    // one byte, AVERROR_EOF at the true end, AVERROR(EAGAIN) when a seek request interrupts a wait,
    // or AVERROR_EXIT with an error kept for RaisePending(). SeekPayload answers AVSEEK_SIZE with the
    // payload size (also while the file is partial) and otherwise moves the read position.
    static int ReadPayload(void* opaque, uint8_t* buffer, int size);
    static int64_t SeekPayload(void* opaque, int64_t offset, int whence);

    void RaisePending();  // throws the error kept by a callback, if any, and forgets it
    bool HasPending() const { return pending_ != nullptr; }

    // Downloaded-second computation over the audio stream's packet index (byte positions). Call
    // SetAudioStream on the decoder thread once the audio stream is chosen (-1: none): it copies the
    // index's (byte position, second) pairs, because the demuxer changes its own index inside
    // av_read_frame while the fetch thread walks. UpdateDownloaded may then run on any thread: it
    // walks the copy from a saved cursor, stores the furthest second, calls hooks.downloading when it
    // grows and returns it (-1 until `started`). The Downloader calls it after every write.
    void SetAudioStream(int streamIndex);
    int UpdateDownloaded();
    int FurthestSecond() const { return furthest_; }

    int Version() const { return version_; }
    int HeaderLength() const { return headerLength_; }
    qint64 PayloadSize() const { return payloadSize_; }
    qint64 TotalSize() const { return payloadSize_ + headerLength_; }
    qint64 ReadPosition() const { return readPosition_; }
    int DurationSeconds() const { return duration_; }  // -1 until the demuxer knows it
    int CacheMiB() const { return cacheMiB_; }
    void SetCacheMiB(int mib);  // clamped to 1..100
    AVFormatContext* Format() const { return format_.get(); }
    AVIOContext* Io() const { return io_.get(); }
    QFile& File() { return file_; }
    Downloader& Fetcher() { return downloader_; }

private:
    int Read(uint8_t* buffer, int size);
    void WaitForCache();
    void FollowRestart();
    bool Stopping() const;
    bool SeekWanted() const;
    void Emit(double progress, const QString& message);
    void Keep(const EX& e);
    int FetchErrorCode();  // the code of a fetch failure: the file's error code

    Downloader& downloader_;
    ContainerHooks hooks_;
    QFile file_;
    QByteArray itemId_;
    int version_ = 0;
    // Written on the decoder thread (also when the fetch starts the file over in another format),
    // read by the downloaded-second walk on the fetch thread.
    std::atomic<int> headerLength_{0};
    int restartsSeen_ = 0;  // the Downloader's restart count when the header was read
    qint64 payloadSize_ = 0;
    qint64 readPosition_ = 0;  // next payload position the demuxer receives
    int cacheMiB_ = 2;
    int duration_ = -1;
    std::unique_ptr<EX> pending_;

    struct IndexEntry {
        qint64 position;  // payload position of the packet
        int second;       // its time stamp in whole seconds
    };
    mutable std::mutex indexLock_;  // guards index_, cursor_ and duration_ against the walk
    std::unique_ptr<AVIOContext, IoFreer> io_;
    std::unique_ptr<AVFormatContext, FormatCloser> format_;  // declared after io_: closed first; decoder thread
    std::vector<IndexEntry> index_;                          // the audio stream's index as it was after opening
    bool indexed_ = false;                                   // SetAudioStream chose a stream
    int cursor_ = 0;
    std::atomic<int> furthest_{-1};
};
