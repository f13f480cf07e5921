#pragma once
#include <QThread>
#include <atomic>
#include <mutex>
#include <optional>

#include "media/AudioOutput.h"
#include "media/FrameQueue.h"

class Decoder;

// The presentation thread "player": takes frames off the queue in decoding order, writes audio frames
// to the device (whose blocking write paces the whole pipeline) and hands each video frame on with
// Decoder::Paint the moment it is reached. Audio and video stay together by queue order alone.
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

    FrameQueue& Queue() { return queue_; }
    const FrameQueue& Queue() const { return queue_; }

signals:
    // Player thread: an item plays without sound because there is no usable sound output. Emitted
    // once, not for every item, until an item has sound again.
    void NoSoundOutput();

protected:
    void run() override;

private:
    bool PaceVideo(AVFrame* frame, AVRational timeBase);  // false: stale or the run ended (frame freed)

    Decoder* const owner_;
    FrameQueue queue_;
    std::mutex setupLock_;
    std::optional<AudioChoice> audio_;        // guarded by setupLock_
    AVRational videoTimeBase_{1, 1};          // guarded by setupLock_
    std::atomic<int64_t> samplesWritten_{0};  // written by the player thread only

    // Player thread only: the user has been told that there is no sound output.
    bool toldSilent_ = false;
    // Player thread only: the pacing clock of a video-paced run.
    bool anchored_ = false;
    int64_t anchorPts_ = 0;
    double anchorRate_ = 1.0;
    std::chrono::steady_clock::time_point anchorTime_;
};
