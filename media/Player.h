#pragma once
#include <QThread>
#include <atomic>
#include <deque>
#include <mutex>
#include <optional>

#include "media/AudioOutput.h"
#include "media/FrameQueue.h"

class Decoder;

// The presentation thread "player": takes frames off the queue in decoding order, writes audio frames
// to the device (whose blocking write paces the whole pipeline) and hands video frames on with
// Decoder::Paint. A picture is shown when the sound that goes with it is heard: taken off the queue
// ahead of its sound, it waits beside the queue (at most kMaxParked) until the device's played
// position reaches its timestamp, and the player keeps time while a write waits for room. The played
// position is what was written less what the device and the FIFO still hold, in media time (the
// decoder stamps each audio frame with the media time it starts at and covers). Handed on the moment
// it is reached instead, a picture came a device buffer ahead of its sound, and pictures came in
// bursts between writes, so that the surface replaced half of them unseen.
// An item without audio has no device to pace it; its video frames are then shown at their own
// timestamps, divided by the playback rate.
//
// Thread: Prepare() and Begin() run on the decoder thread and first wait for the previous run to end;
// run() on the player thread; the queue's gate (running / playing / flushing) is written by the GUI
// and decoder threads through FrameQueue, which guards it. audio_ and videoTimeBase_ are guarded by
// setupLock_ (written by Prepare, copied by run() as it starts); the pacing clock is the player thread's.
class Player : public QThread {
    Q_OBJECT
public:
    explicit Player(Decoder* owner);
    ~Player() override;  // halts and joins the thread

    // Decoder thread: waits for the previous run to end, then stores the device and format for this
    // item (none: a video-paced run) and the video stream's time base used for that pacing.
    void Prepare(std::optional<AudioChoice> audio, AVRational videoTimeBase);
    // Decoder thread: waits for the previous run to end, then starts a run, playing.
    void Begin();
    // Any thread: ends the run (see FrameQueue::Halt); the thread leaves at its next check.
    void Halt() { queue_.Halt(); }

    // Any thread: the sample frames the current (or last) run wrote to the audio output, at the
    // device's rate.
    int64_t AudioSamplesWritten() const { return samplesWritten_.load(); }

    // Any thread: pictures taken off the queue that wait for their sound.
    int PicturesWaiting() const { return waiting_.load(); }

    // Any thread: the media time in microseconds of the sound heard now (a run with sound, from the
    // device's played position) or of the picture shown last (a run without); AV_NOPTS_VALUE until
    // the run has one. What the captions follow: the decoder's reports run ahead by the queue.
    int64_t PlayedUs() const { return playedUs_.load(); }

    FrameQueue& Queue() { return queue_; }
    const FrameQueue& Queue() const { return queue_; }

signals:
    // Player thread: an item plays without sound because there is no usable sound output. Emitted
    // once, not for every item, until an item has sound again.
    void NoSoundOutput();

protected:
    void run() override;

private:
    // More pictures waiting than this are shown at once: their sound is far behind (a device that
    // takes bytes faster than it plays them), and the queue must not stall behind them.
    static constexpr size_t kMaxParked = 12;
    // The longest the player sleeps at a time with pictures waiting.
    static constexpr int kPaceSliceMs = 10;

    bool PaceVideo(AVFrame* frame, AVRational timeBase);  // false: stale or the run ended (frame freed)
    // Media time in microseconds of the sound being heard now, as the device reports it (in steps
    // of its own); AV_NOPTS_VALUE while unknown.
    int64_t HeardUs(const AudioOutput& output);
    // The same, running on by the steady clock between the device's steps, so that pictures due
    // within one step are not shown together.
    int64_t ClockUs(const AudioOutput& output);
    // Shows the waiting pictures whose sound has been heard; drops those a seek made stale. Returns
    // how many milliseconds the player may sleep before the first picture left is due (1 to
    // kPaceSliceMs; kPaceSliceMs when none waits).
    int PresentDue(const AudioOutput& output);
    void DropParked();
    // Tells the queue how many pictures wait here and their bytes, which count against its room.
    void ReportParked();

    Decoder* const owner_;
    FrameQueue queue_;
    std::mutex setupLock_;
    std::optional<AudioChoice> audio_;        // guarded by setupLock_
    AVRational videoTimeBase_{1, 1};          // guarded by setupLock_
    std::atomic<int64_t> samplesWritten_{0};  // written by the player thread only

    // Player thread only: pictures taken ahead of their sound, oldest first, with their due media
    // time in microseconds and the queue's clear count when taken (a later clear makes them stale).
    struct Parked {
        AVFrame* frame;
        int64_t dueUs;
        uint64_t clears;
        int64_t bytes;  // FrameQueue::Bytes of the frame
    };
    std::deque<Parked> parked_;
    int64_t parkedBytes_ = 0;                        // player thread only: the bytes of parked_
    std::atomic<int> waiting_{0};                    // parked_'s size, written by the player thread only
    std::atomic<int64_t> playedUs_{AV_NOPTS_VALUE};  // written by the player thread only
    // Player thread only: the audio frames written whose sound may still be unheard, as spans of the
    // output's sample count and of media time.
    struct Written {
        int64_t firstSample;
        int samples;
        int64_t startUs;
        int64_t spanUs;
    };
    std::deque<Written> written_;
    // Player thread only: before any sound is written, pictures keep their own timestamps' pace
    // from the first one shown: its media time and when it was handed on.
    bool shownBeforeSound_ = false;
    int64_t firstShownUs_ = 0;
    std::chrono::steady_clock::time_point firstShownAt_;
    // Player thread only: the running clock: its media time at `clockAt_`.
    bool clockValid_ = false;
    int64_t clockUs_ = 0;
    std::chrono::steady_clock::time_point clockAt_;

    // Player thread only: the user has been told that there is no sound output.
    bool toldSilent_ = false;
    // Player thread only: the pacing clock of a video-paced run.
    bool anchored_ = false;
    int64_t anchorPts_ = 0;
    double anchorRate_ = 1.0;
    std::chrono::steady_clock::time_point anchorTime_;
};
