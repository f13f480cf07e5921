// Playback on a machine without any reachable sound server (PULSE_SERVER names a socket that does not
// exist, set by CTest): the item plays without sound, paced by the silent output at the format's
// real-time rate, and the player says so once.
#include <QAudioDeviceInfo>
#include <QtTest>

#include "support/PlaybackFixture.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {
constexpr int kFps = 25;
constexpr int kSeconds = 4;

AVFrame* Samples(int samples, int bytesPerFrame) {
    AVFrame* f = av_frame_alloc();
    f->format = AV_SAMPLE_FMT_U8;  // only the byte count matters to the output
    f->nb_samples = samples;
    f->ch_layout.order = AV_CHANNEL_ORDER_UNSPEC;
    f->ch_layout.nb_channels = bytesPerFrame;
    av_frame_get_buffer(f, 0);
    memset(f->data[0], 0, size_t(samples) * size_t(bytesPerFrame));
    return f;
}
}  // namespace

class TestNoSound : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PlaybackProfile> profile_;
    std::unique_ptr<MediaMaker> maker_;
    Clip av_, audioOnly_;

private slots:
    void initTestCase() {
        QVERIFY2(qEnvironmentVariable("PULSE_SERVER").contains(QLatin1String("nonexistent")),
                 "run through CTest: the test needs a sound server that cannot be reached");
        QVERIFY2(QAudioDeviceInfo::defaultOutputDevice().isNull(), "a sound output is reachable after all");
        profile_ = std::make_unique<PlaybackProfile>();
        QVERIFY(profile_->ok());
        maker_ = std::make_unique<MediaMaker>();
        av_ = maker_->Make(QStringLiteral("av"), MediaMaker::AudioVideo(kSeconds, 320, 240, kFps));
        QVERIFY2(!av_.file.isEmpty(), qPrintable(maker_->Error()));
        audioOnly_ = maker_->Make(QStringLiteral("audio"), MediaMaker::AudioOnly(2, QStringLiteral("stereo")));
        QVERIFY2(!audioOnly_.file.isEmpty(), qPrintable(maker_->Error()));
    }

    // Without a device there is no preferred format to start from: the decoder's own rate and
    // channels, forced by the settings like any device format.
    void choiceWithoutDevice_data() {
        QTest::addColumn<int>("decoderChannels");
        QTest::addColumn<int>("decoderRate");
        QTest::addColumn<int>("arate");
        QTest::addColumn<QString>("asample");
        QTest::addColumn<bool>("amono");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QByteArray>("sampleFormat");
        QTest::newRow("stereo 44100, Auto") << 2 << 44100 << 0 << "Auto" << false << 44100 << 2 << QByteArray("s16");
        QTest::newRow("5.1 at 48000 as Float")
            << 6 << 48000 << 0 << "Float" << false << 48000 << 6 << QByteArray("flt");
        QTest::newRow("rate unknown") << 2 << 0 << 0 << "Auto" << false << 48000 << 2 << QByteArray("s16");
        QTest::newRow("arate and amono") << 2 << 44100 << 22050 << "Int32" << true << 22050 << 1 << QByteArray("s32");
    }
    void choiceWithoutDevice() {
        QFETCH(int, decoderChannels);
        QFETCH(int, decoderRate);
        QFETCH(int, arate);
        QFETCH(QString, asample);
        QFETCH(bool, amono);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QByteArray, sampleFormat);
        const AudioChoice c = AudioOutput::Choose(QStringLiteral("Default Output Device"), arate, asample, amono,
                                                  decoderChannels, decoderRate);
        QVERIFY(c.silent);
        QCOMPARE(c.format.sampleRate(), rate);
        QCOMPARE(c.format.channelCount(), channels);
        QCOMPARE(c.sampleFormat, sampleFormat);
        QVERIFY(c.format.bytesPerFrame() > 0);
    }

    // The silent output takes one second of sound in one second of wall time, whatever the format;
    // a pause earns no credit, and a stop ends a waiting write at once.
    void silentOutputPace_data() {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("asample");
        QTest::addColumn<int>("gapMs");  // a pause (no writes) before the measured second
        QTest::newRow("s16 stereo 44100") << 44100 << 2 << "Int16" << 0;
        QTest::newRow("flt mono 48000") << 48000 << 1 << "Float" << 0;
        QTest::newRow("u8 stereo 8000") << 8000 << 2 << "UInt8" << 0;
        QTest::newRow("s32 5.1 after a pause") << 48000 << 6 << "Int32" << 600;
    }
    void silentOutputPace() {
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QString, asample);
        QFETCH(int, gapMs);
        const AudioChoice c = AudioOutput::Choose(QString(), rate, asample, false, channels, rate);
        QVERIFY(c.silent);
        AudioOutput out;
        out.Open(c);
        QVERIFY(out.Silent());
        const int bpf = c.format.bytesPerFrame();
        QCOMPARE(out.BufferSize(), rate * bpf / 10);
        QVERIFY(out.PeriodSize() > 0 && out.PeriodSize() < out.BufferSize());

        std::atomic<bool> running{true};
        const int frame = rate / 50;  // 20 ms of sound per frame
        // Fill the buffer first; it takes what it holds at once.
        for (int i = 0; i < 6; ++i) QCOMPARE(out.Write(Samples(frame, bpf), running), int(AudioOutput::kNoError));
        if (gapMs > 0) QTest::qSleep(gapMs);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < 50; ++i) QCOMPARE(out.Write(Samples(frame, bpf), running), int(AudioOutput::kNoError));
        const qint64 ms = clock.elapsed();  // one second of sound, less what the buffer held
        QVERIFY2(ms >= 800 && ms < Ms(1600), qPrintable(QString::number(ms)));

        running = false;
        clock.restart();
        for (int i = 0; i < 20; ++i) out.Write(Samples(frame, bpf), running);
        QVERIFY2(clock.elapsed() < 200, qPrintable(QString::number(clock.elapsed())));
    }

    // A write waiting for room sleeps until a period has played, unless the caller's next picture is due
    // sooner: a second of sound wakes the caller about once a period (20 ms), or as often as it asks.
    void waitingWriteSleeps_data() {
        QTest::addColumn<int>("askMs");  // what the caller's callback returns
        QTest::addColumn<int>("fewestCalls");
        QTest::addColumn<int>("mostCalls");
        QTest::newRow("nothing due soon") << AudioOutput::kLongestSleepMs << 20 << 100;
        QTest::newRow("a picture due every 2 ms") << 2 << 150 << 100000;
    }
    void waitingWriteSleeps() {
        QFETCH(int, askMs);
        QFETCH(int, fewestCalls);
        QFETCH(int, mostCalls);
        const AudioChoice c = AudioOutput::Choose(QString(), 48000, "Int16", false, 2, 48000);
        QVERIFY(c.silent);
        AudioOutput out;
        out.Open(c);
        const int bpf = c.format.bytesPerFrame();
        std::atomic<bool> running{true};
        int calls = 0;
        const auto waiting = [&calls, askMs] {
            ++calls;
            return askMs;
        };
        for (int i = 0; i < 6; ++i) out.Write(Samples(960, bpf), running);
        QElapsedTimer clock;
        clock.start();
        calls = 0;
        for (int i = 0; i < 50; ++i)
            QCOMPARE(out.Write(Samples(960, bpf), running, waiting), int(AudioOutput::kNoError));
        const qint64 ms = clock.elapsed();
        QVERIFY2(ms >= 800 && ms < Ms(1600), qPrintable(QString::number(ms)));
        QVERIFY2(calls >= fewestCalls && calls <= mostCalls,
                 qPrintable(QStringLiteral("%1 calls in %2 ms").arg(calls).arg(ms)));
    }

    // A video lecture plays to its end, its pictures shown at their own rate (divided by the playback
    // rate), with no error; the notice comes once for the run, not again for the next item.
    void videoPlaysWithoutSound_data() {
        QTest::addColumn<double>("rate");
        QTest::newRow("normal speed") << 1.0;
        QTest::newRow("double speed") << 2.0;
    }
    void videoPlaysWithoutSound() {
        QFETCH(double, rate);
        Decoder decoder;
        Recorder rec(&decoder);
        // Counted here, queued: the player says it from its own thread.
        int notices = 0;
        connect(
            &decoder.Presenter(), &Player::NoSoundOutput, &rec, [&notices] { ++notices; }, Qt::QueuedConnection);
        decoder.SetCourse(QDir(maker_->Storage()), QString());
        decoder.SetRate(rate);

        for (int round = 0; round < 2; ++round) {
            rec.Reset();
            decoder.Open(av_.Request());
            QVERIFY(QTest::qWaitFor([&] { return rec.Ended() || !rec.errors.isEmpty(); }, Ms(20000)));
            if (!rec.errors.isEmpty())
                QFAIL(qPrintable(
                    QStringLiteral("error %1 %2").arg(rec.errors.first().kind).arg(rec.errors.first().code)));
            const int end = rec.IndexOfSecond(-2);
            const int shown = rec.PicturesBefore(rec.seconds[end].seq);
            const double expectedMs = kSeconds * 1000 / rate;
            const qint64 span = rec.pictures[shown - 1].ms - rec.pictures.first().ms;
            const QString figures = QStringLiteral("round %1: %2 pictures over %3 ms, last second %4")
                                        .arg(round)
                                        .arg(shown)
                                        .arg(span)
                                        .arg(rec.seconds[end - 1].second);
            QVERIFY2(shown >= kSeconds * kFps / rate * 0.8 && shown <= kSeconds * kFps / rate * 1.1 + 2,
                     qPrintable(figures));
            // Paced: neither as fast as decoding goes nor stalled.
            QVERIFY2(span >= expectedMs * 0.8 && span <= Ms(int(expectedMs * 2)), qPrintable(figures));
            QCOMPARE(rec.seconds[end - 1].second, kSeconds - 1);
            decoder.Stop(false);
            QVERIFY(QTest::qWaitFor([&] { return decoder.PendingOpens() == 0; }, Ms(5000)));
        }
        QCOMPARE(notices, 1);  // posted before the end reports that were waited for
        decoder.Stop(true);
    }

    // An item with sound only still plays through in its own time.
    void audioOnlyPlaysWithoutSound() {
        Decoder decoder;
        Recorder rec(&decoder);
        decoder.SetCourse(QDir(maker_->Storage()), QString());
        QElapsedTimer wall;
        wall.start();
        decoder.Open(audioOnly_.Request());
        QVERIFY(QTest::qWaitFor([&] { return rec.Ended() || !rec.errors.isEmpty(); }, Ms(15000)));
        QVERIFY(rec.errors.isEmpty());
        QVERIFY2(wall.elapsed() >= 1600, qPrintable(QString::number(wall.elapsed())));
        QCOMPARE(rec.seconds[rec.IndexOfSecond(-2) - 1].second, 1);
        decoder.Stop(true);
    }
};

QTEST_GUILESS_MAIN(TestNoSound)
#include "tst_nosound.moc"
