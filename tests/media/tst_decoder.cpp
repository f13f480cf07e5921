// The decoder and presentation threads on real items: ffmpeg-made clips, packed, played through the
// PulseAudio null sink, every signal received queued on the test thread.
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QtTest>
#include <atomic>
#include <cmath>
#include <thread>

#include "core/SettingsKeys.h"
#include "support/PlaybackFixture.h"

extern "C" {
#include <libavutil/pixfmt.h>
}

namespace {
constexpr int kFps = 25;

void PutResume(const QByteArray& id, int second) {
    QSqlQuery q;
    q.prepare(QStringLiteral("REPLACE INTO metas (id, key, num) VALUES (?, 0, ?)"));
    q.addBindValue(id);
    q.addBindValue(second);
    q.exec();
}

// What ffprobe decodes from a clip's payload: the largest picture timestamp and the sample count of
// its sound, as the reference for what the player should deliver.
struct Probed {
    int64_t lastPts = -1;
    int64_t samples = 0;
    int sampleRate = 0;
};
Probed Probe(const QByteArray& payload) {
    Probed p;
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/probe-XXXXXX.mp4"));
    if (!file.open() || file.write(payload) != payload.size()) return p;
    file.flush();
    auto lines = [&](const QStringList& args) {
        QProcess probe;
        probe.start(QStringLiteral("ffprobe"), QStringList{"-v", "error"} + args + QStringList{file.fileName()});
        probe.waitForFinished(60000);
        return QString::fromLatin1(probe.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    };
    for (const QString& l : lines({"-select_streams", "v:0", "-show_entries", "frame=pts", "-of", "csv=p=0"}))
        p.lastPts = qMax<int64_t>(p.lastPts, l.trimmed().toLongLong());
    for (const QString& l : lines({"-select_streams", "a:0", "-show_entries", "frame=nb_samples", "-of", "csv=p=0"}))
        p.samples += l.trimmed().toLongLong();
    const QStringList rate = lines({"-select_streams", "a:0", "-show_entries", "stream=sample_rate", "-of", "csv=p=0"});
    p.sampleRate = rate.isEmpty() ? 0 : rate.first().trimmed().toInt();
    return p;
}
}  // namespace

class TestDecoder : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PlaybackProfile> profile_;
    std::unique_ptr<MediaMaker> maker_;
    QMap<QString, Clip> clips_;
    Decoder* decoder_ = nullptr;
    Recorder* rec_ = nullptr;

    bool Open(const QString& clip) {
        if (!clips_.contains(clip)) return false;
        decoder_->Open(clips_[clip].Request());
        return true;
    }
    bool WaitForSecond(int second, int ms) {
        return QTest::qWaitFor([&] { return rec_->IndexOfSecond(second) >= 0; }, ms);
    }
    bool WaitIdle(int ms) {
        return QTest::qWaitFor([&] { return decoder_->PendingOpens() == 0; }, ms);
    }

private slots:
    void initTestCase() {
        const QString problem = AudioDeviceProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        profile_ = std::make_unique<PlaybackProfile>();
        QVERIFY(profile_->ok());
        maker_ = std::make_unique<MediaMaker>();
        const QList<QPair<QString, QStringList>> items = {
            {"av4", MediaMaker::AudioVideo(4, 320, 240, kFps)},
            {"av45", MediaMaker::AudioVideo(45, 160, 120, 10)},
            {"stereo", MediaMaker::AudioOnly(2, "stereo")},
            {"surround", MediaMaker::AudioOnly(2, "5.1(side)", "ac3")},
            {"portrait", MediaMaker::AudioVideo(2, 180, 320, kFps)},
            {"silent", MediaMaker::VideoOnly(2, 160, 120, kFps)},
            // Pictures reordered by B-frames: the decoder holds the last ones back until it is drained.
            {"bframes", {"-f",       "lavfi",    "-i",   "testsrc2=size=320x240:rate=25:duration=3",
                         "-f",       "lavfi",    "-i",   "sine=frequency=440:sample_rate=44100:duration=3",
                         "-ac",      "2",        "-c:v", "libx264",
                         "-preset",  "veryfast", "-bf",  "3",
                         "-pix_fmt", "yuv420p",  "-g",   "25",
                         "-c:a",     "aac",      "-b:a", "64k",
                         "-shortest"}},
        };
        for (const auto& [name, args] : items) {
            const Clip c = maker_->Make(name, args);
            QVERIFY2(!c.file.isEmpty(), qPrintable(maker_->Error()));
            clips_[name] = c;
        }
        // Damaged packets: the middle of the media data overwritten, its index left intact.
        QByteArray damaged = clips_["av4"].payload;
        for (int i = damaged.size() / 2; i < damaged.size() / 2 + 3000; i += 7) damaged[i] = char(0xA5 ^ i);
        clips_["damaged"] = maker_->Pack("damaged", damaged);
        QByteArray noise(200000, '\0');
        for (int i = 0; i < noise.size(); ++i) noise[i] = char((i * 2654435761u) >> 13);
        clips_["noise"] = maker_->Pack("noise", noise);
    }

    void init() {
        QSqlQuery(QStringLiteral("DELETE FROM metas")).exec();
        Settings& s = profile_->settings();
        s.pcont = true;
        s.aamp = 0;
        s.amono = 0;
        s.vgpu = false;
        s.vquality = 1;
        decoder_ = new Decoder;
        rec_ = new Recorder(decoder_);
        decoder_->SetCourse(QDir(maker_->Storage()), QString());
    }

    void cleanup() {
        decoder_->Stop(true);
        QVERIFY(decoder_->isFinished());
        QVERIFY(decoder_->Presenter().isFinished() || !decoder_->Presenter().isRunning());
        delete decoder_;
        QTest::qWait(20);  // queued frames of the last item reach the recorder and are freed
        delete rec_;
        decoder_ = nullptr;
        rec_ = nullptr;
    }

    // The end of the payload pauses and rewinds: Playing(-2), then the first picture again, paused.
    void playsToEndAndRewindsPaused() {
        QElapsedTimer wall;
        wall.start();
        QVERIFY(Open("av4"));
        QVERIFY(WaitForSecond(-2, Ms(15000)));
        const qint64 played = wall.elapsed();
        QVERIFY2(played > 3300, qPrintable(QString::number(played)));  // paced by the audio device
        QCOMPARE(rec_->seconds.first().second, -1);
        QCOMPARE(rec_->seconds[rec_->IndexOfSecond(-2) - 1].second, 3);
        const int before = rec_->PicturesBefore(rec_->seconds[rec_->IndexOfSecond(-2)].seq);
        QVERIFY(before > 50);
        // The rewind shows the first picture once and waits.
        QTRY_COMPARE_WITH_TIMEOUT(rec_->pictures.size(), before + 1, Ms(3000));
        QCOMPARE(rec_->pictures.last().pts, rec_->pictures.first().pts);
        QTest::qWait(700);
        QCOMPARE(rec_->pictures.size(), before + 1);
        QVERIFY(!decoder_->IsPlaying());
        QVERIFY(rec_->errors.isEmpty());
        // Playing on starts from the beginning again.
        QVERIFY(decoder_->SetPlaying(Decoder::PlayMode::Play));
        QVERIFY(QTest::qWaitFor([&] { return rec_->pictures.size() > before + 20; }, Ms(5000)));
        QVERIFY(rec_->LastSecond() <= 2);
    }

    void endKeepsTheLastPictureAndSound_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<double>("rate");
        QTest::newRow("B-frames") << "bframes" << 1.0;
        QTest::newRow("no B-frames") << "av4" << 1.0;
        QTest::newRow("B-frames at rate 2") << "bframes" << 2.0;
        QTest::newRow("rate 0.5") << "av4" << 0.5;
    }
    // At the end of the payload the decoders are drained: the last painted picture is the source's
    // last, and the sound written to the device lasts as long as the source's (divided by the rate)
    // within one frame of the source's sound, played at that rate.
    void endKeepsTheLastPictureAndSound() {
        QFETCH(QString, clip);
        QFETCH(double, rate);
        const Probed source = Probe(clips_[clip].payload);
        QVERIFY(source.lastPts > 0 && source.samples > 0 && source.sampleRate > 0);
        const Settings& s = profile_->settings();
        const int deviceRate = AudioOutput::Choose(s.adevice, s.arate, s.asample, s.amono != 0, 2).format.sampleRate();
        QVERIFY(deviceRate > 0);

        decoder_->SetRate(rate);
        QVERIFY(Open(clip));
        QVERIFY(WaitForSecond(-2, Ms(20000)));
        const int before = rec_->PicturesBefore(rec_->seconds[rec_->IndexOfSecond(-2)].seq);
        QTRY_COMPARE_WITH_TIMEOUT(rec_->pictures.size(), before + 1, Ms(3000));  // the rewind
        QVERIFY(rec_->errors.isEmpty());

        // At rate 1 or less every picture is kept near the end (the queue is full there).
        if (rate <= 1.0) {
            int64_t last = -1;
            for (int i = 0; i < before; ++i) last = qMax(last, rec_->pictures[i].pts);
            QCOMPARE(last, source.lastPts);
        }
        const double expected = double(source.samples) * deviceRate / source.sampleRate / rate;
        const double frame = 1024.0 * deviceRate / source.sampleRate / rate;  // as long as it plays
        const double written = double(decoder_->Presenter().AudioSamplesWritten());
        QVERIFY2(
            std::abs(written - expected) <= frame,
            qPrintable(QStringLiteral("written %1, expected %2 (one frame %3)").arg(written).arg(expected).arg(frame)));
    }

    void resumePosition_data() {
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("pcont");
        QTest::addColumn<int>("first");  // the first second reported
        QTest::addColumn<bool>("afterSeek");
        QTest::newRow("20 of 45: 25 left, starts at 0") << 20 << true << 0 << false;
        QTest::newRow("15 of 45: 30 left, starts at 0") << 15 << true << 0 << false;
        QTest::newRow("14 of 45: 31 left, resumes") << 14 << true << 14 << true;
        QTest::newRow("at the downloaded end: starts at 0") << 45 << true << 0 << false;
        QTest::newRow("pcont off: starts at 0") << 10 << false << 0 << false;
    }
    void resumePosition() {
        QFETCH(int, stored);
        QFETCH(bool, pcont);
        QFETCH(int, first);
        QFETCH(bool, afterSeek);
        profile_->settings().pcont = pcont;
        PutResume(clips_["av45"].id, stored);
        QVERIFY(Open("av45"));
        QVERIFY(QTest::qWaitFor([&] { return rec_->LastSecond() >= 0; }, Ms(5000)));
        const Recorder::Second s = rec_->seconds.at(rec_->IndexOfSecond(-1) + 1);
        QVERIFY2(s.second >= first && s.second <= first + 1, qPrintable(QString::number(s.second)));
        QCOMPARE(s.afterSeek, afterSeek);
    }

    void seekForwardAndBack() {
        QVERIFY(Open("av45"));
        QVERIFY(WaitForSecond(1, Ms(5000)));
        QCOMPARE(decoder_->FurthestSecond(), 45);  // a complete file is downloaded to its end

        struct Step {
            int target, flags, low, high;
        };
        const QList<Step> steps = {{30, 16, 30, 31}, {5, 1, 4, 5}, {-5, 1, 0, 0}, {44, 0, 43, 44}};
        for (const Step& step : steps) {
            const int from = rec_->seconds.size();
            decoder_->Seek(step.target, step.flags);
            QVERIFY(QTest::qWaitFor(
                [&] {
                    for (int i = from; i < rec_->seconds.size(); ++i)
                        if (rec_->seconds[i].afterSeek) return true;
                    return false;
                },
                Ms(5000)));
            int landed = -100;
            for (int i = from; i < rec_->seconds.size(); ++i)
                if (rec_->seconds[i].afterSeek) landed = rec_->seconds[i].second;
            QVERIFY2(landed >= step.low && landed <= step.high,
                     qPrintable(QStringLiteral("seek %1 landed at %2").arg(step.target).arg(landed)));
        }
        QVERIFY(rec_->errors.isEmpty());
    }

    // A drag of the seek bar sends a target for every value it passes, faster than seeks are carried
    // out: the last one is where playback goes on, whatever the pace.
    void rapidSeeksLandOnTheLast_data() {
        QTest::addColumn<int>("gapMs");  // between two targets
        QTest::addColumn<QList<int>>("targets");
        const QList<int> forward{5, 9, 14, 18, 23, 27, 31, 36, 40};
        const QList<int> back{38, 33, 27, 22, 16, 12, 8};
        QTest::newRow("a flick forward") << 0 << forward;
        QTest::newRow("a quick drag forward") << 4 << forward;
        QTest::newRow("a drag forward") << 25 << forward;
        QTest::newRow("a quick drag back") << 4 << back;
        QTest::newRow("a slow drag back") << 60 << back;
    }
    void rapidSeeksLandOnTheLast() {
        QFETCH(int, gapMs);
        QFETCH(QList<int>, targets);
        QVERIFY(Open("av45"));
        QVERIFY(WaitForSecond(1, Ms(5000)));
        for (int target : targets) {
            decoder_->Seek(target, target < 20 ? 1 : 0);
            if (gapMs > 0) QTest::qWait(gapMs);
        }
        const int last = targets.last();
        // Settled: the seconds reported after the last seek start at the last target.
        QVERIFY2(
            QTest::qWaitFor([&] { return rec_->LastSecond() >= last + 1 && rec_->LastSecond() <= last + 3; }, Ms(6000)),
            qPrintable(QStringLiteral("playing at %1 after a drag to %2").arg(rec_->LastSecond()).arg(last)));
        QVERIFY(rec_->errors.isEmpty());
    }

    // A seek while paused shows the picture at the new place once and stays paused.
    void pauseThenSeekShowsOnePicture() {
        QVERIFY(Open("av45"));
        QVERIFY(WaitForSecond(2, Ms(6000)));
        QCOMPARE(decoder_->SetPlaying(Decoder::PlayMode::Pause), false);
        QTest::qWait(400);
        const int paused = rec_->pictures.size();
        QTest::qWait(400);
        QCOMPARE(rec_->pictures.size(), paused);
        decoder_->Seek(20, 0);
        QTRY_COMPARE_WITH_TIMEOUT(rec_->pictures.size(), paused + 1, Ms(3000));
        QTest::qWait(800);
        QCOMPARE(rec_->pictures.size(), paused + 1);
        QVERIFY(!decoder_->IsPlaying());
        bool reported = false;
        for (const auto& s : rec_->seconds)
            if (s.afterSeek && s.second == 20) reported = true;
        QVERIFY(reported);
        QCOMPARE(decoder_->SetPlaying(Decoder::PlayMode::Toggle), true);
        QVERIFY(QTest::qWaitFor([&] { return rec_->pictures.size() > paused + 5; }, Ms(3000)));
    }

    // Tempo works (the item takes half the time) and about every second decoded frame is shown.
    void rateChangesTimeAndFrames() {
        qint64 wall[2] = {0, 0};
        int shown[2] = {0, 0};
        const double rates[2] = {1.0, 2.0};
        for (int i = 0; i < 2; ++i) {
            rec_->Reset();
            decoder_->SetRate(rates[i]);
            QVERIFY(Open("av4"));
            QVERIFY(WaitForSecond(-2, Ms(15000)));
            // Timed from the report of second 1, when the sound already plays: a sound server may
            // take a while to start a new stream.
            const int end = rec_->IndexOfSecond(-2);
            QVERIFY(rec_->IndexOfSecond(1) >= 0);
            wall[i] = rec_->seconds[end].ms - rec_->seconds[rec_->IndexOfSecond(1)].ms;
            shown[i] = rec_->PicturesBefore(rec_->seconds[end].seq);
            decoder_->Stop(false);
            QVERIFY(WaitIdle(3000));
        }
        const QString figures = QStringLiteral("rate 1: %1 ms %2 pictures, rate 2: %3 ms %4 pictures")
                                    .arg(wall[0])
                                    .arg(shown[0])
                                    .arg(wall[1])
                                    .arg(shown[1]);
        QVERIFY2(wall[1] < wall[0] * 0.7, qPrintable(figures));
        QVERIFY2(shown[0] >= 4 * kFps * 0.85, qPrintable(figures));
        QVERIFY2(shown[1] >= 4 * kFps * 0.35 && shown[1] <= 4 * kFps * 0.6, qPrintable(figures));
        QVERIFY(decoder_->FilterArgs().contains(QStringLiteral("tempo=2")));
    }

    void filterArguments_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<int>("aamp");
        QTest::addColumn<double>("gain");
        QTest::addColumn<QByteArray>("vquality");  // as stored, loaded through the settings record
        QTest::addColumn<int>("amono");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("aamp 1 at 50 %") << "av4" << 1 << 0.5 << QByteArray("1") << 0
                                        << QStringList{"volume=1", "tempo=1"};
        QTest::newRow("aamp 2 at 25 %") << "av4" << 2 << 0.25 << QByteArray("1") << 0 << QStringList{"volume=0.75"};
        QTest::newRow("stereo layout") << "stereo" << 0 << 1.0 << QByteArray("1") << 0
                                       << QStringList{"channel_layout=0x3:", "sample_rate=44100:sample_fmt=fltp:",
                                                      "volume=1", "channel_layouts=2c"};
        QTest::newRow("5.1 layout") << "surround" << 0 << 1.0 << QByteArray("1") << 0
                                    << QStringList{"channel_layout=0x60f:", "channel_layouts=6c"};
        QTest::newRow("mono output") << "surround" << 0 << 1.0 << QByteArray("1") << 1
                                     << QStringList{"channel_layouts=1c"};
        QTest::newRow("vquality 7 loads as 3")
            << "av4" << 0 << 1.0 << QByteArray("7") << 0 << QStringList{"flags=neighbor"};
        QTest::newRow("vquality 2") << "av4" << 0 << 1.0 << QByteArray("2") << 0 << QStringList{"flags=bilinear"};
        QTest::newRow("vquality 0 loads as 1")
            << "av4" << 0 << 1.0 << QByteArray("0") << 0
            << QStringList{"w=640:h=360:force_original_aspect_ratio=decrease:flags=bicubic",
                           "width=320:height=240:pix_fmt=0:sar=1/1:time_base=1/12800"};
    }
    void filterArguments() {
        QFETCH(QString, clip);
        QFETCH(int, aamp);
        QFETCH(double, gain);
        QFETCH(QByteArray, vquality);
        QFETCH(int, amono);
        QFETCH(QStringList, expected);
        Settings& s = profile_->settings();
        s.Store(SettingsKeys::vquality, vquality);
        s.Load();
        s.aamp = aamp;
        s.amono = amono;
        decoder_->SetGain(gain);
        decoder_->SetVideoSize(QSize(640, 360));
        QVERIFY(Open(clip));
        QTRY_COMPARE_WITH_TIMEOUT(rec_->starts, 1, Ms(5000));
        const QString args = decoder_->FilterArgs().join(QLatin1Char('|'));
        for (const QString& e : expected) QVERIFY2(args.contains(e), qPrintable(e + " not in " + args));
    }

    // An item plays with the settings of the moment it was opened: a change the GUI thread makes
    // afterwards (the settings page may write at any time) reaches the next item, never a worker
    // thread in the middle of setting one up.
    void settingsTakenWhenOpened() {
        Settings& s = profile_->settings();
        s.vquality = 1;
        s.aamp = 0;
        s.amono = 0;
        decoder_->SetVideoSize(QSize(320, 240));
        QVERIFY(Open("av4"));
        s.vquality = 3;
        s.aamp = 2;
        s.amono = 1;
        QTRY_COMPARE_WITH_TIMEOUT(rec_->starts, 1, Ms(5000));
        const QStringList expected[2] = {{"flags=bicubic", "volume=1", "channel_layouts=2c"},
                                         {"flags=neighbor", "volume=3", "channel_layouts=1c"}};
        for (int item = 0; item < 2; ++item) {
            const QString args = decoder_->FilterArgs().join(QLatin1Char('|'));
            for (const QString& e : expected[item])
                QVERIFY2(args.contains(e), qPrintable(QString::number(item) + ": " + e + " not in " + args));
            if (item == 1) break;
            decoder_->Stop(false);
            QVERIFY(WaitIdle(3000));
            QVERIFY(Open("av4"));
            QTRY_COMPARE_WITH_TIMEOUT(rec_->starts, 2, Ms(5000));
        }
        QVERIFY(rec_->errors.isEmpty());
    }

    // Raster frames come scaled to the area, still in 4:2:0 planes (the surface makes RGB of them as
    // it paints), and follow a resize while playing; with the OpenGL surface the graph passes the
    // decoder's frames through untouched.
    void videoGraphFollowsTheArea() {
        decoder_->SetVideoSize(QSize(160, 160));
        QVERIFY(Open("av4"));
        QVERIFY(QTest::qWaitFor([&] { return rec_->pictures.size() >= 5; }, Ms(5000)));
        const Recorder::Picture first = rec_->pictures.first();
        QCOMPARE(first.format, int(AV_PIX_FMT_YUV420P));
        QCOMPARE(QSize(first.width, first.height), QSize(160, 120));
        decoder_->SetVideoSize(QSize(80, 400));
        QVERIFY(QTest::qWaitFor([&] { return rec_->pictures.last().width == 80 && rec_->pictures.last().height == 60; },
                                Ms(5000)));
        decoder_->Stop(false);
        QVERIFY(WaitIdle(3000));

        profile_->settings().vgpu = true;
        decoder_->SetCourse(QDir(maker_->Storage()), QString());
        rec_->Reset();
        QVERIFY(Open("av4"));
        QVERIFY(QTest::qWaitFor([&] { return rec_->pictures.size() >= 5; }, Ms(5000)));
        decoder_->SetVideoSize(QSize(100, 100));  // no command reaches a graph without vscale
        QTest::qWait(300);
        for (const auto& p : rec_->pictures) {
            QCOMPARE(p.format, int(AV_PIX_FMT_YUV420P));
            QCOMPARE(QSize(p.width, p.height), QSize(320, 240));
        }
        QVERIFY(rec_->errors.isEmpty());
    }

    // Sizes set while the picture is being resized (a window dragged by its corner): the last one
    // is the one the pictures take, however the sizes and the resizing interleave.
    void lastAreaSizeWins() {
        QVERIFY(Open("av45"));
        QVERIFY(WaitForSecond(1, Ms(5000)));
        std::atomic<bool> dragging{true};
        std::thread drag([&] {
            for (int i = 0; dragging; ++i) {
                decoder_->SetVideoSize(QSize(160 + 2 * (i % 60), 120 + 2 * (i % 45)));
                if (i % 64 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        });
        QTest::qWait(Ms(1500));
        dragging = false;
        drag.join();
        decoder_->SetVideoSize(QSize(320, 320));
        const int from = rec_->pictures.size();
        QVERIFY(QTest::qWaitFor([&] { return rec_->pictures.size() >= from + 15; }, Ms(5000)));
        const auto& p = rec_->pictures.last();
        QCOMPARE(QSize(p.width, p.height), QSize(320, 240));
    }

    // The scaled picture keeps the aspect inside the box and has an even width and height (swscale's
    // fast path into packed RGB needs the even width).
    void scaledSizeIsEven_data() {
        QTest::addColumn<QSize>("box");
        QTest::addColumn<QSize>("picture");
        QTest::newRow("even box") << QSize(160, 160) << QSize(160, 120);
        QTest::newRow("odd width") << QSize(161, 161) << QSize(160, 120);
        QTest::newRow("odd height, height bound") << QSize(549, 309) << QSize(412, 308);
        QTest::newRow("odd both, width bound") << QSize(225, 401) << QSize(224, 168);
    }
    void scaledSizeIsEven() {
        QFETCH(QSize, box);
        QFETCH(QSize, picture);
        decoder_->SetVideoSize(box);
        QVERIFY(Open("av4"));
        QVERIFY(QTest::qWaitFor([&] { return rec_->pictures.size() >= 2; }, Ms(5000)));
        QCOMPARE(QSize(rec_->pictures.first().width, rec_->pictures.first().height), picture);
        QVERIFY(decoder_->FilterArgs().contains(
            QStringLiteral("w=%1:h=%2:force_original_aspect_ratio=decrease:flags=bicubic")
                .arg(box.width())
                .arg(box.height())));
    }

    void itemShapes_data() {
        QTest::addColumn<QString>("clip");
        QTest::addColumn<QSize>("started");
        QTest::addColumn<int>("minPictures");
        QTest::addColumn<int>("maxPictures");
        QTest::newRow("sound only") << "stereo" << QSize(0, 0) << 0 << 0;
        QTest::newRow("portrait") << "portrait" << QSize(180, 320) << 40 << 51;
        QTest::newRow("picture only, paced by timestamps") << "silent" << QSize(160, 120) << 45 << 51;
        QTest::newRow("damaged packets") << "damaged" << QSize(320, 240) << 30 << 101;
    }
    void itemShapes() {
        QFETCH(QString, clip);
        QFETCH(QSize, started);
        QFETCH(int, minPictures);
        QFETCH(int, maxPictures);
        QElapsedTimer wall;
        wall.start();
        QVERIFY(Open(clip));
        QVERIFY(WaitForSecond(-2, Ms(15000)));
        QCOMPARE(rec_->starts, 1);
        QCOMPARE(QSize(rec_->startedWidth, rec_->startedHeight), started);
        // Every item is paced to about its duration, also one without sound.
        QVERIFY2(wall.elapsed() > 1500, qPrintable(QString::number(wall.elapsed())));
        const int shown = rec_->PicturesBefore(rec_->seconds[rec_->IndexOfSecond(-2)].seq);
        QVERIFY2(shown >= minPictures && shown <= maxPictures, qPrintable(QString::number(shown)));
        QVERIFY(rec_->errors.isEmpty());
    }

    // A payload no demuxer recognises ends the item with one error; the decoder takes the next item.
    void unreadablePayloadReportsOnce() {
        QVERIFY(Open("noise"));
        QTRY_COMPARE_WITH_TIMEOUT(rec_->errors.size(), 1, Ms(5000));
        QVERIFY(WaitIdle(3000));
        QVERIFY2(rec_->errors[0].kind == 602 || rec_->errors[0].kind == 603,
                 qPrintable(QString::number(rec_->errors[0].kind)));
        QVERIFY(rec_->errors[0].code < 0);
        QCOMPARE(rec_->starts, 0);
        QTest::qWait(200);
        QCOMPARE(rec_->errors.size(), 1);
        QVERIFY(Open("stereo"));
        QTRY_COMPARE_WITH_TIMEOUT(rec_->starts, 1, Ms(5000));
    }

    // Opening while another item plays: the old one is stopped first and the new one runs after its
    // cleanup. A stop that follows a queued open cancels it.
    void stopAndReopen() {
        QVERIFY(Open("av45"));
        QVERIFY(WaitForSecond(1, Ms(5000)));
        decoder_->Stop(false);
        QVERIFY(Open("portrait"));
        QTRY_COMPARE_WITH_TIMEOUT(rec_->starts, 2, Ms(5000));
        QCOMPARE(QSize(rec_->startedWidth, rec_->startedHeight), QSize(180, 320));
        QVERIFY(WaitForSecond(-2, Ms(8000)));
        decoder_->Stop(false);
        QVERIFY(WaitIdle(3000));

        rec_->Reset();
        QVERIFY(Open("av4"));
        decoder_->Stop(false);
        QVERIFY(WaitIdle(3000));
        QTest::qWait(300);
        QCOMPARE(rec_->starts, 0);
        QCOMPARE(decoder_->SetPlaying(Decoder::PlayMode::Play), false);
    }
};

QTEST_GUILESS_MAIN(TestDecoder)
#include "tst_decoder.moc"
