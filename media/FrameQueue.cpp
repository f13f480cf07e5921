#include "media/FrameQueue.h"

extern "C" {
#include <libavutil/frame.h>
}

FrameQueue::~FrameQueue() {
    std::lock_guard<std::mutex> lock(mutex_);
    FreeAllLocked();
}

int64_t FrameQueue::Bytes(const AVFrame* frame) {
    int64_t bytes = 0;
    for (const AVBufferRef* b : frame->buf)
        if (b) bytes += int64_t(b->size);
    for (int i = 0; i < frame->nb_extended_buf; ++i) bytes += int64_t(frame->extended_buf[i]->size);
    return bytes;
}

void FrameQueue::FreeAllLocked() {
    for (AVFrame* f : frames_) av_frame_free(&f);
    frames_.clear();
    bytes_ = 0;
    pictures_ = 0;
    ++clears_;
}

bool FrameQueue::OverBytesLocked() const {
    return bytes_ + heldBytes_ > kRoomBytes && pictures_ + heldPictures_ >= kFewestPictures;
}

void FrameQueue::SetHeld(int pictures, int64_t bytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    const bool fewer = bytes < heldBytes_;
    heldPictures_ = pictures;
    heldBytes_ = bytes;
    if (fewer) room_.notify_one();
}

void FrameQueue::Push(AVFrame* frame) {
    if (!running_) {
        av_frame_free(&frame);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    // One wait only for the bound in frames: a clear, a taken frame or a stop lets the producer go
    // on, so a seek or a stop never leaves the decoder thread parked here.
    if (static_cast<int>(frames_.size()) > kRoomLimit) room_.wait(lock);
    // The bound in bytes holds until pictures leave: a taken frame of sound, or a picture taken to
    // wait for its sound, frees nothing. A clear (a seek) or a stop still ends the wait.
    const uint64_t clears = clears_.load();
    while (running_ && clears_.load() == clears && OverBytesLocked()) room_.wait(lock);
    if (running_) {
        bytes_ += Bytes(frame);
        if (frame->width != 0) ++pictures_;
        frames_.push_back(frame);  // the queue owns it now
    } else {
        av_frame_free(&frame);
    }
    notEmpty_.notify_one();
}

AVFrame* FrameQueue::Take(int waitMs) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto wait = [&](std::condition_variable& c) {
        if (waitMs < 0) c.wait(lock);
        else c.wait_for(lock, std::chrono::milliseconds(waitMs));
    };
    if (!playing_ && !flushing_) wait(resume_);
    if (frames_.empty() && running_) wait(notEmpty_);
    if (frames_.empty() || !running_) return nullptr;
    // Woken by a resume alone while still paused: take nothing, the caller loops and waits again.
    if (!playing_ && !flushing_) return nullptr;
    AVFrame* frame = frames_.front();
    frames_.pop_front();
    bytes_ -= Bytes(frame);
    if (frame->width != 0) --pictures_;
    room_.notify_one();
    return frame;  // the caller owns it now
}

void FrameQueue::WaitResume(int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!running_) return;
    resume_.wait_for(lock, std::chrono::milliseconds(milliseconds));
}

void FrameQueue::Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    FreeAllLocked();
    room_.notify_all();
}

int FrameQueue::Length() {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int>(frames_.size());
}

int64_t FrameQueue::QueuedBytes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}

void FrameQueue::Begin() {
    std::lock_guard<std::mutex> lock(mutex_);
    flushing_ = false;
    playing_ = true;
    running_ = true;
}

void FrameQueue::Halt() {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    playing_ = true;
    FreeAllLocked();
    notEmpty_.notify_all();
    room_.notify_all();
    resume_.notify_all();
}

void FrameQueue::SetPlaying(bool playing) {
    std::lock_guard<std::mutex> lock(mutex_);
    playing_ = playing;
    if (playing) resume_.notify_all();
}

void FrameQueue::SetFlushing(bool flushing) {
    std::lock_guard<std::mutex> lock(mutex_);
    flushing_ = flushing;
    if (flushing) resume_.notify_all();
}
