// Random operations in quick succession on the real threads, the way a restless user drives the
// window: open (after a stop, as the window does), seek, rate, pause, gain, resize, stop. Nothing may
// crash or hang, and at the end every thread of the pipeline is joined.
#include <QDirIterator>
#include <QRandomGenerator>
#include <QtTest>

#include "support/PlaybackFixture.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("b1b2b3b4b5b6b7b8b9babbbc");
const QByteArray kCid = QByteArray::fromHex("d1d2d3d4d5d6d7d8d9dadbdc");
const QString kToken = QStringLiteral("ffeeddccbbaa99887766554433221100");

// Names of this process's threads, from the kernel.
QStringList ThreadNames() {
    QStringList names;
    QDirIterator it(QStringLiteral("/proc/self/task"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        QFile comm(it.next() + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly)) names << QString::fromLatin1(comm.readAll().trimmed());
    }
    return names;
}
}  // namespace

class TestPlaybackStress : public QObject {
    Q_OBJECT
private slots:
    void randomOperations() {
        const QString problem = AudioDeviceProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        PlaybackProfile profile;
        QVERIFY(profile.ok());
        MediaMaker maker;
        QList<Clip> clips;
        const QList<QStringList> kinds = {MediaMaker::AudioVideo(3, 320, 240, 25),
                                          MediaMaker::AudioVideo(12, 160, 120, 10), MediaMaker::AudioOnly(3, "stereo"),
                                          MediaMaker::VideoOnly(2, 160, 120, 25),
                                          MediaMaker::AudioVideo(20, 160, 120, 10)};
        for (int i = 0; i < kinds.size(); ++i) {
            clips << maker.Make(QStringLiteral("clip%1").arg(i), kinds[i]);
            QVERIFY2(!clips.last().file.isEmpty(), qPrintable(maker.Error()));
        }
        // The last item streams: a third of it is here, the rest comes slowly from the local server.
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        const Clip& streamed = clips.last();
        server.PutMedia(kLid, kToken, kCid, QFileInfo(streamed.file).fileName(), streamed.Packed());
        QVERIFY(streamed.KeepOnly(streamed.Packed().size() / 3));
        VxFault slow;
        slow.target = QStringLiteral("dl");
        slow.rate = 30000;
        QVERIFY(server.AddRule(slow));

        const QStringList before = ThreadNames();
        // Owned here so that a failed check still stops and joins the threads on the way out.
        auto decoderOwner = std::make_unique<Decoder>();
        Decoder* decoder = decoderOwner.get();
        auto recOwner = std::make_unique<Recorder>(decoder);
        Recorder* rec = recOwner.get();
        decoder->SetCourse(QDir(maker.Storage()), QLatin1Char('.') + VxServerProcess::DownloadDomain() +
                                                      QLatin1Char('/') + QString::fromLatin1(kLid.toHex()) +
                                                      QLatin1Char('/') + kToken + QLatin1Char('/') +
                                                      QString::fromLatin1(kCid.toHex()) + QLatin1Char('/'));
        QTRY_VERIFY_WITH_TIMEOUT(ThreadNames().contains(QStringLiteral("decoder")), Ms(3000));

        // A fixed sequence by default; VX_STRESS_SEED explores others.
        bool seeded = false;
        const int seed = qEnvironmentVariableIntValue("VX_STRESS_SEED", &seeded);
        QRandomGenerator random(seeded ? quint32(seed) : 20240611u);
        int opens = 0;
        for (int step = 0; step < 300; ++step) {
            const int op = random.bounded(100);
            if (op < 14) {
                if (decoder->PendingOpens() <= 1) {  // the window ignores items while one is queued
                    decoder->Stop(false);
                    decoder->Open(clips[random.bounded(clips.size())].Request());
                    ++opens;
                }
            } else if (op < 22) {
                decoder->Stop(false);
            } else if (op < 46) {
                const int flags[] = {0, 1, 16};
                decoder->Seek(random.bounded(-5, 25), flags[random.bounded(3)]);
            } else if (op < 60) {
                decoder->SetRate((random.bounded(16) + 5) / 10.0);
            } else if (op < 80) {
                decoder->SetPlaying(static_cast<Decoder::PlayMode>(random.bounded(3) - 1));
            } else if (op < 88) {
                decoder->SetGain(random.bounded(101) / 100.0);
            } else {
                decoder->SetVideoSize(QSize(random.bounded(40, 900), random.bounded(30, 600)));
            }
            QTest::qWait(random.bounded(3, 40));
        }
        QVERIFY(opens > 0);  // how many depends on the machine's speed: the window skips items while one waits
        for (const auto& e : rec->errors) QFAIL(qPrintable(QStringLiteral("error %1 %2").arg(e.kind).arg(e.code)));

        // The decoder is still sound: the next item plays to its end.
        decoder->Stop(false);
        QVERIFY(QTest::qWaitFor([&] { return decoder->PendingOpens() == 0; }, Ms(10000)));
        rec->Reset();
        decoder->SetRate(1.0);
        decoder->Open(clips[0].Request());
        QVERIFY(QTest::qWaitFor([&] { return rec->Ended(); }, Ms(15000)));
        QVERIFY(rec->PicturesBefore(rec->seconds[rec->IndexOfSecond(-2)].seq) > 40);
        QVERIFY(rec->errors.isEmpty());

        decoder->Stop(true);
        QVERIFY(decoder->isFinished());
        QVERIFY(!decoder->Presenter().isRunning());
        decoderOwner.reset();
        QTest::qWait(50);  // frames still queued to the recorder are freed there
        recOwner.reset();
        const QStringList after = ThreadNames();
        for (const char* name : {"decoder", "player", "fetch"})
            QVERIFY2(!after.contains(QLatin1String(name)), qPrintable(after.join(QLatin1Char(' '))));
        QVERIFY(before.size() >= after.size() - 2);  // Qt's own helpers (the sound server's client) may stay
    }
};

QTEST_GUILESS_MAIN(TestPlaybackStress)
#include "tst_playbackstress.moc"
