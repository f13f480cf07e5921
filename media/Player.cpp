#include "media/Player.h"

#include <chrono>

#include "core/EX.h"
#include "media/Decoder.h"

namespace {
constexpr int kPaceSliceMs = 10;
}  // namespace

Player::Player(Decoder* owner) : owner_(owner) {
    setObjectName(QStringLiteral("player"));
    moveToThread(this);
}

Player::~Player() {
    queue_.Halt();
    wait();
    // The finished run copied the set-up under this lock; taking it orders that copy before the
    // members go, also for tools that do not see the join.
    std::lock_guard<std::mutex> lock(setupLock_);
}

void Player::Prepare(std::optional<AudioChoice> audio, AVRational videoTimeBase) {
    // A run halted right after it started may only now be reading the last item's choice.
    wait();
    std::lock_guard<std::mutex> lock(setupLock_);
    audio_ = std::move(audio);
    videoTimeBase_ = videoTimeBase.num > 0 && videoTimeBase.den > 0 ? videoTimeBase : AVRational{1, 1};
}

void Player::Begin() {
    wait();
    queue_.Begin();
    start(QThread::TimeCriticalPriority);
}

void Player::run() {
    queue_.SetFlushing(false);
    anchored_ = false;
    std::optional<AudioChoice> audio;
    AVRational timeBase;
    {
        std::lock_guard<std::mutex> lock(setupLock_);
        audio = audio_;
        timeBase = videoTimeBase_;
    }
    AudioOutput output;
    samplesWritten_ = 0;
    if (audio) {
        output.Open(*audio);
        if (output.Silent() && !toldSilent_) emit NoSoundOutput();
        toldSilent_ = output.Silent();
    }
    owner_->MarkStep(Decoder::kAudioStarted);
    int audioError = AudioOutput::kNoError;

    while (queue_.Running()) {
        if (!queue_.Playing()) anchored_ = false;
        AVFrame* frame = queue_.Take();
        if (!frame) continue;
        if (frame->width != 0) {
            if (!audio && !PaceVideo(frame, timeBase)) continue;
            // Paint hands the frame to its one receiver on the GUI thread, which frees it.
            owner_->Present(frame);
            queue_.SetFlushing(false);
        } else if (queue_.Flushing() || !audio) {
            av_frame_free(&frame);
        } else {
            const int e = output.Write(frame, queue_.RunningFlag());
            samplesWritten_ = output.SamplesTaken();
            if (e != AudioOutput::kNoError && e != AudioOutput::kUnderrun) {
                audioError = e;
                break;
            }
        }
    }

    if (audioError != AudioOutput::kNoError) {
        // The device list may be what failed (the device went away): the next item lists again.
        AudioOutput::ForgetDevices();
        owner_->StopAfterPlayerFailure();
        queue_.Halt();
        output.Release();
        emit owner_->Error(EX::Audio, audioError, QString(), owner_->Running());
        return;
    }
    output.Release();
}

bool Player::PaceVideo(AVFrame* frame, AVRational timeBase) {
    const int64_t pts = frame->pts == AV_NOPTS_VALUE ? frame->best_effort_timestamp : frame->pts;
    const uint64_t clears = queue_.Clears();
    for (;;) {
        if (!queue_.Running() || queue_.Clears() != clears) {
            // Stopped, or a seek emptied the queue while this frame waited: it belongs to the old place.
            av_frame_free(&frame);
            anchored_ = false;
            return false;
        }
        if (!queue_.Playing() && !queue_.Flushing()) {
            // Paused while this frame waited: it is shown when playing resumes, and the clock
            // starts again from it.
            anchored_ = false;
            queue_.WaitResume(kPaceSliceMs);
            continue;
        }
        const double rate = owner_->Rate();
        const auto now = std::chrono::steady_clock::now();
        if (queue_.Flushing() || !anchored_ || rate != anchorRate_ || pts == AV_NOPTS_VALUE) {
            anchored_ = pts != AV_NOPTS_VALUE;
            anchorPts_ = pts;
            anchorRate_ = rate;
            anchorTime_ = now;
            return true;
        }
        const double seconds =
            double(pts - anchorPts_) * timeBase.num / timeBase.den / (anchorRate_ > 0 ? anchorRate_ : 1.0);
        const auto due = anchorTime_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                           std::chrono::duration<double>(seconds));
        if (now >= due) return true;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count();
        queue_.WaitResume(static_cast<int>(std::min<int64_t>(left + 1, kPaceSliceMs)));
    }
}
