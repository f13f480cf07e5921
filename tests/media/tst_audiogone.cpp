// The sound device goes away while an item plays. The test runs a sound server of its own (a second
// PulseAudio daemon on a socket in a temporary folder, with null sinks it loads and unloads), so the
// shared server and its "vxnull" sink are never touched.
#include <QAudioDeviceInfo>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/prctl.h>
#include <thread>

#include "support/PlaybackFixture.h"

namespace {
constexpr int kSeconds = 12;

// A test that crashes never reaches the server's destructor; the daemon would then live on and hold
// the test runner's output pipe until the runner's time limit. It goes with the test instead.
class ChildOfThisTest : public QProcess {
protected:
    void setupChildProcess() override { prctl(PR_SET_PDEATHSIG, SIGKILL); }
};

// A PulseAudio daemon that only this process talks to. Killed by its own process id on destruction.
class PrivateSoundServer {
public:
    bool Start(QString* error) {
        if (!dir_.isValid()) {
            *error = QStringLiteral("no temporary folder");
            return false;
        }
        socket_ = dir_.filePath(QStringLiteral("native"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        env.insert(QStringLiteral("PULSE_RUNTIME_PATH"), dir_.path());
        env.insert(QStringLiteral("PULSE_STATE_PATH"), dir_.path());
        env.remove(QStringLiteral("PULSE_SERVER"));
        daemon_.setProcessEnvironment(env);
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.start(QStringLiteral("pulseaudio"),
                      {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=false", "--system=false",
                       "--log-target=stderr", "--log-level=error", "-L",
                       "module-native-protocol-unix auth-anonymous=1 socket=" + socket_});
        if (!daemon_.waitForStarted(5000)) {
            *error = QStringLiteral("pulseaudio did not start");
            return false;
        }
        for (int i = 0; i < 100 && !Ctl({"info"}).isEmpty(); ++i) QTest::qSleep(50);
        if (!Ctl({"info"}).isEmpty()) {
            *error = QStringLiteral("pulseaudio does not answer on ") + socket_;
            return false;
        }
        return true;
    }
    ~PrivateSoundServer() {
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.terminate();
        if (!daemon_.waitForFinished(5000)) {
            daemon_.kill();
            daemon_.waitForFinished(5000);
        }
    }
    QString Server() const { return QStringLiteral("unix:") + socket_; }

    // Runs pactl against this server; the error text, or empty. `out` receives its output.
    QString Ctl(const QStringList& args, QString* out = nullptr) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), Server());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("pactl"), args);
        if (!p.waitForFinished(10000)) {
            p.kill();
            p.waitForFinished(2000);
            return QStringLiteral("pactl did not finish");
        }
        if (out) *out = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        if (p.exitCode() != 0) return QString::fromLocal8Bit(p.readAllStandardError());
        return QString();
    }
    // Loads a null sink; its module number, or -1.
    int LoadSink(const QString& name) {
        QString out;
        if (!Ctl({"load-module", "module-null-sink", "sink_name=" + name}, &out).isEmpty()) return -1;
        bool ok = false;
        const int module = out.toInt(&ok);
        return ok ? module : -1;
    }
    bool Unload(int module) { return Ctl({"unload-module", QString::number(module)}).isEmpty(); }
    // The sink the stream of this process plays into, by the sink's index; empty when it plays nowhere.
    QString SinkOfOurStream() {
        QString out;
        Ctl({"list", "short", "sink-inputs"}, &out);
        return out.section(QLatin1Char('\t'), 1, 1);
    }
    QString SinkIndex(const QString& name) {
        QString out;
        Ctl({"list", "short", "sinks"}, &out);
        for (const QString& line : out.split(QLatin1Char('\n')))
            if (line.section(QLatin1Char('\t'), 1, 1) == name) return line.section(QLatin1Char('\t'), 0, 0);
        return QString();
    }

private:
    QTemporaryDir dir_;
    QString socket_;
    ChildOfThisTest daemon_;
};

// Whether the Qt sound back end lists an output of that name yet (it follows the server's changes).
bool Listed(const QString& name) {
    for (const QAudioDeviceInfo& d : QAudioDeviceInfo::availableDevices(QAudio::AudioOutput))
        if (d.deviceName() == name) return true;
    return false;
}
}  // namespace

class TestAudioGone : public QObject {
    Q_OBJECT
private:
    PrivateSoundServer sound_;
    std::unique_ptr<PlaybackProfile> profile_;
    std::unique_ptr<MediaMaker> maker_;
    Clip clip_;
    std::unique_ptr<Decoder> decoder_;
    std::unique_ptr<Recorder> rec_;

    void Play() {
        rec_->Reset();
        decoder_->Open(clip_.Request());
    }
    bool Stop() {
        decoder_->Stop(false);
        return QTest::qWaitFor([&] { return decoder_->PendingOpens() == 0; }, Ms(5000));
    }

private slots:
    void initTestCase() {
        QString error;
        QVERIFY2(sound_.Start(&error), qPrintable(error));
        // Before anything in this process reaches the sound back end, which connects once.
        qputenv("PULSE_SERVER", sound_.Server().toLocal8Bit());
        profile_ = std::make_unique<PlaybackProfile>();
        QVERIFY(profile_->ok());
        maker_ = std::make_unique<MediaMaker>();
        clip_ = maker_->Make(QStringLiteral("av"), MediaMaker::AudioVideo(kSeconds, 160, 120, 10));
        QVERIFY2(!clip_.file.isEmpty(), qPrintable(maker_->Error()));
    }

    void init() {
        decoder_ = std::make_unique<Decoder>();
        rec_ = std::make_unique<Recorder>(decoder_.get());
        decoder_->SetCourse(QDir(maker_->Storage()), QString());
    }

    void cleanup() {
        if (decoder_) decoder_->Stop(true);
        decoder_.reset();
        QTest::qWait(20);
        rec_.reset();
    }

    // The device list is kept between choices and taken again when it can have changed: a device
    // plugged in after the list was kept is found, a device gone since is not handed out, and the
    // settings' own text for the default device lists nothing.
    void keptDeviceList() {
        const int stay = sound_.LoadSink(QStringLiteral("vxstay"));  // the default device throughout
        QVERIFY(stay >= 0);
        QVERIFY(QTest::qWaitFor([] { return Listed(QStringLiteral("vxstay")); }, 5000));
        AudioOutput::ForgetDevices();
        const QAudioDeviceInfo def = QAudioDeviceInfo::defaultOutputDevice();
        const auto choose = [](const QString& name) { return AudioOutput::Choose(name, 0, "Auto", false, 2); };
        int listings = AudioOutput::Listings();
        QCOMPARE(choose(QStringLiteral("Default Output Device")).device, def);
        QCOMPARE(AudioOutput::Listings(), listings + 1);
        QCOMPARE(choose(QStringLiteral("Default Output Device")).device, def);
        QCOMPARE(AudioOutput::Listings(), listings + 1);

        const int module = sound_.LoadSink(QStringLiteral("vxlate"));
        QVERIFY(module >= 0);
        QVERIFY(QTest::qWaitFor([] { return Listed(QStringLiteral("vxlate")); }, 5000));
        listings = AudioOutput::Listings();
        AudioChoice late = choose(QStringLiteral("vxlate"));
        QCOMPARE(late.device.deviceName(), QStringLiteral("vxlate"));
        QVERIFY(!late.silent);
        QCOMPARE(AudioOutput::Listings(), listings + 1);
        QCOMPARE(choose(QStringLiteral("vxlate")).device.deviceName(), QStringLiteral("vxlate"));
        QCOMPARE(AudioOutput::Listings(), listings + 1);

        QVERIFY(sound_.Unload(module));
        QVERIFY(QTest::qWaitFor([] { return !Listed(QStringLiteral("vxlate")); }, 5000));
        late = choose(QStringLiteral("vxlate"));
        QCOMPARE(late.device, QAudioDeviceInfo::defaultOutputDevice());
        QVERIFY(!late.silent);

        // The settings page always lists afresh, and its list is the one kept.
        listings = AudioOutput::Listings();
        QVERIFY(!AudioOutput::OutputDeviceNames().contains(QStringLiteral("vxlate")));
        QCOMPARE(AudioOutput::Listings(), listings + 1);
        choose(QStringLiteral("Default Output Device"));
        QCOMPARE(AudioOutput::Listings(), listings + 1);
        QVERIFY(sound_.Unload(stay));
    }

    // The only sink goes: the server kills the stream, and the item ends with the audio error kind
    // (code 2, an input/output error) instead of waiting for ever. With a sink back, the same item
    // plays again with sound.
    void onlySinkRemoved() {
        const int module = sound_.LoadSink(QStringLiteral("vxgone"));
        QVERIFY(module >= 0);
        QVERIFY(QTest::qWaitFor([] { return Listed(QStringLiteral("vxgone")); }, 5000));
        profile_->settings().adevice = QStringLiteral("vxgone");

        Play();
        QVERIFY(QTest::qWaitFor([&] { return rec_->LastSecond() >= 2 || !rec_->errors.isEmpty(); }, Ms(15000)));
        QVERIFY(rec_->errors.isEmpty());
        QCOMPARE(sound_.SinkOfOurStream(), sound_.SinkIndex(QStringLiteral("vxgone")));
        QVERIFY(sound_.Unload(module));
        QVERIFY2(QTest::qWaitFor([&] { return !rec_->errors.isEmpty(); }, Ms(5000)), "the item did not end");
        QCOMPARE(rec_->errors.size(), 1);
        QCOMPARE(rec_->errors.first().kind, 4);
        QCOMPARE(rec_->errors.first().code, int(AudioOutput::kIOError));
        QVERIFY(!rec_->Ended());
        QVERIFY(Stop());

        const int again = sound_.LoadSink(QStringLiteral("vxgone"));
        QVERIFY(again >= 0);
        QVERIFY(QTest::qWaitFor([] { return Listed(QStringLiteral("vxgone")); }, 5000));
        Play();
        QVERIFY(QTest::qWaitFor([&] { return rec_->LastSecond() >= 3 || !rec_->errors.isEmpty(); }, Ms(15000)));
        QVERIFY(rec_->errors.isEmpty());
        QCOMPARE(sound_.SinkOfOurStream(), sound_.SinkIndex(QStringLiteral("vxgone")));
        QVERIFY(Stop());
        QVERIFY(sound_.Unload(again));
    }

    // A sink that stops taking bytes without an error (suspended under a playing stream): the player
    // waits for room that never comes. Quitting must still get through; the sink runs again only after
    // the wait for that, and a write still waiting then ends with it.
    void stalledSinkLetsQuittingThrough() {
        const int module = sound_.LoadSink(QStringLiteral("vxstall"));
        QVERIFY(module >= 0);
        QVERIFY(QTest::qWaitFor([] { return Listed(QStringLiteral("vxstall")); }, 5000));
        profile_->settings().adevice = QStringLiteral("vxstall");

        Play();
        QVERIFY(QTest::qWaitFor([&] { return rec_->LastSecond() >= 2 || !rec_->errors.isEmpty(); }, Ms(15000)));
        QVERIFY(rec_->errors.isEmpty());
        QVERIFY(sound_.Ctl({"suspend-sink", "vxstall", "1"}).isEmpty());
        // The seconds stop once the device's buffer is full: the write now waits.
        int last = -1;
        QVERIFY2(QTest::qWaitFor(
                     [&] {
                         const int now = rec_->LastSecond();
                         const bool still = now == last;
                         last = now;
                         if (!still) QTest::qWait(Ms(700));
                         return still;
                     },
                     Ms(10000)),
                 "playback went on while the sink was suspended");
        QVERIFY(rec_->errors.isEmpty());

        std::atomic<bool> joined{false};
        std::thread closer([&] {
            decoder_->Stop(true);
            joined = true;
        });
        const bool through = QTest::qWaitFor([&] { return joined.load(); }, Ms(5000));
        QVERIFY(sound_.Ctl({"suspend-sink", "vxstall", "0"}).isEmpty());
        closer.join();
        decoder_.reset();
        QVERIFY2(through, "quitting waited for the stalled write");
        QVERIFY(sound_.Unload(module));
    }

    // With another sink left, the server moves the stream there instead of failing it: playback goes
    // on with sound, without an error, to the end of the item.
    void sinkRemovedWhileAnotherRemains() {
        const int first = sound_.LoadSink(QStringLiteral("vxfirst"));
        const int second = sound_.LoadSink(QStringLiteral("vxsecond"));
        QVERIFY(first >= 0 && second >= 0);
        QVERIFY(QTest::qWaitFor([] { return Listed(QStringLiteral("vxfirst")); }, 5000));
        profile_->settings().adevice = QStringLiteral("vxfirst");

        Play();
        QVERIFY(QTest::qWaitFor([&] { return rec_->LastSecond() >= 2 || !rec_->errors.isEmpty(); }, Ms(15000)));
        QCOMPARE(sound_.SinkOfOurStream(), sound_.SinkIndex(QStringLiteral("vxfirst")));
        QVERIFY(sound_.Unload(first));
        const QString moved = sound_.SinkIndex(QStringLiteral("vxsecond"));
        QVERIFY(QTest::qWaitFor([&] { return sound_.SinkOfOurStream() == moved; }, 5000));
        QVERIFY(QTest::qWaitFor([&] { return rec_->Ended() || !rec_->errors.isEmpty(); }, Ms(kSeconds * 1000 + 10000)));
        QVERIFY(rec_->errors.isEmpty());
        QCOMPARE(rec_->seconds[rec_->IndexOfSecond(-2) - 1].second, kSeconds - 1);
        QVERIFY(Stop());
        QVERIFY(sound_.Unload(second));
    }
};

QTEST_GUILESS_MAIN(TestAudioGone)
#include "tst_audiogone.moc"
