#include "media/AudioOutput.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QIODevice>
#include <QList>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {
// The settings' own text for the default device (the stored default): no output carries it, and the
// default device is taken anyway, so missing it is no reason to list again.
const QLatin1String kDefaultDeviceText("Default Output Device");

// The output's realm is "default" for the PulseAudio back end; a build with another back end
// compares against the realm of its own default device instead.
bool InDefaultRealm(const QAudioDeviceInfo& device, const QString& backEndRealm) {
    return device.realm().compare(QLatin1String("default"), Qt::CaseInsensitive) == 0 ||
           device.realm().compare(backEndRealm, Qt::CaseInsensitive) == 0;
}

// Guarded by AudioOutput::BackEndLock().
std::optional<QList<QAudioDeviceInfo>> g_devices;  // the default realm's outputs, in the back end's order
int g_listings = 0;

// Each kept device holds the sound plugin's own description of it: they go with the application
// object, while the plugin still stands, not among the static destructors at exit.
void ForgetAtExit() {
    std::lock_guard<std::mutex> lock(AudioOutput::BackEndLock());
    g_devices.reset();
}

// Takes a fresh list of the default realm's outputs and keeps it. Holds BackEndLock.
const QList<QAudioDeviceInfo>& ListDevices(const QString& backEndRealm) {
    static const bool forgetting = (qAddPostRoutine(ForgetAtExit), true);
    (void)forgetting;
    QList<QAudioDeviceInfo> outputs;
    for (const QAudioDeviceInfo& d : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput))
        if (InDefaultRealm(d, backEndRealm)) outputs << d;
    ++g_listings;
    g_devices = std::move(outputs);
    return *g_devices;
}

// The last output of that name, or none. Holds BackEndLock.
std::optional<QAudioDeviceInfo> Find(const QList<QAudioDeviceInfo>& outputs, const QString& name) {
    std::optional<QAudioDeviceInfo> found;
    for (const QAudioDeviceInfo& d : outputs)
        if (d.deviceName() == name) found = d;
    return found;
}
}  // namespace

std::mutex& AudioOutput::BackEndLock() {
    static std::mutex lock;
    return lock;
}

AudioOutput::AudioOutput() = default;

AudioOutput::~AudioOutput() {
    Release();
}

AudioChoice AudioOutput::Choose(const QString& deviceName, int sampleRate, const QString& sampleType, bool mono,
                                int decoderChannels, int decoderRate) {
    std::lock_guard<std::mutex> lock(BackEndLock());
    AudioChoice choice;
    choice.device = QAudioDeviceInfo::defaultOutputDevice();
    const QString backEndRealm = choice.device.realm();
    const bool kept = g_devices.has_value();
    std::optional<QAudioDeviceInfo> named = Find(kept ? *g_devices : ListDevices(backEndRealm), deviceName);
    // A kept list is older than the device asked for (plugged in since) or than the device found in
    // it (gone since: it has no preferred format any more); a fresh list settles both.
    if (kept && ((!named && deviceName != kDefaultDeviceText) || (named && named->preferredFormat().sampleRate() <= 0)))
        named = Find(ListDevices(backEndRealm), deviceName);
    if (named) choice.device = *named;

    const QAudioFormat preferred = choice.device.preferredFormat();
    if (!choice.device.isNull() && preferred.sampleRate() > 0 && preferred.channelCount() > 0) {
        choice.format = Format(preferred, sampleRate, sampleType, mono, decoderChannels, &choice.sampleFormat);
        if (choice.device.isFormatSupported(choice.format)) return choice;
    }
    // A device that does not exist has no preferred format (rate -1), which no graph accepts; a
    // learner without sound must still see the lecture, in step with its own timing.
    QAudioFormat base;
    base.setSampleRate(decoderRate > 0 ? decoderRate : 48000);
    base.setChannelCount(decoderChannels);
    base.setSampleType(QAudioFormat::SignedInt);
    base.setSampleSize(16);
    base.setByteOrder(QAudioFormat::LittleEndian);
    choice.format = Format(base, sampleRate, sampleType, mono, decoderChannels, &choice.sampleFormat);
    choice.silent = true;
    return choice;
}

QStringList AudioOutput::OutputDeviceNames() {
    std::lock_guard<std::mutex> lock(BackEndLock());
    QStringList names;
    for (const QAudioDeviceInfo& d : ListDevices(QAudioDeviceInfo::defaultOutputDevice().realm()))
        if (!names.contains(d.deviceName())) names << d.deviceName();
    return names;
}

void AudioOutput::ListDevicesAhead() {
    std::lock_guard<std::mutex> lock(BackEndLock());
    if (!g_devices) ListDevices(QAudioDeviceInfo::defaultOutputDevice().realm());
}

void AudioOutput::ForgetDevices() {
    std::lock_guard<std::mutex> lock(BackEndLock());
    g_devices.reset();
}

int AudioOutput::Listings() {
    std::lock_guard<std::mutex> lock(BackEndLock());
    return g_listings;
}

QAudioFormat AudioOutput::Format(const QAudioFormat& preferred, int sampleRate, const QString& sampleType, bool mono,
                                 int decoderChannels, QByteArray* sampleFormat) {
    QAudioFormat f = preferred;
    f.setCodec(QStringLiteral("audio/pcm"));
    f.setChannelCount(mono ? 1 : decoderChannels);
    if (sampleRate != 0) f.setSampleRate(sampleRate);
    if (sampleType.compare(QLatin1String("Int16"), Qt::CaseInsensitive) == 0) {
        f.setSampleType(QAudioFormat::SignedInt);
        f.setSampleSize(16);
    } else if (sampleType.compare(QLatin1String("Int32"), Qt::CaseInsensitive) == 0) {
        f.setSampleType(QAudioFormat::SignedInt);
        f.setSampleSize(32);
    } else if (sampleType.compare(QLatin1String("Float"), Qt::CaseInsensitive) == 0) {
        f.setSampleType(QAudioFormat::Float);
    } else if (sampleType.compare(QLatin1String("UInt8"), Qt::CaseInsensitive) == 0) {
        f.setSampleType(QAudioFormat::UnSignedInt);
    }

    switch (f.sampleType()) {
    case QAudioFormat::SignedInt:
        if (f.sampleSize() != 32) f.setSampleSize(16);
        *sampleFormat = f.sampleSize() == 32 ? "s32" : "s16";
        break;
    case QAudioFormat::UnSignedInt:
        f.setSampleSize(8);
        *sampleFormat = "u8";
        break;
    case QAudioFormat::Float:
        f.setSampleSize(32);
        *sampleFormat = "flt";
        break;
    default:
        f.setSampleType(QAudioFormat::SignedInt);
        f.setSampleSize(16);
        *sampleFormat = "s16";
        break;
    }
    return f;
}

void AudioOutput::Open(const AudioChoice& choice) {
    Release();
    const QAudioFormat& f = choice.format;
    bytesPerFrame_ = f.bytesPerFrame();
    samplesTaken_ = 0;
    silent_ = choice.silent;
    bytesPerSecond_ = double(f.sampleRate()) * bytesPerFrame_;
    if (silent_) {
        // The same 100 ms buffer as a device, taken in periods of 20 ms.
        bufferSize_ = f.sampleRate() * bytesPerFrame_ / 10;
        periodSize_ = bufferSize_ / 5;
        playedUntil_ = std::chrono::steady_clock::now();
    } else {
        std::lock_guard<std::mutex> lock(BackEndLock());
        output_ = std::make_unique<QAudioOutput>(choice.device, f);
        output_->setBufferSize(f.sampleRate() * bytesPerFrame_ / 10);
        device_ = output_->start();
        bufferSize_ = output_->bufferSize();
        periodSize_ = output_->periodSize();
    }
    // A back end that failed to open reports no sizes; keep the buffers usable so that the error
    // surfaces at the first frame instead of as a division or an endless loop here.
    if (bufferSize_ <= 0) bufferSize_ = f.sampleRate() * bytesPerFrame_ / 10;
    if (periodSize_ <= 0 || periodSize_ > bufferSize_) periodSize_ = bufferSize_ / 5;
    if (periodSize_ <= 0) periodSize_ = 1;
    fifo_.reset(av_fifo_alloc2(static_cast<size_t>(bufferSize_) * 2, 1, 0));
    chunk_.reset(static_cast<uint8_t*>(av_malloc(static_cast<size_t>(periodSize_))));
}

int64_t AudioOutput::SamplesPending() const {
    if (bytesPerFrame_ <= 0 || !fifo_) return 0;
    int64_t bytes = int64_t(av_fifo_can_read(fifo_.get()));
    if (silent_) {
        const double ahead = std::chrono::duration<double>(playedUntil_ - std::chrono::steady_clock::now()).count();
        if (ahead > 0) bytes += int64_t(ahead * bytesPerSecond_);
    } else if (output_) {
        const int free = output_->bytesFree();
        if (free >= 0 && free < bufferSize_) bytes += bufferSize_ - free;
    }
    return bytes / bytesPerFrame_;
}

bool AudioOutput::Drained() const {
    if (silent_)
        return playedUntil_ - std::chrono::steady_clock::now() <
               std::chrono::duration<double>(double(periodSize_) / bytesPerSecond_);
    if (!output_) return true;
    const int free = output_->bytesFree();
    return free < 0 || bufferSize_ - free < periodSize_;
}

int AudioOutput::Write(AVFrame* frame, const std::atomic<bool>& running, const std::function<int()>& waiting) {
    FramePtr owned(frame);
    if (silent_) {
        if (!fifo_ || !chunk_) return kOpenError;
    } else {
        if (!output_) return kOpenError;
        const int error = output_->error();
        if (error != QAudio::NoError && error != QAudio::UnderrunError) return error;
        if (!device_ || !fifo_ || !chunk_) return kOpenError;
    }

    const size_t bytes = static_cast<size_t>(bytesPerFrame_) * static_cast<size_t>(frame->nb_samples);
    if (bytes <= av_fifo_can_write(fifo_.get()) && av_fifo_write(fifo_.get(), frame->data[0], bytes) >= 0)
        samplesTaken_ += frame->nb_samples;
    owned.reset();

    const size_t period = static_cast<size_t>(periodSize_);
    while (av_fifo_can_read(fifo_.get()) >= period) {
        av_fifo_read(fifo_.get(), chunk_.get(), period);
        if (silent_) {
            if (!SilentRoom(running, waiting)) return kNoError;
            continue;
        }
        for (;;) {
            const int free = output_->bytesFree();
            if (free >= periodSize_) break;
            // The sound server killed the stream (its sink went away and nothing took the stream
            // over): the output keeps reporting no error but never takes a byte again.
            if (free < 0) return kIOError;
            if (!running) return kNoError;
            const int e = output_->error();
            if (e != QAudio::NoError && e != QAudio::UnderrunError) return kNoError;  // seen next frame
            SleepFor(periodSize_ - free, waiting);
        }
        device_->write(reinterpret_cast<const char*>(chunk_.get()), periodSize_);
    }
    return kNoError;
}

void AudioOutput::SleepFor(int64_t bytes, const std::function<int()>& waiting) const {
    int ms = bytesPerSecond_ > 0 ? int(std::ceil(double(bytes) * 1000.0 / bytesPerSecond_)) : 1;
    if (waiting) ms = std::min(ms, waiting());
    QThread::msleep(static_cast<unsigned long>(std::clamp(ms, 1, kLongestSleepMs)));
}

bool AudioOutput::SilentRoom(const std::atomic<bool>& running, const std::function<int()>& waiting) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](double s) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
    };
    // Room for one more period once no more than buffer - period bytes are waiting to be played.
    const auto ahead = seconds(double(bufferSize_ - periodSize_) / bytesPerSecond_);
    for (;;) {
        const auto now = Clock::now();
        if (playedUntil_ < now) playedUntil_ = now;  // ran dry (paused or starved): no credit kept
        if (playedUntil_ - now <= ahead) break;
        if (!running) return false;
        SleepFor(int64_t(std::chrono::duration<double>(playedUntil_ - now - ahead).count() * bytesPerSecond_), waiting);
    }
    playedUntil_ += seconds(double(periodSize_) / bytesPerSecond_);
    return true;
}

void AudioOutput::Release() {
    silent_ = false;
    fifo_.reset();
    chunk_.reset();
    if (output_) {
        std::lock_guard<std::mutex> lock(BackEndLock());
        output_->stop();
        output_.reset();
    }
    device_ = nullptr;
}
