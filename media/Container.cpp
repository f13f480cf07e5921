#include "media/Container.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/mem.h>
}

#include <QDir>
#include <QFileInfo>
#include <QVariant>
#include <algorithm>
#include <chrono>
#include <thread>

#include "downloads/Downloader.h"
#include "model/CourseFiles.h"
#include "model/Store.h"
#include "model/VexaHeader.h"

namespace {
constexpr qint64 kMiB = 1048576;
constexpr auto kPoll = std::chrono::milliseconds(50);
constexpr auto kIdlePoll = std::chrono::milliseconds(100);
}  // namespace

void FormatCloser::operator()(AVFormatContext* f) const {
    avformat_close_input(&f);
}

void IoFreer::operator()(AVIOContext* io) const {
    av_freep(&io->buffer);
    avio_context_free(&io);
}

Container::Container(Downloader& downloader, ContainerHooks hooks) : downloader_(downloader), hooks_(std::move(hooks)) {
    downloader_.SetWrittenHook([this](qint64) { UpdateDownloaded(); });
}

Container::~Container() {
    Close();
    downloader_.SetWrittenHook(nullptr);
}

MediaVariant Container::ChooseVariant(qint64 size0, qint64 size1, int cdn0, int cdn1, bool vlow) {
    if (vlow && size1 != 0) return {true, size1, cdn1};
    return {false, size0, cdn0};
}

int Container::ResumeSecond(const QByteArray& itemId, bool pcont) {
    if (!pcont) return 0;
    return Store::ResumeSecond(itemId);
}

EX Container::FetchError(int kind, int fileError) {
    return EX(kind, kind == EX::FileWrite ? fileError : 0);
}

void Container::SetCacheMiB(int mib) {
    cacheMiB_ = std::clamp(mib, 1, 100);
}

bool Container::Stopping() const {
    return hooks_.stop && hooks_.stop->load();
}

bool Container::SeekWanted() const {
    return hooks_.seek && hooks_.seek->load();
}

void Container::Emit(double progress, const QString& message) {
    if (hooks_.loading) hooks_.loading(progress, message);
}

int Container::FetchErrorCode() {
    // A failed write is the fetch's; the shared file's own error may since have been cleared by a read.
    const int code = downloader_.FileError();
    return code != 0 ? code : file_.error();
}

void Container::Keep(const EX& e) {
    if (!pending_) pending_ = std::make_unique<EX>(e);
}

void Container::RaisePending() {
    if (!pending_) return;
    const EX e = *pending_;
    pending_.reset();
    throw e;
}

void Container::Open(const QString& folder, const QByteArray& itemId, const MediaVariant& variant, int cacheMiB) {
    SetCacheMiB(cacheMiB);
    OpenFile(folder, itemId, variant.low);
    WaitForData(variant.size, variant.hostMask);
    ReadHeader();
}

void Container::OpenFile(const QString& folder, const QByteArray& itemId, bool low) {
    Close();
    itemId_ = itemId;
    version_ = 0;
    headerLength_ = 0;
    payloadSize_ = 0;
    readPosition_ = 0;
    duration_ = -1;
    cursor_ = 0;
    furthest_ = -1;
    file_.setFileName(QDir(folder).filePath(CourseFiles::MediaFileName(itemId, low)));
    // Unbuffered: the Downloader appends through the same object from its own thread, and a read
    // buffer would hide what it wrote.
    if (!file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) throw EX(EX::FileOpen, file_.error());
}

void Container::WaitForData(qint64 payloadSize, int hostMask) {
    payloadSize_ = payloadSize;
    const QString name = QFileInfo(file_.fileName()).completeBaseName();
    downloader_.Start(&file_, name, payloadSize, hostMask);
    while (!downloader_.DataPresent()) {
        const int error = downloader_.Error();
        if (error != 0) throw FetchError(error, FetchErrorCode());
        if (Stopping()) throw EX(EX::Stopped);
        Emit(0, downloader_.Message());
        std::this_thread::sleep_for(kPoll);
    }
}

void Container::ReadHeader() {
    QByteArray h;
    {
        std::lock_guard<std::mutex> lock(downloader_.FileLock());
        if (!file_.seek(0)) throw EX(EX::FileRead, file_.error());
        h = file_.read(VexaHeader::kLongest);
        restartsSeen_ = downloader_.Restarts();
    }
    if (h.size() < VexaHeader::kShortest) throw EX(EX::FileRead, EX::kShortHeader);
    const int version = static_cast<signed char>(h.at(0));
    const int length = VexaHeader::Length(version);
    // A first byte outside the table cannot be read as any header.
    if (length == 0) throw EX(EX::FileParse);
    // A 186-byte header of which only 184 or 185 bytes are there is as unreadable as a short one.
    if (h.size() < length) throw EX(EX::FileRead, EX::kShortHeader);
    h.truncate(length);
    version_ = version;
    headerLength_ = length;
    if (!VexaHeader::Check(h, itemId_)) throw EX(EX::FileParse);
    if (Stopping()) throw EX(EX::Stopped);
}

AVFormatContext* Container::OpenDemuxer() {
    AVFormatContext* f = avformat_alloc_context();
    if (!f) throw EX(EX::DemuxerAlloc);
    format_.reset(f);
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
    if (!buffer) throw EX(EX::IoAlloc);
    AVIOContext* io = avio_alloc_context(buffer, kIoBufferSize, 0, this, ReadPayload, nullptr, SeekPayload);
    if (!io) {
        av_free(buffer);
        throw EX(EX::IoAlloc);
    }
    io_.reset(io);
    f->pb = io;

    // avformat_open_input frees the context itself when it fails.
    AVFormatContext* raw = format_.release();
    int r = avformat_open_input(&raw, nullptr, nullptr, nullptr);
    if (r < 0) {
        RaisePending();
        throw EX(EX::DemuxerOpen, r);
    }
    format_.reset(raw);
    RaisePending();
    // Our packed files carry every stream's frame rate in their index: the probe needs one decoded
    // frame per stream for the pixel and sample formats, not twenty or more pictures to estimate a
    // rate (on a 1080p lecture that alone took over a hundred milliseconds before the first picture).
    raw->fps_probe_size = 0;
    r = avformat_find_stream_info(raw, nullptr);
    // The probe treats a failed read as the end of its data, so a kept error can hide behind success.
    RaisePending();
    if (r < 0) throw EX(EX::StreamInfo, r);
    {
        std::lock_guard<std::mutex> lock(indexLock_);
        duration_ = raw->duration >= 0 ? static_cast<int>(raw->duration / 1000000) : -1;
    }
    if (Stopping()) throw EX(EX::Stopped);
    return raw;
}

void Container::Close() {
    downloader_.Stop();
    while (downloader_.Running()) std::this_thread::sleep_for(kIdlePoll);
    {
        std::lock_guard<std::mutex> lock(indexLock_);
        index_.clear();
        indexed_ = false;
    }
    format_.reset();
    io_.reset();
    if (file_.isOpen()) file_.close();
    pending_.reset();
}

int Container::ReadPayload(void* opaque, uint8_t* buffer, int size) {
    auto* c = static_cast<Container*>(opaque);
    // An error kept earlier still stands until the caller raises it.
    if (c->pending_) return AVERROR_EXIT;
    try {
        return c->Read(buffer, size);
    } catch (const EX& e) {
        c->Keep(e);
        return AVERROR_EXIT;
    }
}

int64_t Container::SeekPayload(void* opaque, int64_t offset, int whence) {
    auto* c = static_cast<Container*>(opaque);
    if (c->Stopping()) {
        c->Keep(EX(EX::Stopped));
        return AVERROR_EXIT;
    }
    if (whence & AVSEEK_SIZE) return c->payloadSize_;
    if (offset < 0) return AVERROR(EINVAL);
    c->readPosition_ = offset;
    // The read that gave up for this seek left its EAGAIN in the context; it is no failure of the
    // data that follows.
    if (c->io_ && c->io_->error == AVERROR(EAGAIN)) c->io_->error = 0;
    return 0;
}

int Container::Read(uint8_t* buffer, int size) {
    if (Stopping()) throw EX(EX::Stopped);
    if (size <= 0) return AVERROR(EINVAL);
    for (;;) {
        if (readPosition_ >= payloadSize_) return AVERROR_EOF;
        if (downloader_.Restarts() != restartsSeen_) FollowRestart();
        const qint64 present = downloader_.BytesPresent();
        // A complete file never waits: nothing is missing, and draining the queue would only
        // starve the audio device near the end of every item.
        if (present - readPosition_ < kIoBufferSize && present < TotalSize()) {
            WaitForCache();
            if (SeekWanted()) return AVERROR(EAGAIN);
        }
        const qint64 want = std::min<qint64>(size, payloadSize_ - readPosition_);
        qint64 got = 0;
        bool restarted;
        {
            std::lock_guard<std::mutex> lock(downloader_.FileLock());
            // Checked under the lock: a file started over since the header was read has its payload
            // at the new header's length, which is not known yet.
            restarted = downloader_.Restarts() != restartsSeen_;
            if (!restarted) {
                if (!file_.seek(headerLength_ + readPosition_)) throw EX(EX::FileRead, file_.error());
                got = file_.read(reinterpret_cast<char*>(buffer), want);
                if (got < 0) throw EX(EX::FileRead, file_.error());
            }
        }
        if (restarted) continue;
        if (got > 0) {
            readPosition_ += got;
            return static_cast<int>(got);
        }
        // The count said the bytes were there but the file no longer holds them (it was emptied to
        // be fetched again). Returning 0 would make FFmpeg spin, so wait for them instead.
        if (Stopping()) throw EX(EX::Stopped);
        std::this_thread::sleep_for(kPoll);
    }
}

void Container::FollowRestart() {
    // The fetch emptied the file after a 500 and fetches it again from its start, in the newest
    // format, whose header may be shorter than the one read at opening: the payload then starts at
    // another offset. Nothing more goes to the demuxer until the new header is read and checked.
    for (;;) {
        if (Stopping()) throw EX(0);
        const int error = downloader_.Error();
        if (error != 0) throw FetchError(error, FetchErrorCode());
        if (downloader_.BytesPresent() >= VexaHeader::kLongest || !downloader_.Running()) break;
        Emit(0, downloader_.Message());
        std::this_thread::sleep_for(kPoll);
    }
    ReadHeader();
}

void Container::WaitForCache() {
    // What is already decoded is heard and seen first.
    while (hooks_.playerIdle && !hooks_.playerIdle()) {
        if (Stopping()) throw EX(EX::Stopped);
        std::this_thread::sleep_for(kPoll);
    }
    const qint64 start = downloader_.BytesPresent();
    // One cache's worth beyond what is missing, so that playback after a stall runs for a while
    // instead of stalling again at once.
    const qint64 target = std::min(TotalSize() - start, cacheMiB_ * kMiB + std::max<qint64>(readPosition_ - start, 0));
    for (;;) {
        if (Stopping()) throw EX(EX::Stopped);
        if (SeekWanted()) break;
        const qint64 now = downloader_.BytesPresent();
        if (now - start >= target) break;
        const int error = downloader_.Error();
        if (error != 0) throw FetchError(error, FetchErrorCode());
        Emit(double(now - start) / double(target), downloader_.Message());
        std::this_thread::sleep_for(kPoll);
    }
    Emit(1, QString());
}

void Container::SetAudioStream(int streamIndex) {
    std::vector<IndexEntry> copy;
    if (format_ && streamIndex >= 0 && streamIndex < int(format_->nb_streams)) {
        const AVStream* st = format_->streams[streamIndex];
        const int count = avformat_index_get_entries_count(st);
        copy.reserve(size_t(std::max(count, 0)));
        for (int i = 0; i < count; ++i) {
            const AVIndexEntry* e = avformat_index_get_entry(const_cast<AVStream*>(st), i);
            if (!e) continue;
            copy.push_back({e->pos, static_cast<int>(e->timestamp * st->time_base.num / st->time_base.den)});
        }
    }
    std::lock_guard<std::mutex> lock(indexLock_);
    index_ = std::move(copy);
    indexed_ = format_ && streamIndex >= 0 && streamIndex < int(format_->nb_streams);
    cursor_ = 0;
}

int Container::UpdateDownloaded() {
    if (hooks_.started && !hooks_.started->load()) return furthest_;
    std::lock_guard<std::mutex> lock(indexLock_);
    if (!indexed_) return furthest_;
    const qint64 present = downloader_.BytesPresent();
    int value = duration_;
    if (present < TotalSize()) {
        for (int i = cursor_; i < int(index_.size()); ++i) {
            if (index_[size_t(i)].position + headerLength_ < present) continue;
            value = i == 0 ? 0 : index_[size_t(i) - 1].second;
            cursor_ = std::max(i - 1, 0);
            break;
        }
    }
    if (value > furthest_) {
        furthest_ = value;
        if (hooks_.downloading) hooks_.downloading(value);
    }
    return furthest_;
}
