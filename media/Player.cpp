#include "media/Player.h"

#include <algorithm>
#include <chrono>

#include "core/EX.h"
#include "media/Decoder.h"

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

    written_.clear();
    clockValid_ = false;
    shownBeforeSound_ = false;
    playedUs_ = AV_NOPTS_VALUE;
    const auto keepTime = [this, &output] { return PresentDue(output); };
    while (queue_.Running()) {
        if (!queue_.Playing()) anchored_ = false;
        const int nextDueMs = audio ? PresentDue(output) : kPaceSliceMs;
        // With pictures waiting, the wait for a frame lasts until the first of them is due: their
        // sound plays on meanwhile.
        AVFrame* frame = queue_.Take(parked_.empty() ? -1 : nextDueMs);
        if (!frame) continue;
        if (frame->width != 0) {
            if (!audio && !PaceVideo(frame, timeBase)) continue;
            if (!audio && frame->pts != AV_NOPTS_VALUE) playedUs_ = av_rescale_q(frame->pts, timeBase, AV_TIME_BASE_Q);
            if (audio && !queue_.Flushing() && frame->pts != AV_NOPTS_VALUE) {
                parked_.push_back({frame, av_rescale_q(frame->pts, timeBase, AV_TIME_BASE_Q), queue_.Clears(),
                                   FrameQueue::Bytes(frame)});
                parkedBytes_ += parked_.back().bytes;
                ReportParked();
                PresentDue(output);
                continue;
            }
            // A seek's first picture is shown at once, also while paused. Paint hands the frame to its
            // one receiver on the GUI thread, which frees it.
            DropParked();
            owner_->Present(frame);
            queue_.SetFlushing(false);
        } else if (queue_.Flushing() || !audio) {
            av_frame_free(&frame);
        } else {
            // Stamped by the decoder in microseconds of media time (see Decoder::PullAudio).
            written_.push_back({output.SamplesTaken(), frame->nb_samples, frame->pts, frame->pkt_duration});
            if (written_.size() > 512) written_.pop_front();
            const int e = output.Write(frame, queue_.RunningFlag(), keepTime);
            samplesWritten_ = output.SamplesTaken();
            if (e != AudioOutput::kNoError && e != AudioOutput::kUnderrun) {
                audioError = e;
                break;
            }
        }
    }

    DropParked();
    written_.clear();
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

int64_t Player::HeardUs(const AudioOutput& output) {
    if (written_.empty()) return AV_NOPTS_VALUE;
    const int64_t heard = output.SamplesTaken() - output.SamplesPending();
    while (written_.size() > 1 && written_[1].firstSample <= heard) written_.pop_front();
    const Written& w = written_.front();
    if (w.startUs == AV_NOPTS_VALUE || w.samples <= 0) return AV_NOPTS_VALUE;
    const int64_t into = std::clamp<int64_t>(heard - w.firstSample, 0, w.samples);
    return w.startUs + into * w.spanUs / w.samples;
}

int64_t Player::ClockUs(const AudioOutput& output) {
    // The device reports its position in steps of several milliseconds, each a little early or
    // late. The clock runs by the steady clock and is pulled a little towards each report; only a
    // report this far off (a seek, a pause, a starved device) sets it at once.
    constexpr int64_t kSnapUs = 80000;
    constexpr int64_t kPull = 32;
    const int64_t heard = HeardUs(output);
    if (heard == AV_NOPTS_VALUE) {
        clockValid_ = false;
        return heard;
    }
    const auto now = std::chrono::steady_clock::now();
    const double rate = owner_->Rate();
    const auto running = [&] {
        return clockUs_ + int64_t(std::chrono::duration<double, std::micro>(now - clockAt_).count() * rate);
    };
    if (!clockValid_ || std::abs(heard - running()) > kSnapUs) {
        clockValid_ = true;
        clockUs_ = heard;
        clockAt_ = now;
    } else {
        clockUs_ += (heard - running()) / kPull;
    }
    // Never past the sound written so far.
    const Written& last = written_.back();
    return std::min(running(), last.startUs + last.spanUs);
}

int Player::PresentDue(const AudioOutput& output) {
    if (const int64_t heard = HeardUs(output); heard != AV_NOPTS_VALUE) playedUs_ = heard;
    const uint64_t clears = queue_.Clears();
    // Nothing more to hear before them (the sound ended first, or is all played): shown as they are.
    // Before any sound is written the device is empty too, but nothing has ended.
    const bool soundOver = !written_.empty() && !parked_.empty() && queue_.Length() == 0 && output.Drained();
    const double rate = std::max(owner_->Rate(), 0.1);
    while (!parked_.empty()) {
        const Parked p = parked_.front();
        if (p.clears != clears) {
            // A seek emptied the queue after this picture was taken: it belongs to the old place.
            AVFrame* stale = p.frame;
            av_frame_free(&stale);
            parked_.pop_front();
            parkedBytes_ -= p.bytes;
            continue;
        }
        if (parked_.size() <= kMaxParked && !soundOver) {
            const int64_t heard = ClockUs(output);
            // Media time the picture is ahead of what is heard. Before the first sound is written,
            // the pictures after the first keep their timestamps' pace from it: handed on together,
            // the next would replace the first before it was ever painted.
            double aheadUs = 0;
            if (heard != AV_NOPTS_VALUE) {
                aheadUs = double(p.dueUs - heard);
            } else if (shownBeforeSound_) {
                const std::chrono::duration<double, std::micro> since =
                    std::chrono::steady_clock::now() - firstShownAt_;
                aheadUs = double(p.dueUs - firstShownUs_) - since.count() * rate;
            }
            if (aheadUs > 0) {
                ReportParked();
                // Media time runs at the rate; the clock moves on by the steady clock in between.
                return int(std::clamp(aheadUs / 1000.0 / rate, 1.0, double(kPaceSliceMs)));
            }
            if (heard == AV_NOPTS_VALUE && !shownBeforeSound_) {
                shownBeforeSound_ = true;
                firstShownUs_ = p.dueUs;
                firstShownAt_ = std::chrono::steady_clock::now();
            }
        }
        parked_.pop_front();
        parkedBytes_ -= p.bytes;
        owner_->Present(p.frame);
    }
    ReportParked();
    return kPaceSliceMs;
}

void Player::DropParked() {
    for (Parked& p : parked_) av_frame_free(&p.frame);
    parked_.clear();
    parkedBytes_ = 0;
    ReportParked();
}

void Player::ReportParked() {
    const int count = int(parked_.size());
    if (count == waiting_.load()) return;
    waiting_ = count;
    queue_.SetHeld(count, parkedBytes_);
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
