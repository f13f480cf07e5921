#pragma once
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

#include "media/AvPtr.h"

class QAudioOutput;
class QIODevice;

// What the audio set-up hands to the player: the device, the exact PCM format it will be fed, and
// the FFmpeg name of that sample format for the graph's "aformat" filter.
struct AudioChoice {
    QAudioDeviceInfo device;
    QAudioFormat format;
    QByteArray sampleFormat;  // "s16", "s32", "u8" or "flt": all interleaved, one data plane
    // No sound server, no device or no format the device takes: the item plays without sound, paced
    // by a silent output that takes the bytes at the format's real-time rate.
    bool silent = false;
};

// The push-mode writer of the player thread. The device buffer holds 100 ms, so pause, seek and rate
// changes are heard quickly; writes go in whole periods, and the blocking wait for room in the device
// is what paces the whole pipeline.
// Thread: created, used and destroyed on the player thread only, except Choose (decoder thread).
// Qt Multimedia's device and plugin registry is not safe to use from two threads at once: the device
// choice of the next item (decoder thread) can meet the release of the last item's output (player
// thread). Every call that reaches the registry holds BackEndLock().
//
// Listing the devices asks every back end, the ALSA one too, which reads its whole configuration:
// a few hundred milliseconds on every call. The default realm's outputs are therefore kept between
// items (guarded by BackEndLock) and listed again whenever they can have changed: after an output
// failed, when the settings page lists them, when the device asked for is not among them, and when
// the device taken from the list no longer answers.
class AudioOutput {
public:
    // Also for anyone else who lists or opens audio devices while playback may run.
    static std::mutex& BackEndLock();

    enum Status { kNoError = 0, kOpenError = 1, kIOError = 2, kUnderrun = 3, kFatalError = 4 };

    AudioOutput();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    // Device by name among the default realm's outputs (the last match wins, else the default
    // device); format from its preferred one, forced to the settings and normalised to a type the
    // graph can produce. Without a usable device the choice is silent, in the decoder's own rate
    // (`decoderRate`, 48000 when unknown) unless the settings force one.
    static AudioChoice Choose(const QString& deviceName, int sampleRate, const QString& sampleType, bool mono,
                              int decoderChannels, int decoderRate = 0);
    // The names Choose can find: the default realm's outputs, each once, in the back end's order.
    // Always a fresh listing, which Choose keeps.
    static QStringList OutputDeviceNames();
    // Lists the outputs unless a list is kept already: run off the GUI thread at start, so that the
    // first item opened does not wait for it. Any thread.
    static void ListDevicesAhead();
    // Drops the kept list; the next choice lists again. Any thread.
    static void ForgetDevices();
    // How often the outputs have been listed in this process (for tests).
    static int Listings();
    // The format part of Choose, from a device's preferred format.
    static QAudioFormat Format(const QAudioFormat& preferred, int sampleRate, const QString& sampleType, bool mono,
                               int decoderChannels, QByteArray* sampleFormat);

    void Open(const AudioChoice& choice);

    // Longest sleep of a write waiting for room: also how late a stop is noticed there.
    static constexpr int kLongestSleepMs = 10;

    // Queues the frame's samples (the frame is freed) and writes every whole period to the device,
    // sleeping while there is no room for one while `running` stays on. Returns the output's error
    // value as it was before writing; anything but kNoError and kUnderrun ends the item.
    // `running` is watched while a write waits for room: a stop gets through a device that takes nothing.
    // `waiting`, when set, is called whenever the write wakes without room, so that the caller can keep
    // time meanwhile (the player shows the pictures whose sound is being heard); it returns how many
    // milliseconds may pass before it is called again. A write sleeps until a period should have been
    // played or the caller's time comes, whichever is first, and never longer than kLongestSleepMs:
    // polling at a fixed few milliseconds woke the thread over 300 times a second for nothing.
    int Write(AVFrame* frame, const std::atomic<bool>& running, const std::function<int()>& waiting = {});
    // Binding a plain bool would watch a temporary copy that never turns false.
    int Write(AVFrame* frame, bool running) = delete;

    void Release();

    int BufferSize() const { return bufferSize_; }
    // Sample frames (one sample of every channel) taken into the output since Open; a frame dropped
    // for want of room does not count.
    int64_t SamplesTaken() const { return samplesTaken_; }
    // Sample frames taken but not heard yet: those still in the FIFO and those the device holds.
    int64_t SamplesPending() const;
    // The device has played nearly everything written to it (less than a period is left), so no
    // written sound is still to come; what the FIFO holds waits for a whole period.
    bool Drained() const;
    int PeriodSize() const { return periodSize_; }
    bool Silent() const { return silent_; }

private:
    // Waits until a period fits; false: stopped.
    bool SilentRoom(const std::atomic<bool>& running, const std::function<int()>& waiting);
    // Sleeps for the time `bytes` take to play, cut short by what `waiting` asks, 1 to kLongestSleepMs.
    void SleepFor(int64_t bytes, const std::function<int()>& waiting) const;

    std::unique_ptr<QAudioOutput> output_;
    QIODevice* device_ = nullptr;  // owned by output_
    FifoPtr fifo_;
    AvBytes chunk_;
    int bytesPerFrame_ = 0;
    int bufferSize_ = 0;
    int periodSize_ = 0;
    int64_t samplesTaken_ = 0;
    double bytesPerSecond_ = 0;
    // The silent output's clock: when everything accepted so far has been "played". It never runs
    // ahead of now by more than the buffer, and a pause lets it fall behind (the output runs dry).
    bool silent_ = false;
    std::chrono::steady_clock::time_point playedUntil_;
};
