#pragma once
#include <QByteArray>
#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>

#include "downloads/Downloader.h"
#include "media/AudioGraph.h"
#include "media/AvPtr.h"
#include "media/Container.h"
#include "media/PlaybackSettings.h"
#include "media/Player.h"
#include "media/VideoGraph.h"
#include "model/MediaRequest.h"

// Plays one media item at a time. The object is a QThread that lives in its own thread "decoder":
// a queued Open runs a whole item there (container, streams, graphs, then the main loop that reads,
// decodes, filters and queues frames) and returns to the event loop when the item ends. It owns the
// presentation thread (Player) and the fetch thread (Downloader).
//
// Every report names the open it belongs to: Open returns a serial (1, 2, ...), and each signal carries
// the serial of the open that was running when it was emitted, so that the receiver can drop what a
// closed item still had on its way.
//
// Thread: the operations are called on the GUI thread and only store values and flags (atomics below),
// except Stop(true), which joins the threads. Everything under "decoder thread" is touched only by the
// queued open. The queue and its gate are the Player's (FrameQueue). Signals are emitted on the
// decoder, player and fetch threads and reach GUI receivers through queued connections; Paint must have
// exactly one receiver, which owns the frame.
class Decoder : public QThread {
    Q_OBJECT
public:
    Decoder();
    ~Decoder() override;  // Stop(true) unless that happened already

    // The resume position (metas, only with pcont on) and a copy of the settings the item's playback
    // reads are taken here; the rest runs on the decoder thread.
    // Returns the serial that the open's reports carry.
    quint64 Open(const MediaRequest& request);
    void Stop(bool final);
    // What SetPlaying asks for; the numbers are the ones the window's callers have always passed.
    enum class PlayMode { Toggle = -1, Pause = 0, Play = 1 };
    bool SetPlaying(PlayMode mode);  // the new playing state
    // Playing's second for the two moments that are no second of the item.
    static constexpr int kOpening = -1;  // an open starts
    static constexpr int kEnded = -2;    // the item reached its end (it rewinds and pauses)
    void Seek(int seconds, int flags);
    void SetRate(double rate);
    void SetGain(double gain);
    void SetVideoSize(QSize size);
    // The course's storage folder and download base. The surface kind (vgpu) is also copied here,
    // because the player area picks its surface when a course opens and frames must match it.
    void SetCourse(const QDir& storage, const QString& downloadBase);
    int PendingOpens() const { return pendingOpens_.load(); }

    double Rate() const { return rate_.load(); }
    int FurthestSecond() const { return container_.FurthestSecond(); }
    int LastSecond() const { return lastSecond_.load(); }
    // The media time heard (or, without sound, shown) now, in microseconds; AV_NOPTS_VALUE while
    // unknown. See Player::PlayedUs.
    int64_t PlayedUs() const { return player_.PlayedUs(); }
    bool IsStarted() const { return started_.load(); }
    bool IsPlaying() const;
    // The argument strings the item's filters were built with: ain, atempo, avolume, aformat, vin,
    // vscale (empty entries where a graph or filter is absent). Read them between Started and the
    // next Open.
    QStringList FilterArgs() const;
    Player& Presenter() { return player_; }
    // The fetcher's file lock, shared with the download manager so that the two never write one file
    // at once; it lives as long as the decoder.
    std::mutex& FileLock() { return downloader_.FileLock(); }

    // The way from Open to the first picture of the last open, each step in microseconds after the
    // Open call (-1 until reached): the file and its header, the demuxer's probe, the video decoder
    // opened, the audio device chosen, decoders and graphs ready, the audio device started (player
    // thread), the first decoded picture, the first picture queued, the first picture handed to the
    // surface. Kept for measuring; nothing in the program reads it.
    enum Step {
        kFileOpen,
        kProbed,
        kVideoCodecOpen,
        kDeviceChosen,
        kStreamsReady,
        kAudioStarted,
        kFirstDecoded,
        kFirstQueued,
        kFirstPresented,
        kStepCount
    };
    int64_t StepMicros(Step step) const { return steps_[step].load(); }
    // The steady clock's reading at the last Open, in nanoseconds (measuring only).
    int64_t OpenedAt() const { return openedAt_.load(); }
    void MarkStep(Step step);  // any thread; only the first mark after an Open counts

    // Player thread.
    void Present(AVFrame* frame);   // emits Paint, or frees the frame when nobody receives it
    void StopAfterPlayerFailure();  // the audio device failed: the item ends, the player reports it

    quint64 Running() const { return running_.load(); }  // the serial of the open being run, 0 before any

signals:
    // width, height: the picture as it is shown (its sample aspect ratio and turn applied), which the
    // surface is fitted to; 0 × 0 for an item without pictures.
    void Started(quint64 open, int width, int height);
    void Downloading(int second, quint64 open);
    void Loading(double progress, QString message, quint64 open);
    void Playing(int second, bool afterSeek, quint64 open);
    void Paint(AVFrame* frame, quint64 open);
    void Error(int kind, int code, QString message, quint64 open);

protected:
    void run() override;

private:
    // Decoder thread.
    struct PendingOpen {
        quint64 serial;
        MediaRequest request;
        int resume;
        PlaybackSettings settings;
        int stopGeneration;
    };
    void RunNextOpen();
    void RunOpen(const MediaRequest& request, int resume, int stopGeneration);
    ContainerHooks MakeHooks();
    void OpenStreams(const MediaRequest& request);
    void SetUpVideo(AVStream* stream);
    void SetUpAudio(AVStream* stream);
    void MainLoop();
    void SeekNow();
    void ApplyChanges();
    void AtEnd();
    void Drain();
    // A null packet drains the decoder (end of the payload).
    void DecodeAudio(const AVPacket* packet);
    void DecodeVideo(const AVPacket* packet);
    // The drop rule above rate 1: true for the pictures kept, evenly spread in the source's time.
    bool KeepAtRate(int64_t pts);
    // Whether a picture the drop rule kept gives way to the sound, the queue being `low`: at most
    // every other one does, so that pictures keep coming when decoding falls behind for good.
    bool GivesWay(bool low);
    void PullAudio();
    void ReportSecond(int64_t pts, AVRational timeBase);
    void Cleanup();

    // Owned parts, in construction order: the fetcher first, the reader that uses it, the presenter.
    Downloader downloader_;
    Container container_;
    Player player_;

    // Written by the GUI thread, polled by the decoder (and player) threads.
    std::atomic<double> rate_{1.0};
    std::atomic<double> gain_{1.0};
    std::atomic<int> gainAmp_{0};  // aamp as it was at the last gain change or open
    std::atomic<bool> stopRequested_{true};
    std::atomic<bool> videoSizeChanged_{false};
    std::atomic<bool> rateChanged_{false};
    std::atomic<bool> gainChanged_{false};
    std::atomic<bool> seekRequested_{false};
    std::atomic<bool> seekDone_{false};
    std::atomic<bool> started_{false};
    std::atomic<int> seekTarget_{0};
    std::atomic<unsigned> seeksAsked_{0};  // counts the seeks asked for; a newer one outlives SeekNow
    std::atomic<int> seekFlags_{0};
    std::atomic<int> videoWidth_{0};
    std::atomic<int> videoHeight_{0};
    std::atomic<int> lastSecond_{-1};
    std::atomic<int> pendingOpens_{0};
    std::atomic<int> stopGeneration_{0};
    quint64 lastSerial_ = 0;           // GUI thread: the serial the last Open handed out
    std::atomic<quint64> running_{0};  // written by the decoder thread as an open starts, read by every emitter  //
                                       // every Stop counts; an open queued before a stop is dropped
    std::atomic<bool> gpu_{false};
    std::atomic<int64_t> openedAt_{0};          // steady clock, ns: set by Open
    std::atomic<int64_t> steps_[kStepCount]{};  // marked by the decoder and player threads
    // Set by the decoder thread as its event loop ends, read by Stop(true) after the join: the join
    // of Qt 5's threads is invisible to ThreadSanitizer, this pair is not.
    std::atomic<bool> ran_{false};

    mutable std::mutex textLock_;
    QDir storage_;                   // guarded by textLock_: written by SetCourse, read by the queued open
    QStringList filterArgs_;         // guarded by textLock_: written when an item has started
    std::deque<PendingOpen> opens_;  // guarded by textLock_: queued by Open, taken by the decoder thread

    // Decoder thread.
    PlaybackSettings settings_;  // the copy taken by Open for the item being played
    double frameCounter_ = 0;
    double framePeriod_ = 0;                            // one frame of the video stream in its time base; 0: unknown
    double nextKeep_ = AV_NOPTS_VALUE;                  // where the drop rule's next kept picture is due, same unit
    std::chrono::steady_clock::time_point lastQueued_;  // the last picture handed to the queue
    int64_t keptPlaces_ = 0;                            // places the drop rule kept since the item opened
    bool starving_ = false;                 // above rate 1: the queue ran low and has not yet been full for long
    int fedPlaces_ = 0;                     // kept places in a row with a full enough queue while starving_
    int64_t audioNextUs_ = AV_NOPTS_VALUE;  // media time of the graph's next sound sample (decoder thread)
    int duration_ = -1;
    AVFormatContext* format_ = nullptr;  // owned by container_
    AVStream* audioStream_ = nullptr;
    AVStream* videoStream_ = nullptr;
    CodecPtr audioCodec_;
    CodecPtr videoCodec_;
    AudioGraph audioGraph_;
    VideoGraph videoGraph_;
    QSize shownSize_;               // the picture as shown: sample aspect ratio and turn applied (decoder thread)
    AudioChoice audioChoice_;       // the item's output format, kept to rebuild the audio graph
    bool drained_ = false;          // the decoders gave up their last frames since the last seek
    bool audioGraphEnded_ = false;  // the audio graph took its end mark and must be rebuilt to take more
    int cachedSampleRate_ = 0;
    PacketPtr packet_;
    FramePtr videoFrame_;
    FramePtr audioFrame_;
};
