// What the learner hears at another rate or gain: the sound a null sink of PulseAudio received from
// the real decoder and presentation threads, recorded from the sink's monitor with parec. A lecture's
// sound at rate 2 lasts half as long at the same pitch; at gain 0.5 it is 6 dB quieter. The sink is
// one of this test's own on the shared server, so that another program's sound never mixes in.
#include <QProcess>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <vector>

#include "support/PlaybackFixture.h"

namespace {
constexpr int kSeconds = 4;
constexpr double kTone = 440;
constexpr int kRecordRate = 48000;
// Samples quieter than this (about -40 dBFS; the tone peaks at about -18 dBFS, -24 at gain 0.5)
// count as silence.
constexpr int kQuiet = 330;

struct Heard {
    double seconds = 0;     // from the first to the last sample of the tone, less the gaps inside
    double level = -200;    // RMS of the middle half, dBFS
    double pitch = 0;       // Hz, by upward zero crossings over the middle half
    double longestGap = 0;  // seconds of silence inside the tone (an underrun of the device)
    double gapAt = 0;       // where it starts, seconds after the tone's first sample
    QString Describe() const {
        return QStringLiteral("heard %1 s at %2 dBFS, %3 Hz, longest silence inside %4 ms at %5 s")
            .arg(seconds, 0, 'f', 3)
            .arg(level, 0, 'f', 2)
            .arg(pitch, 0, 'f', 1)
            .arg(longestGap * 1000, 0, 'f', 1)
            .arg(gapAt, 0, 'f', 3);
    }
};

Heard Measure(const QByteArray& raw) {
    Heard h;
    const auto* s = reinterpret_cast<const int16_t*>(raw.constData());
    const qsizetype n = raw.size() / qsizetype(sizeof(int16_t));
    const auto quiet = [s](qsizetype i) { return std::abs(int(s[i])) <= kQuiet; };
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < n; ++i) {
        if (quiet(i)) continue;
        if (first < 0) first = i;
        last = i;
    }
    if (first < 0 || last - first < kRecordRate / 10) return h;
    // A silence longer than a few periods of the tone is no part of it: the device ran dry there.
    const qsizetype gap = kRecordRate / 200;
    std::vector<bool> dry(size_t(last - first + 1), false);
    qsizetype run = 0, longest = 0, silent = 0;
    for (qsizetype i = first; i <= last + 1; ++i) {
        if (i <= last && quiet(i)) {
            ++run;
            continue;
        }
        if (run > gap) {
            silent += run;
            std::fill(dry.begin() + (i - run - first), dry.begin() + (i - first), true);
        }
        if (run > longest) {
            longest = run;
            h.gapAt = double(i - run - first) / kRecordRate;
        }
        run = 0;
    }
    h.longestGap = double(longest) / kRecordRate;
    h.seconds = double(last - first + 1 - silent) / kRecordRate;
    const qsizetype from = first + (last - first) / 4, to = last - (last - first) / 4;
    double sum = 0;
    int crossings = 0;
    qsizetype sounding = 0;
    for (qsizetype i = from; i < to; ++i) {
        if (dry[size_t(i - first)]) continue;
        sum += double(s[i]) * s[i];
        if (s[i] < 0 && s[i + 1] >= 0) ++crossings;
        ++sounding;
    }
    h.level = 10 * std::log10(sum / double(sounding) / (32768.0 * 32768.0));
    h.pitch = crossings * double(kRecordRate) / double(sounding);
    return h;
}

QString Pactl(const QStringList& args) {
    QProcess p;
    p.start(QStringLiteral("pactl"), args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(2000);
        return QString();
    }
    return p.exitCode() == 0 ? QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() : QString();
}
}  // namespace

class TestHeardSound : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<PlaybackProfile> profile_;
    std::unique_ptr<MediaMaker> maker_;
    Clip clip_;
    QString sink_;
    QString module_;
    Heard reference_;  // rate 1, gain 1

    // Plays the clip once through to its end at `rate` and `gain` and returns what the sink received.
    bool Play(double rate, double gain, Heard* heard, QString* error) {
        QProcess parec;
        parec.start(QStringLiteral("parec"),
                    {"--device=" + sink_ + ".monitor", "--format=s16le", "--rate=" + QString::number(kRecordRate),
                     "--channels=1", "--raw", "--latency-msec=20"});
        if (!parec.waitForStarted(5000)) {
            *error = QStringLiteral("parec did not start");
            return false;
        }
        QTest::qWait(400);  // its stream connects before the tone starts
        Decoder decoder;
        Recorder rec(&decoder);
        decoder.SetCourse(QDir(maker_->Storage()), QString());
        decoder.SetRate(rate);
        decoder.SetGain(gain);
        decoder.Open(clip_.Request());
        const bool ended = QTest::qWaitFor([&] { return rec.Ended() || !rec.errors.isEmpty(); }, Ms(30000));
        QTest::qWait(500);  // the device's tail reaches the monitor
        decoder.Stop(true);
        parec.terminate();
        if (!parec.waitForFinished(5000)) parec.kill();
        parec.waitForFinished(2000);
        if (!ended || !rec.errors.isEmpty()) {
            *error = ended ? rec.errors.first().message + QStringLiteral(" (kind %1)").arg(rec.errors.first().kind)
                           : QStringLiteral("the clip did not end");
            return false;
        }
        *heard = Measure(parec.readAllStandardOutput());
        return true;
    }

private slots:
    void initTestCase() {
        const QString problem = AudioDeviceProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        sink_ = QStringLiteral("vxheard%1").arg(QCoreApplication::applicationPid());
        module_ = Pactl({"load-module", "module-null-sink", "sink_name=" + sink_, "rate=48000", "channels=2"});
        QVERIFY2(!module_.isEmpty(), "pactl could not load a null sink");
        profile_ = std::make_unique<PlaybackProfile>();
        QVERIFY(profile_->ok());
        Settings& s = profile_->settings();
        s.pcont = false;
        s.aamp = 0;
        s.amono = 0;
        s.adevice = sink_;
        maker_ = std::make_unique<MediaMaker>();
        const QString d = QString::number(kSeconds);
        clip_ = maker_->Make(
            "tone", {"-f",       "lavfi",
                     "-i",       QStringLiteral("testsrc2=size=160x120:rate=25:duration=%1").arg(d),
                     "-f",       "lavfi",
                     "-i",       QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(kTone).arg(d),
                     "-ac",      "2",
                     "-c:v",     "libx264",
                     "-preset",  "ultrafast",
                     "-pix_fmt", "yuv420p",
                     "-c:a",     "aac",
                     "-b:a",     "192k",
                     "-shortest"});
        QVERIFY2(!clip_.file.isEmpty(), qPrintable(maker_->Error()));
        // The sink's own pace is the wall clock's; the player's sound has to be all of it at rate 1.
        QString error;
        QVERIFY2(Play(1.0, 1.0, &reference_, &error), qPrintable(error));
        qInfo("rate 1, gain 1: %s", qPrintable(reference_.Describe()));
        QVERIFY2(std::abs(reference_.seconds - kSeconds) <= 0.02 * kSeconds, qPrintable(reference_.Describe()));
        QVERIFY2(std::abs(reference_.pitch - kTone) <= 0.02 * kTone, qPrintable(reference_.Describe()));
    }

    void cleanupTestCase() {
        if (!module_.isEmpty()) Pactl({"unload-module", module_});
    }

    void rateAndGain_data() {
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("gain");
        QTest::newRow("rate 2") << 2.0 << 1.0;
        QTest::newRow("rate 1.5") << 1.5 << 1.0;
        QTest::newRow("gain 0.5") << 1.0 << 0.5;
        QTest::newRow("gain 0.5 at rate 2") << 2.0 << 0.5;
        QTest::newRow("gain 0.25") << 1.0 << 0.25;
    }
    // The tone lasts the clip's duration divided by the rate (±2 %), at the clip's pitch (±2 %); its
    // level against rate 1 and gain 1 is 20·log10(gain) dB (±0.5 dB). A gap where the device ran dry
    // (the machine busy elsewhere) is reported and not counted as sound.
    void rateAndGain() {
        QFETCH(double, rate);
        QFETCH(double, gain);
        Heard heard;
        QString error;
        QVERIFY2(Play(rate, gain, &heard, &error), qPrintable(error));
        const double seconds = kSeconds / rate;
        const double db = 20 * std::log10(gain);
        const QString report = heard.Describe() + QStringLiteral("; expected %1 s, %2 dB against %3 dBFS, %4 Hz")
                                                      .arg(seconds, 0, 'f', 3)
                                                      .arg(db, 0, 'f', 2)
                                                      .arg(reference_.level, 0, 'f', 2)
                                                      .arg(kTone);
        qInfo("%s", qPrintable(report));
        QVERIFY2(std::abs(heard.seconds - seconds) <= 0.02 * seconds, qPrintable(report));
        QVERIFY2(std::abs(heard.level - reference_.level - db) <= 0.5, qPrintable(report));
        QVERIFY2(std::abs(heard.pitch - kTone) <= 0.02 * kTone, qPrintable(report));
    }
};

QTEST_GUILESS_MAIN(TestHeardSound)
#include "tst_heardsound.moc"
