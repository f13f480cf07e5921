// A 2160p lecture played fast through the real decoder and presentation threads, with its sound going
// to PulseAudio's null sink: the learner keeps seeing pictures, evenly spaced in the lecture's time,
// while the sound plays on. One decoder thread cannot decode such a source four times as fast as it
// was recorded; what it cannot keep up with must cost pictures spread over the lecture, not all of them.
#include <QProcess>
#include <QTemporaryFile>
#include <QtTest>
#include <algorithm>

#include "support/PlaybackFixture.h"

namespace {
constexpr int kFps = 30;
constexpr int kClipSeconds = 14;

// The video stream's time base as ffprobe reads it from the payload, so that picture stamps can be
// counted in frames of the source.
AVRational VideoTimeBase(const QByteArray& payload) {
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/fastrate-XXXXXX.mp4"));
    if (!file.open() || file.write(payload) != payload.size()) return {0, 1};
    file.flush();
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"), {"-v", "error", "-select_streams", "v:0", "-show_entries",
                                            "stream=time_base", "-of", "csv=p=0", file.fileName()});
    probe.waitForFinished(60000);
    const QStringList parts = QString::fromLatin1(probe.readAllStandardOutput()).trimmed().split('/');
    if (parts.size() != 2) return {0, 1};
    return {parts[0].toInt(), parts[1].toInt()};
}

double Median(QList<double> values) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
}  // namespace

class TestFastRate : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PlaybackProfile> profile_;
    std::unique_ptr<MediaMaker> maker_;
    Clip clip_;
    AVRational timeBase_{0, 1};

private slots:
    void initTestCase() {
        const QString problem = AudioDeviceProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        profile_ = std::make_unique<PlaybackProfile>();
        QVERIFY(profile_->ok());
        maker_ = std::make_unique<MediaMaker>();
        // Made the way the lectures of the cost matrix are: H.264 with B-frames, a key frame every two
        // seconds, the picture changing everywhere in every frame.
        const QString d = QString::number(kClipSeconds);
        clip_ = maker_->Make(
            "uhd", {"-f",       "lavfi",
                    "-i",       QStringLiteral("testsrc2=size=3840x2160:rate=%1:duration=%2").arg(kFps).arg(d),
                    "-f",       "lavfi",
                    "-i",       QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(d),
                    "-c:v",     "libx264",
                    "-preset",  "veryfast",
                    "-crf",     "26",
                    "-pix_fmt", "yuv420p",
                    "-g",       QString::number(2 * kFps),
                    "-c:a",     "aac",
                    "-b:a",     "128k",
                    "-shortest"});
        QVERIFY2(!clip_.file.isEmpty(), qPrintable(maker_->Error()));
        timeBase_ = VideoTimeBase(clip_.payload);
        QVERIFY(timeBase_.num > 0 && timeBase_.den > 0);
    }

    void init() {
        Settings& s = profile_->settings();
        s.pcont = false;
        s.aamp = 0;
        s.amono = 0;
        s.vgpu = false;
        s.vquality = 1;
    }

    void keepsShowingPictures_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("gpu");
        QTest::newRow("rate 4, raster") << 4.0 << false;
        QTest::newRow("rate 4, OpenGL frames") << 4.0 << true;
        QTest::newRow("rate 2, raster") << 2.0 << false;
    }
    // Over a few seconds of steady playing: at least five pictures a second, and the steps between
    // the shown pictures' timestamps even: nine in ten within a frame of `rate` frames of the source,
    // or of twice that while decoding falls behind, and none longer than three times.
    void keepsShowingPictures() {
        QFETCH(double, rate);
        QFETCH(bool, gpu);
        profile_->settings().vgpu = gpu;
        Decoder decoder;
        Recorder rec(&decoder);
        decoder.SetCourse(QDir(maker_->Storage()), QString());
        decoder.SetVideoSize(QSize(900, 506));
        decoder.SetRate(rate);
        decoder.Open(clip_.Request());

        // The first picture, then a second of playing for the start to settle.
        QVERIFY(QTest::qWaitFor([&] { return !rec.pictures.isEmpty() || !rec.errors.isEmpty(); }, Ms(20000)));
        QVERIFY(rec.errors.isEmpty());
        const qint64 from = rec.clock.elapsed() + 1000;
        const qint64 span = 2000;  // of wall time: 4 s of the lecture at rate 2, 8 s at rate 4
        QTest::qWait(int(from + span - rec.clock.elapsed()));
        const bool ended = rec.Ended();
        decoder.Stop(true);
        QVERIFY(rec.errors.isEmpty());
        QVERIFY2(!ended, "the lecture ended inside the measured span");

        QList<int64_t> shown;
        for (const Recorder::Picture& p : rec.pictures)
            if (p.ms >= from && p.ms < from + span) shown.append(p.pts);
        const double perSecond = shown.size() * 1000.0 / span;
        QList<double> steps;  // in frames of the source
        for (int i = 1; i < shown.size(); ++i)
            steps.append(double(shown[i] - shown[i - 1]) * timeBase_.num * kFps / timeBase_.den);
        const double median = Median(steps);
        // Every `rate`-th frame of the source, or every other one of those while decoding falls behind.
        const auto regular = [rate](double s) { return std::abs(s - rate) <= 1.01 || std::abs(s - 2 * rate) <= 1.01; };
        int even = 0;
        for (double s : steps) even += regular(s) ? 1 : 0;
        // How fast the lecture moved over the span, by its pictures: the sound's pace when it keeps up.
        const double pace = shown.size() > 1
                                ? double(shown.last() - shown.first()) * timeBase_.num / timeBase_.den / (span / 1000.0)
                                : 0;
        QString seen;
        for (double s : steps) seen += QString::number(s, 'f', 0) + ' ';
        const QString report = QStringLiteral(
                                   "%1 pictures/s, lecture moved %2 s a second, median step %3 frames, "
                                   "%4 of %5 steps within one frame of the rate or twice it; steps: %6")
                                   .arg(perSecond, 0, 'f', 1)
                                   .arg(pace, 0, 'f', 2)
                                   .arg(median, 0, 'f', 1)
                                   .arg(even)
                                   .arg(steps.size())
                                   .arg(seen);
        qInfo("%s", qPrintable(report));
        QVERIFY2(perSecond >= 5, qPrintable(report));
        // Shown in the lecture's order, none twice.
        for (double s : steps) QVERIFY2(s > 0, qPrintable(report));
        // No gap: at most every other kept picture gave way.
        QVERIFY2(median <= 2 * rate + 1.01, qPrintable(report));
        for (double s : steps) QVERIFY2(s <= 3 * rate, qPrintable(report));
        QVERIFY2(even >= 0.9 * steps.size(), qPrintable(report));
    }
};

QTEST_GUILESS_MAIN(TestFastRate)
#include "tst_fastrate.moc"
