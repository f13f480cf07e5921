#include "media/AudioOutput.h"

#include <QAudioOutput>
#include <QIODevice>
#include <QThread>

namespace {
// The output's realm is "default" for the PulseAudio back end; a build with another back end
// compares against the realm of its own default device instead.
bool InDefaultRealm(const QAudioDeviceInfo& device, const QString& backEndRealm) {
    return device.realm().compare(QLatin1String("default"), Qt::CaseInsensitive) == 0 ||
           device.realm().compare(backEndRealm, Qt::CaseInsensitive) == 0;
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

AudioChoice AudioOutput::Choose(const QString& deviceName, int sampleRate, const QString& sampleType,
                                bool mono, int decoderChannels) {
    std::lock_guard<std::mutex> lock(BackEndLock());
    AudioChoice choice;
    choice.device = QAudioDeviceInfo::defaultOutputDevice();
    const QString backEndRealm = choice.device.realm();
    const auto devices = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput);
    for (const QAudioDeviceInfo& d : devices)
        if (InDefaultRealm(d, backEndRealm) && d.deviceName() == deviceName) choice.device = d;

    choice.format = Format(choice.device.preferredFormat(), sampleRate, sampleType, mono, decoderChannels,
                           &choice.sampleFormat);
    return choice;
}

QStringList AudioOutput::OutputDeviceNames() {
    std::lock_guard<std::mutex> lock(BackEndLock());
    const QString backEndRealm = QAudioDeviceInfo::defaultOutputDevice().realm();
    QStringList names;
    for (const QAudioDeviceInfo& d : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput))
        if (InDefaultRealm(d, backEndRealm) && !names.contains(d.deviceName())) names << d.deviceName();
    return names;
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
    {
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

int AudioOutput::Write(AVFrame* frame, const std::atomic<bool>& running) {
    FramePtr owned(frame);
    if (!output_) return kOpenError;
    const int error = output_->error();
    if (error != QAudio::NoError && error != QAudio::UnderrunError) return error;
    if (!device_ || !fifo_ || !chunk_) return kOpenError;

    const size_t bytes = static_cast<size_t>(bytesPerFrame_) * static_cast<size_t>(frame->nb_samples);
    if (bytes <= av_fifo_can_write(fifo_.get()) && av_fifo_write(fifo_.get(), frame->data[0], bytes) >= 0)
        samplesTaken_ += frame->nb_samples;
    owned.reset();

    const size_t period = static_cast<size_t>(periodSize_);
    while (av_fifo_can_read(fifo_.get()) >= period) {
        av_fifo_read(fifo_.get(), chunk_.get(), period);
        while (output_->bytesFree() < periodSize_) {
            if (!running) return kNoError;
            const int e = output_->error();
            if (e != QAudio::NoError && e != QAudio::UnderrunError) return kNoError;  // seen next frame
            QThread::msleep(3);
        }
        device_->write(reinterpret_cast<const char*>(chunk_.get()), periodSize_);
    }
    return kNoError;
}

void AudioOutput::Release() {
    fifo_.reset();
    chunk_.reset();
    if (output_) {
        std::lock_guard<std::mutex> lock(BackEndLock());
        output_->stop();
        output_.reset();
    }
    device_ = nullptr;
}
