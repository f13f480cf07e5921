// The audio format choice and the push-mode writer on the real sound server (PulseAudio null sink).
#include <QtTest>

#include "media/AudioOutput.h"
#include "support/PlaybackFixture.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {
// The codec is left unset on purpose of the check in format(), which expects "audio/pcm":
// AudioOutput::Format has to fill it in itself.
QAudioFormat Preferred(int rate, int channels, QAudioFormat::SampleType type, int size) {
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleType(type);
    f.setSampleSize(size);
    f.setByteOrder(QAudioFormat::LittleEndian);
    return f;
}
}  // namespace

// The format() rows are plain calculation on made-up device formats, while deviceByName() and
// writesArePacedByTheDevice() use the devices Qt really lists.
class TestAudioOutput : public QObject {
    Q_OBJECT
private slots:
    // When this fails, Qt Test runs none of the test functions, so the problem text is reported
    // once instead of as a series of unrelated failures.
    void initTestCase() {
        const QString problem = AudioDeviceProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    // The first five columns are the input of AudioOutput::Format, the last five its expected
    // result. Several neighbours are plain ints, so values swapped within a row would still be
    // accepted by Qt Test.
    void format_data() {
        QTest::addColumn<QAudioFormat>("preferred");
        QTest::addColumn<int>("arate");
        QTest::addColumn<QString>("asample");
        QTest::addColumn<bool>("amono");
        QTest::addColumn<int>("channels");  // of the decoder
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("outChannels");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("bits");
        QTest::addColumn<QByteArray>("name");
        const QAudioFormat s16 = Preferred(44100, 2, QAudioFormat::SignedInt, 16);
        QTest::newRow("Auto keeps the device's format") << s16 << 0 << "Auto" << false << 2 << 44100 << 2
                                                        << int(QAudioFormat::SignedInt) << 16 << QByteArray("s16");
        QTest::newRow("int32 in lower case") << s16 << 0 << "int32" << false << 2 << 44100 << 2
                                             << int(QAudioFormat::SignedInt) << 32 << QByteArray("s32");
        // Two rules in one row: a 24-bit preference becomes 16-bit integer samples, and the
        // decoder's six channels win over the device's two.
        QTest::newRow("24-bit device, Auto")
            << Preferred(48000, 2, QAudioFormat::SignedInt, 24) << 0 << "Auto" << false << 6 << 48000 << 6
            << int(QAudioFormat::SignedInt) << 16 << QByteArray("s16");
        QTest::newRow("Float") << s16 << 0 << "Float" << false << 2 << 44100 << 2 << int(QAudioFormat::Float) << 32
                               << QByteArray("flt");
        // The decoder's single channel stays single although the device prefers two.
        QTest::newRow("UInt8") << s16 << 0 << "UInt8" << false << 1 << 44100 << 1 << int(QAudioFormat::UnSignedInt) << 8
                               << QByteArray("u8");
        QTest::newRow("unknown name keeps the device's type")
            << Preferred(44100, 2, QAudioFormat::Float, 32) << 0 << "Int24" << false << 2 << 44100 << 2
            << int(QAudioFormat::Float) << 32 << QByteArray("flt");
        QTest::newRow("unknown device type")
            << Preferred(44100, 2, QAudioFormat::Unknown, 0) << 0 << "Auto" << false << 2 << 44100 << 2
            << int(QAudioFormat::SignedInt) << 16 << QByteArray("s16");
        // A non-zero arate replaces the device's 44100, where 0 in the other rows keeps it; amono
        // turns the decoder's two channels into one.
        QTest::newRow("amono, arate 48000") << s16 << 48000 << "Int16" << true << 2 << 48000 << 1
                                            << int(QAudioFormat::SignedInt) << 16 << QByteArray("s16");
    }
    void format() {
        QFETCH(QAudioFormat, preferred);
        QFETCH(int, arate);
        QFETCH(QString, asample);
        QFETCH(bool, amono);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, outChannels);
        QFETCH(int, type);
        QFETCH(int, bits);
        QFETCH(QByteArray, name);
        QByteArray got;
        // The name returned through the last argument is FFmpeg's for the packed sample format, so
        // it must agree with the Qt type and size checked below.
        const QAudioFormat f = AudioOutput::Format(preferred, arate, asample, amono, channels, &got);
        QCOMPARE(f.codec(), QStringLiteral("audio/pcm"));
        QCOMPARE(f.sampleRate(), rate);
        QCOMPARE(f.channelCount(), outChannels);
        QCOMPARE(int(f.sampleType()), type);
        QCOMPARE(f.sampleSize(), bits);
        QCOMPARE(got, name);
    }

    // A device named in the default realm is taken; an unknown name leaves the default device.
    void deviceByName() {
        const QAudioDeviceInfo def = QAudioDeviceInfo::defaultOutputDevice();
        QCOMPARE(AudioOutput::Choose(QStringLiteral("no such device"), 0, "Auto", false, 2).device, def);
        QAudioDeviceInfo other;
        // Devices of another realm are passed over; if several qualify, the last one listed is
        // used.
        for (const QAudioDeviceInfo& d : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput))
            if (d.realm() == def.realm() && d.deviceName() != def.deviceName()) other = d;
        if (other.isNull()) {
            QCOMPARE(AudioOutput::Choose(def.deviceName(), 0, "Auto", false, 2).device, def);
        } else {
            QCOMPARE(AudioOutput::Choose(other.deviceName(), 0, "Auto", false, 2).device, other);
        }
    }

    // The device takes 100 ms of buffer and then only as fast as it plays: once it plays, each
    // 1024-sample frame (23 ms) takes about that long to write. A stop ends a write that waits for room.
    void writesArePacedByTheDevice() {
        AudioChoice choice = AudioOutput::Choose(QString(), 44100, "Int16", false, 2);
        AudioOutput out;
        out.Open(choice);
        QCOMPARE(choice.format.sampleRate(), 44100);
        // A stereo 16-bit frame is 4 bytes, so a second is 176400 bytes and 100 ms is 17640. The
        // tolerance is 3528 bytes (20 ms), which accepts 14112 to 21168.
        QVERIFY2(qAbs(out.BufferSize() - 44100 * 4 / 10) <= 44100 * 4 / 50,
                 qPrintable(QString::number(out.BufferSize())));
        QVERIFY(out.PeriodSize() > 0 && out.PeriodSize() <= out.BufferSize());

        std::atomic<bool> running{true};
        QElapsedTimer clock;
        // The first 12 frames hold about 279 ms of sound, more than the buffer takes, so it is
        // full when timing starts and the other 44 writes have to wait for room.
        for (int i = 0; i < 56; ++i) {
            // A sound server may take a while to start a new stream (PulseAudio's null sink wakes up
            // to two seconds late); the pace is measured once it plays.
            if (i == 12) clock.start();
            AVFrame* f = av_frame_alloc();
            f->format = AV_SAMPLE_FMT_S16;
            f->nb_samples = 1024;
            f->ch_layout.nb_channels = 2;
            f->ch_layout.order = AV_CHANNEL_ORDER_UNSPEC;
            // Format, sample count and channel count must be set before this call, which sizes the
            // buffer from them. Packed samples all lie in data[0].
            av_frame_get_buffer(f, 0);
            memset(f->data[0], 0, 1024 * 4);
            QCOMPARE(out.Write(f, running), int(AudioOutput::kNoError));
        }
        const qint64 ms = clock.elapsed();  // 44 frames: 1022 ms of sound
        // Writes that did not wait would finish far below 800 ms; ones that waited too long for
        // room would pass 1400 ms.
        QVERIFY2(ms >= 800 && ms < 1400, qPrintable(QString::number(ms)));

        running = false;
        clock.restart();
        for (int i = 0; i < 20; ++i) {
            AVFrame* f = av_frame_alloc();
            f->format = AV_SAMPLE_FMT_S16;
            f->nb_samples = 1024;
            f->ch_layout.nb_channels = 2;
            av_frame_get_buffer(f, 0);
            out.Write(f, running);
        }
        // Twenty frames are about 464 ms of sound. Even with 100 ms of free buffer, paced writes
        // would need some 364 ms, so staying under 300 shows that the cleared flag ends the
        // waiting.
        QVERIFY2(clock.elapsed() < 300, qPrintable(QString::number(clock.elapsed())));
        out.Release();
    }
};

// Runs with QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestAudioOutput)
#include "tst_audiooutput.moc"
