#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

struct AVFrame;

// The presentation queue between the decoder thread (producer) and the player thread (consumer):
// audio and video frames in decoding order, at most about 31 of them, and the three conditions both
// sides wait on. Pictures the player took but still holds (waiting for their sound) count beside the
// queued ones against a bound in bytes, so that full-screen and 2160p pictures do not pile up in
// memory; the bound never holds back the first kFewestPictures. It also holds the player's running /
// playing / flushing gate, because every change of those flags that a waiting thread must notice is
// made under the same mutex as the wait.
//
// Thread: frames_, bytes_, pictures_, heldBytes_ and heldPictures_ are guarded by mutex_. running_, playing_ and
// flushing_ are atomics so that they can be polled without the lock; writers that must wake a waiter change them
// under mutex_ and notify.
// clears_ counts Clear() calls, so that a thread holding a taken frame can tell it went stale.
// A queued frame belongs to the queue; a frame returned by Take() belongs to the caller.
class FrameQueue {
public:
    static constexpr int kRoomLimit = 30;  // a producer finding more than this waits once for room
    // The same in bytes of frame data, queued and held. Thirty-one frames are little sound but, when
    // the OpenGL surface takes 2160p pictures as decoded, 380 MB; a full-screen picture waits at
    // 3 MB, one in the 900x506 area at 0.7 MB. 8 MB is a dozen pictures in the area, 0.4 s ahead of
    // the sound heard at 30 a second; larger pictures stop at kFewestPictures. Every picture held
    // beyond that only costs the learner memory: the device's 100 ms and a slow picture are covered.
    static constexpr int64_t kRoomBytes = int64_t(8) << 20;
    // Pictures always let through, whatever their size: about a quarter of a second at 30 a second,
    // so that 2160p pictures still cover the device's buffer and a slow picture.
    static constexpr int kFewestPictures = 8;

    // The bytes of data a frame holds (its buffers, not the structure).
    static int64_t Bytes(const AVFrame* frame);

    FrameQueue() = default;
    ~FrameQueue();
    FrameQueue(const FrameQueue&) = delete;
    FrameQueue& operator=(const FrameQueue&) = delete;

    // Decoder thread. Takes the frame; frees it when the queue is not running (also after a wait).
    void Push(AVFrame* frame);

    // Player thread: one step of the presentation loop. Waits once for "resume" while paused and not
    // flushing, then once for "not empty"; returns the first frame, or null when woken without one.
    // Each wait lasts at most `waitMs` when it is not negative.
    AVFrame* Take(int waitMs = -1);

    // Player thread: waits at most the given time for "resume" (a play, a seek or a stop).
    void WaitResume(int milliseconds);

    // Player thread: the pictures it took and still holds, and their bytes. A drop wakes a producer
    // waiting for room.
    void SetHeld(int pictures, int64_t bytes);

    void Clear();           // any thread: frees every queued frame and wakes a producer waiting for room
    int Length();           // any thread, under the lock
    int64_t QueuedBytes();  // any thread, under the lock

    // Starts a run: running and playing on, flushing off.
    void Begin();
    // Ends a run: running off, playing on, wakes all three conditions and frees the queued frames.
    void Halt();
    // Stores playing; switching it on wakes "resume".
    void SetPlaying(bool playing);
    // Stores flushing; switching it on wakes "resume" so that a paused player shows the new picture.
    void SetFlushing(bool flushing);

    bool Running() const { return running_.load(); }
    // The flag itself, for a wait elsewhere that must notice a Halt while it waits.
    const std::atomic<bool>& RunningFlag() const { return running_; }
    bool Playing() const { return playing_.load(); }
    bool Flushing() const { return flushing_.load(); }
    uint64_t Clears() const { return clears_.load(); }

private:
    void FreeAllLocked();
    // Queued and held pictures take more than kRoomBytes, and there are kFewestPictures of them.
    bool OverBytesLocked() const;

    std::mutex mutex_;
    std::condition_variable notEmpty_;  // a frame was queued, or a stop
    std::condition_variable room_;      // a frame was taken or the queue was cleared, or a stop
    std::condition_variable resume_;    // playing switched on, a seek needs a picture, or a stop
    std::deque<AVFrame*> frames_;       // guarded by mutex_
    int64_t bytes_ = 0;                 // guarded by mutex_: Bytes() of every queued frame
    int pictures_ = 0;                  // guarded by mutex_: the queued frames that are pictures
    int64_t heldBytes_ = 0;             // guarded by mutex_: as the player last reported them
    int heldPictures_ = 0;              // guarded by mutex_

    std::atomic<bool> running_{false};
    std::atomic<bool> playing_{true};
    std::atomic<bool> flushing_{false};
    std::atomic<uint64_t> clears_{0};
};
