#include "media/Decoder.h"

#include <QMetaMethod>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/EX.h"
#include "core/Settings.h"
#include "media/CodecFeed.h"
#include "media/CodecWarmUp.h"

extern "C" {
#include <libavutil/log.h>
}

namespace {
constexpr auto kPoll = std::chrono::milliseconds(50);
// Video frames are dropped rather than let the audio device run dry when this few frames are queued.
constexpr int kLowQueue = 3;
// The queue is nearly empty for a moment after every open and seek, while the first sound fills the
// device: no picture is dropped for that before this many have been decoded.
constexpr int kSettlingPictures = 15;
// A resume position is used only when more than this much of the item is left.
constexpr int kResumeTail = 30;
// The low-queue rule never goes this long without a picture (five a second): when decoding cannot
// keep up for good, the queue stays low, and the rule alone would drop every picture while the sound
// played on.
constexpr auto kLongestWithoutPicture = std::chrono::milliseconds(200);
// Places of the drop rule with a full enough queue before pictures stop giving way above rate 1.
constexpr int kRecoverPlaces = 30;
// Sources with more pixels than 1080p get decoder threads of their own: one thread decodes 2160p
// at about its own speed on the machines we measure on, not at twice or four times it.
constexpr int kOneThreadPixels = 1920 * 1088;
constexpr int kMostDecoderThreads = 4;

int DecoderThreads(int width, int height) {
    if (int64_t(width) * height <= kOneThreadPixels) return 1;
    const unsigned cores = std::thread::hardware_concurrency();
    return int(std::clamp<unsigned>(cores, 2, kMostDecoderThreads));
}

// Above rate 2 the drop rule keeps at most one picture in three; those that no other picture refers
// to need not be decoded at all. An encoder's B-frames sit among its references, so the pictures left
// still fall where the rule wants them, or a frame beside. At rate 2 a frame beside is a step of one
// or three instead of two, which the screen shows as pictures lost and uneven (measured: 28 pictures
// a second instead of 30, 93 % of the steps even), so every picture is decoded there.
AVDiscard SkipFor(double rate) {
    return rate > 2.0 ? AVDISCARD_NONREF : AVDISCARD_DEFAULT;
}
}  // namespace

Decoder::Decoder() : container_(downloader_, MakeHooks()), player_(this) {
    qRegisterMetaType<AVFrame*>("AVFrame*");
    qRegisterMetaType<quint64>("quint64");
    // The program keeps no log: FFmpeg's own reports about damaged data would go to the terminal.
    av_log_set_level(AV_LOG_QUIET);
    setObjectName(QStringLiteral("decoder"));
    moveToThread(this);
    packet_.reset(av_packet_alloc());
    videoFrame_.reset(av_frame_alloc());
    audioFrame_.reset(av_frame_alloc());
    for (auto& step : steps_) step = -1;
    start(QThread::TimeCriticalPriority);
    // The device list takes a few hundred milliseconds and the codecs' tables several; taken now,
    // while nothing plays, they are not on the way to the first item's first picture. An open queued
    // meanwhile waits behind them, as it would have waited for the same work inside the open.
    QMetaObject::invokeMethod(
        this,
        [] {
            AudioOutput::ListDevicesAhead();
            CodecWarmUp::Run();
        },
        Qt::QueuedConnection);
}

Decoder::~Decoder() {
    if (isRunning()) Stop(true);
}

ContainerHooks Decoder::MakeHooks() {
    ContainerHooks hooks;
    hooks.stop = &stopRequested_;
    hooks.seek = &seekRequested_;
    hooks.started = &started_;
    hooks.playerIdle = [this] { return !player_.Queue().Running() || player_.Queue().Length() == 0; };
    hooks.loading = [this](double progress, const QString& message) { emit Loading(progress, message, running_); };
    hooks.downloading = [this](int second) { emit Downloading(second, running_); };
    return hooks;
}

// ---- GUI thread -------------------------------------------------------------------------------

void Decoder::MarkStep(Step step) {
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    int64_t unset = -1;
    steps_[step].compare_exchange_strong(unset, (now - openedAt_.load()) / 1000);
}

quint64 Decoder::Open(const MediaRequest& request) {
    openedAt_ =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    for (auto& s : steps_) s = -1;
    const Settings& shared = Settings::Shared();
    const int resume = Container::ResumeSecond(request.id, shared.pcont);
    const PlaybackSettings settings = PlaybackSettings::From(shared);
    gainAmp_ = settings.aamp;
    ++pendingOpens_;
    {
        // The request travels under our own lock rather than inside the queued call, so that every
        // tool that checks the hand-over sees it.
        std::lock_guard<std::mutex> lock(textLock_);
        opens_.push_back({++lastSerial_, request, resume, settings, stopGeneration_.load()});
    }
    QMetaObject::invokeMethod(this, &Decoder::RunNextOpen, Qt::QueuedConnection);
    return lastSerial_;
}

void Decoder::RunNextOpen() {
    PendingOpen next;
    {
        std::lock_guard<std::mutex> lock(textLock_);
        if (opens_.empty()) return;
        next = std::move(opens_.front());
        opens_.pop_front();
    }
    settings_ = next.settings;
    running_ = next.serial;
    RunOpen(next.request, next.resume, next.stopGeneration);
}

void Decoder::Stop(bool final) {
    ++stopGeneration_;
    stopRequested_ = true;
    player_.Halt();
    if (final) {
        quit();
        wait();
        (void)ran_.load(std::memory_order_acquire);  // everything the thread did is ours now
        player_.Halt();
        player_.wait();
    }
}

bool Decoder::SetPlaying(PlayMode mode) {
    if (stopRequested_) return false;
    FrameQueue& q = player_.Queue();
    if (!q.Running() && mode == PlayMode::Pause) return false;
    const bool playing = mode == PlayMode::Toggle ? !q.Playing() : mode == PlayMode::Play;
    q.SetPlaying(playing);
    return playing;
}

bool Decoder::IsPlaying() const {
    return !stopRequested_ && player_.Queue().Running() && player_.Queue().Playing();
}

void Decoder::Seek(int seconds, int flags) {
    if (!started_) return;
    // The last target wins: a drag of the seek bar sends one for every value while one is carried out.
    seekTarget_ = seconds;
    if (seconds <= container_.FurthestSecond()) {
        seekFlags_ = flags;
        ++seeksAsked_;  // before the flag: the seek under way compares the count when it ends
        seekRequested_ = true;
        player_.Queue().Clear();
    }
}

void Decoder::SetRate(double rate) {
    rate_ = rate;
    rateChanged_ = true;
}

void Decoder::SetGain(double gain) {
    // A change of aamp takes effect with the next gain command, so the value travels with it.
    gainAmp_ = Settings::Shared().aamp;
    gain_ = gain;
    gainChanged_ = true;
}

void Decoder::SetVideoSize(QSize size) {
    videoWidth_ = size.width();
    videoHeight_ = size.height();
    videoSizeChanged_ = true;
}

void Decoder::SetCourse(const QDir& storage, const QString& downloadBase) {
    {
        std::lock_guard<std::mutex> lock(textLock_);
        storage_ = storage;
    }
    gpu_ = Settings::Shared().GpuSurface();
    downloader_.SetBase(downloadBase);
}

QStringList Decoder::FilterArgs() const {
    std::lock_guard<std::mutex> lock(textLock_);
    return filterArgs_;
}

// ---- player thread ----------------------------------------------------------------------------

void Decoder::Present(AVFrame* frame) {
    static const QMetaMethod paint = QMetaMethod::fromSignal(&Decoder::Paint);
    MarkStep(kFirstPresented);
    if (isSignalConnected(paint)) {
        emit Paint(frame, running_);  // the receiver owns the frame from here on
    } else {
        av_frame_free(&frame);
    }
}

void Decoder::StopAfterPlayerFailure() {
    stopRequested_ = true;
}

// ---- decoder thread ---------------------------------------------------------------------------

void Decoder::run() {
    exec();
    ran_.store(true, std::memory_order_release);
}

void Decoder::RunOpen(const MediaRequest& request, int resume, int stopGeneration) {
    // A stop that came after this open was queued (the item was closed while it waited) cancels it.
    // The flag is cleared before the count is compared, so a stop racing with this start is never lost:
    // either the count shows it here, or its flag is set after this point.
    stopRequested_ = false;
    if (stopGeneration != stopGeneration_.load()) {
        stopRequested_ = true;
        --pendingOpens_;
        return;
    }
    seekRequested_ = false;
    seekDone_ = false;
    frameCounter_ = 0;
    starving_ = false;
    audioNextUs_ = AV_NOPTS_VALUE;
    lastSecond_ = -1;
    duration_ = -1;
    emit Playing(kOpening, false, running_);
    try {
        OpenStreams(request);
        started_ = true;
        {
            std::lock_guard<std::mutex> lock(textLock_);
            filterArgs_ = QStringList{audioGraph_.SourceArgs(), audioGraph_.TempoArgs(),  audioGraph_.VolumeArgs(),
                                      audioGraph_.FormatArgs(), videoGraph_.SourceArgs(), videoGraph_.ScaleArgs()};
        }
        emit Started(running_, videoCodec_ ? shownSize_.width() : 0, videoCodec_ ? shownSize_.height() : 0);

        const int downloaded = container_.UpdateDownloaded();
        if (resume < downloaded && duration_ - resume > kResumeTail) {
            seekTarget_ = resume;
            seekFlags_ = 0;
            if (resume != 0) seekRequested_ = true;
        }
        MainLoop();
    } catch (const EX& e) {
        if (e.kind != EX::Stopped && !stopRequested_) emit Error(e.kind, e.code, e.message, running_);
    }
    Cleanup();
    --pendingOpens_;
}

void Decoder::OpenStreams(const MediaRequest& request) {
    const PlaybackSettings& s = settings_;
    QString folder;
    {
        std::lock_guard<std::mutex> lock(textLock_);
        folder = storage_.path();
    }
    const MediaVariant variant =
        Container::ChooseVariant(request.size[0], request.size[1], request.cdn[0], request.cdn[1], s.vlow);
    container_.Open(folder, request.id, variant, s.pcache);
    MarkStep(kFileOpen);
    format_ = container_.OpenDemuxer();
    MarkStep(kProbed);
    duration_ = container_.DurationSeconds();

    for (unsigned i = 0; i < format_->nb_streams; ++i) {
        if (stopRequested_) throw EX(EX::Stopped);
        AVStream* st = format_->streams[i];
        const AVMediaType type = st->codecpar->codec_type;
        if (type == AVMEDIA_TYPE_VIDEO && !videoStream_ && !(st->disposition & AV_DISPOSITION_ATTACHED_PIC)) {
            SetUpVideo(st);
        } else if (type == AVMEDIA_TYPE_AUDIO && !audioStream_) {
            SetUpAudio(st);
        }
    }
    if (!audioStream_ && !videoStream_) throw EX(EX::AudioDecoderMissing, AVERROR_STREAM_NOT_FOUND);
    MarkStep(kStreamsReady);
    // The downloaded part is measured on the audio stream's packet index; without audio the video
    // stream's index serves the same purpose.
    container_.SetAudioStream(audioStream_ ? audioStream_->index : videoStream_->index);
    if (!audioStream_) {
        // Nothing else starts the presentation thread of an item without sound: it runs paced by the
        // video timestamps instead of the audio device.
        player_.Prepare(std::nullopt, videoStream_->time_base);
        player_.Begin();
    }
}

void Decoder::SetUpVideo(AVStream* stream) {
    videoStream_ = stream;
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) throw EX(EX::VideoDecoderMissing);
    videoCodec_.reset(avcodec_alloc_context3(codec));
    if (!videoCodec_) throw EX(EX::VideoContextAlloc);
    int r = avcodec_parameters_to_context(videoCodec_.get(), stream->codecpar);
    if (r < 0) throw EX(EX::VideoParameters, r);
    videoCodec_->thread_type = FF_THREAD_FRAME;
    // At 720p and 1080p one thread keeps up at rate 2, and more would only cost processor time.
    videoCodec_->thread_count = DecoderThreads(videoCodec_->width, videoCodec_->height);
    videoCodec_->skip_frame = SkipFor(rate_);
    r = avcodec_open2(videoCodec_.get(), codec, nullptr);
    if (r < 0) throw EX(EX::VideoCodecOpen, r);
    MarkStep(kVideoCodecOpen);
    // The graph is built for the current size; a change that arrives from here on sets the flag again
    // and reaches vscale as commands.
    if (!gpu_) videoSizeChanged_ = false;
    const AVRational fps = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    framePeriod_ =
        fps.num > 0 && fps.den > 0 ? double(fps.den) * stream->time_base.den / fps.num / stream->time_base.num : 0;
    nextKeep_ = AV_NOPTS_VALUE;
    // A phone recording keeps its pixels as the sensor saw them and says how to turn them.
    size_t matrixSize = 0;
    const uint8_t* matrix = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &matrixSize);
    const int turn = VideoGraph::Turn(
        matrix && matrixSize >= 9 * sizeof(int32_t) ? reinterpret_cast<const int32_t*>(matrix) : nullptr);
    shownSize_ =
        VideoGraph::DisplaySize(videoCodec_->width, videoCodec_->height, videoCodec_->sample_aspect_ratio, turn);
    videoGraph_.Build(videoCodec_.get(), stream->time_base, gpu_, settings_.vquality, videoWidth_, videoHeight_, turn);
}

void Decoder::SetUpAudio(AVStream* stream) {
    audioStream_ = stream;
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    if (!codec) throw EX(EX::AudioDecoderMissing);
    audioCodec_.reset(avcodec_alloc_context3(codec));
    if (!audioCodec_) throw EX(EX::AudioContextAlloc);
    audioCodec_->thread_count = 1;
    int r = avcodec_parameters_to_context(audioCodec_.get(), stream->codecpar);
    if (r < 0) throw EX(EX::AudioParameters, r);
    r = avcodec_open2(audioCodec_.get(), codec, nullptr);
    if (r < 0) throw EX(EX::AudioCodecOpen, r);
    if (audioCodec_->sample_rate != cachedSampleRate_) cachedSampleRate_ = audioCodec_->sample_rate;

    const PlaybackSettings& s = settings_;
    const AudioChoice choice = AudioOutput::Choose(s.adevice, s.arate, s.asample, s.amono != 0,
                                                   audioCodec_->ch_layout.nb_channels, cachedSampleRate_);
    MarkStep(kDeviceChosen);
    // The graph starts with the current rate and gain; only changes made from here on need commands.
    rateChanged_ = false;
    gainChanged_ = false;
    audioGraph_.Build(audioCodec_.get(), cachedSampleRate_, stream->time_base, rate_, (s.aamp + 1) * gain_.load(),
                      choice);
    audioChoice_ = choice;
    player_.Prepare(choice, videoStream_ ? videoStream_->time_base : AVRational{1, 1});
    player_.Begin();
}

void Decoder::MainLoop() {
    while (!stopRequested_) {
        if (seekRequested_) SeekNow();
        ApplyChanges();
        av_packet_unref(packet_.get());
        const int r = av_read_frame(format_, packet_.get());
        if (r < 0) {
            container_.RaisePending();
            if (stopRequested_) break;
            if (r == AVERROR(EAGAIN) || (packet_->flags & AV_PKT_FLAG_CORRUPT)) continue;
            if (r != AVERROR_EOF) throw EX(EX::ReadPacket, r);
            // A read that gave up waiting for data because of a seek can end the demuxer's packet as if
            // the payload ended; the seek rereads from its new place.
            if (seekRequested_) continue;
            Drain();
            AtEnd();
            continue;
        }
        if (audioStream_ && packet_->stream_index == audioStream_->index) {
            DecodeAudio(packet_.get());
        } else if (videoStream_ && packet_->stream_index == videoStream_->index) {
            DecodeVideo(packet_.get());
        }
    }
}

void Decoder::SeekNow() {
    const unsigned asked = seeksAsked_;
    const int target = seekTarget_;
    auto stamp = [target](const AVStream* st) {
        int64_t ts = int64_t(target) * st->time_base.den / st->time_base.num;
        if (st->duration > 0 && ts > st->duration) ts = st->duration;
        return ts < 0 ? int64_t(0) : ts;
    };
    int r;
    if (videoStream_) {
        r = av_seek_frame(format_, videoStream_->index, stamp(videoStream_), seekFlags_);
        avcodec_flush_buffers(videoCodec_.get());
        player_.Queue().Clear();
        player_.Queue().SetFlushing(true);
    } else {
        r = av_seek_frame(format_, audioStream_->index, stamp(audioStream_), AVSEEK_FLAG_ANY);
    }
    if (r < 0) container_.RaisePending();
    if (audioCodec_) avcodec_flush_buffers(audioCodec_.get());
    if (audioGraphEnded_) {
        // The end mark closed the graph; the same filters with the current rate and gain take over.
        audioGraph_.Build(audioCodec_.get(), cachedSampleRate_, audioStream_->time_base, rate_,
                          (settings_.aamp + 1) * gain_.load(), audioChoice_);
        audioGraphEnded_ = false;
    }
    drained_ = false;
    audioNextUs_ = AV_NOPTS_VALUE;
    avformat_flush(format_);
    avio_flush(format_->pb);
    frameCounter_ = 0;
    nextKeep_ = AV_NOPTS_VALUE;
    starving_ = false;
    // A target that came while this one was carried out is sought next. The flag stays set until
    // here: a read waiting for data inside the seek gives up for a newer target, as before.
    seekRequested_ = seeksAsked_ != asked;
    seekDone_ = true;
}

void Decoder::ApplyChanges() {
    // Taken before the size is read: a size set while the graph is resized asks again.
    if (videoCodec_ && !gpu_ && videoSizeChanged_.exchange(false)) videoGraph_.Resize(videoWidth_, videoHeight_);
    const bool rate = rateChanged_.exchange(false);
    const bool gain = gainChanged_.exchange(false);
    if (rate && videoCodec_) videoCodec_->skip_frame = SkipFor(rate_);
    if (!audioGraph_.Built()) return;
    if (rate) audioGraph_.SetTempo(rate_);
    if (gain) audioGraph_.SetVolume((gainAmp_.load() + 1) * gain_.load());
}

void Decoder::AtEnd() {
    FrameQueue& q = player_.Queue();
    // The last pictures wait beside the queue for the sound's tail: they are shown before the rewind.
    while (!stopRequested_ && q.Running() && (q.Length() > 0 || player_.PicturesWaiting() > 0))
        std::this_thread::sleep_for(kPoll);
    emit Playing(kEnded, false, running_);
    if (!stopRequested_ && q.Running()) q.SetPlaying(false);
    if (seekRequested_ || !started_) return;
    seekTarget_ = 0;
    if (container_.FurthestSecond() >= 0) {
        seekFlags_ = 0;
        seekRequested_ = true;
        q.Clear();
    }
}

void Decoder::ReportSecond(int64_t pts, AVRational timeBase) {
    if (pts == AV_NOPTS_VALUE) return;
    const int s = static_cast<int>(timeBase.num * pts / timeBase.den);
    if (s != lastSecond_) {
        lastSecond_ = s;
        emit Playing(s, seekDone_.exchange(false), running_);
    }
}

// The end of the payload: the decoders give up the pictures they held back for reordering, and the
// audio graph its tail (the tempo filter keeps part of a window, the resampler a few samples).
void Decoder::Drain() {
    if (drained_) return;
    drained_ = true;
    if (videoCodec_) DecodeVideo(nullptr);
    if (audioCodec_ && audioGraph_.Built()) {
        DecodeAudio(nullptr);
        if (audioGraph_.Finish() >= 0) {
            audioGraphEnded_ = true;
            PullAudio();
        }
    }
}

void Decoder::DecodeAudio(const AVPacket* packet) {
    CodecFeed::Feed(audioCodec_.get(), packet, audioFrame_.get(), [&](AVFrame* frame) {
        ReportSecond(packet ? packet->pts : frame->best_effort_timestamp, audioStream_->time_base);
        // The graph's own stamps follow its output, which the tempo filter stretches and which a seek
        // does not restart: the media time of what comes out is counted here instead, from the first
        // sound after an open or a seek.
        if (audioNextUs_ == AV_NOPTS_VALUE && frame->best_effort_timestamp != AV_NOPTS_VALUE)
            audioNextUs_ = av_rescale_q(frame->best_effort_timestamp, audioStream_->time_base, AV_TIME_BASE_Q);
        if (audioGraph_.Push(frame) < 0) return;  // a frame the graph refuses is skipped
        PullAudio();
    });
}

void Decoder::PullAudio() {
    for (;;) {
        FramePtr out(av_frame_alloc());
        if (!out || audioGraph_.Pull(out.get()) < 0) break;
        // Stamped for the player's clock: media time of the first sample and the media time the
        // frame covers at the current rate, both in microseconds.
        const int64_t span =
            out->sample_rate > 0 ? std::llround(double(out->nb_samples) * 1e6 / out->sample_rate * rate_.load()) : 0;
        out->pts = audioNextUs_;
        out->pkt_duration = span;
        if (audioNextUs_ != AV_NOPTS_VALUE) audioNextUs_ += span;
        player_.Queue().Push(out.release());  // the queue owns it now
    }
}

bool Decoder::KeepAtRate(int64_t pts) {
    const double rate = rate_.load();
    if (rate <= 1.0) {
        // Every picture, also those of a source whose frames come closer than its average rate says.
        nextKeep_ = AV_NOPTS_VALUE;
        return true;
    }
    if (framePeriod_ <= 0 || pts == AV_NOPTS_VALUE) return std::fmod(frameCounter_, rate) < 1;
    // Kept by the picture's place in the source, not by its count: pictures left undecoded (see
    // SkipFor) must not move the next kept one. Each kept picture is due a rate's worth of frames
    // after the one before; the first picture at or past that point, within half a frame, is kept.
    const double step = framePeriod_ * rate;
    const double at = double(pts);
    if (nextKeep_ == AV_NOPTS_VALUE || at < nextKeep_ - 2 * step) {
        nextKeep_ = at + step;  // the first picture of a run, or the timestamps went back
        return true;
    }
    if (at < nextKeep_ - framePeriod_ / 2) return false;
    nextKeep_ += step;
    if (nextKeep_ <= at) nextKeep_ = at + step;  // a gap in the source: counted from here
    return true;
}

bool Decoder::GivesWay(bool low) {
    ++keptPlaces_;
    if (rate_.load() <= 1.0) {
        // At the source's own speed a low queue is a moment (a device that took a large write), and
        // its pictures give way only while it lasts.
        starving_ = false;
        return low && keptPlaces_ % 2 == 1;
    }
    // Faster, a low queue means that decoding does not keep up, and it stays so for a while: every
    // other picture gives way until the queue has been full enough for kRecoverPlaces places in a
    // row, so that the pictures left stay evenly spread and a picture is never long in coming.
    if (low) {
        starving_ = true;
        fedPlaces_ = 0;
    } else if (starving_ && ++fedPlaces_ >= kRecoverPlaces) {
        starving_ = false;
    }
    return starving_ && keptPlaces_ % 2 == 1;
}

void Decoder::DecodeVideo(const AVPacket* packet) {
    CodecFeed::Feed(videoCodec_.get(), packet, videoFrame_.get(), [&](AVFrame* f) {
        // Without sound the pictures tell the position; their timestamps, unlike the packets', never
        // run backwards.
        if (!audioStream_) ReportSecond(f->best_effort_timestamp, videoStream_->time_base);
        MarkStep(kFirstDecoded);

        const double previous = frameCounter_;
        frameCounter_ = previous + 1;
        FrameQueue& q = player_.Queue();
        const auto now = std::chrono::steady_clock::now();
        if (previous != 0 && !q.Flushing()) {
            if (!KeepAtRate(f->best_effort_timestamp)) return;
            // With sound, video gives way when the queue runs low; without sound nothing starves, and
            // dropping there would leave the queue empty for good. While draining the sound has all
            // been read, so the last pictures are kept. A picture whose place the rule kept counts as
            // shown for the spacing, so that the next one is not kept a frame later.
            const bool low = audioStream_ && packet && previous >= kSettlingPictures && q.Length() <= kLowQueue;
            if (GivesWay(low) && now - lastQueued_ < kLongestWithoutPicture) return;
        } else {
            nextKeep_ = AV_NOPTS_VALUE;
            KeepAtRate(f->best_effort_timestamp);
        }
        if (f->pts == AV_NOPTS_VALUE) f->pts = f->best_effort_timestamp;
        const int r = videoGraph_.Push(f);
        if (r < 0) throw EX(EX::FeedPicture, r);
        FramePtr out(av_frame_alloc());
        if (out && videoGraph_.Pull(out.get()) >= 0) {
            q.Push(out.release());  // the queue owns it now
            lastQueued_ = now;
            MarkStep(kFirstQueued);
        }
    });
}

void Decoder::Cleanup() {
    player_.Halt();
    container_.Close();
    format_ = nullptr;
    audioStream_ = nullptr;
    videoStream_ = nullptr;
    started_ = false;
    audioCodec_.reset();
    videoCodec_.reset();
    audioGraph_.Reset();
    videoGraph_.Reset();
    drained_ = false;
    audioGraphEnded_ = false;
}
