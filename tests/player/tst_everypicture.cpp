// Every picture of a lecture reaches the screen at rate 1.0: the real decoder, player and raster
// surface under an X server, with sound going to the sound server. Each picture is known by its
// timestamp; the surface's paint events record which ones were painted. Pictures dropped because the
// decoder fell behind (the queue ran low) would be missing too: the clip is light enough that a
// machine running the suite never is, and the number missing is printed with the failure.
#include <QApplication>
#include <QSet>
#include <QtTest>
#include <memory>

#include "media/Decoder.h"
#include "player/MVideo.h"
#include "player/MVideoC.h"
#include "support/PlaybackFixture.h"

namespace {
// The surface's paint events, each noting the picture about to be painted.
class PaintLog : public QObject {
public:
    explicit PaintLog(const MVideo* surface) : surface_(surface) {}
    QList<int64_t> painted;  // in painting order, each picture once

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && surface_->Frame()) {
            const int64_t pts = surface_->Frame()->pts;
            if (painted.isEmpty() || painted.last() != pts) painted << pts;
        }
        return false;
    }

private:
    const MVideo* surface_;
};
}  // namespace

class TestEveryPicture : public QObject {
    Q_OBJECT
    std::unique_ptr<PlaybackProfile> profile_;
    std::unique_ptr<MediaMaker> maker_;

private slots:
    void initTestCase() {
        const QString problem = AudioDeviceProblem();
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        profile_ = std::make_unique<PlaybackProfile>();
        QVERIFY(profile_->ok());
        maker_ = std::make_unique<MediaMaker>();
    }

    void noneMissingAtRateOne_data() {
        QTest::addColumn<int>("fps");
        QTest::newRow("30 a second") << 30;
        QTest::newRow("60 a second") << 60;
    }

    void noneMissingAtRateOne() {
        QFETCH(int, fps);
        constexpr int kSeconds = 4;
        const Clip clip = maker_->Make(QStringLiteral("clip"), MediaMaker::AudioVideo(kSeconds, 320, 240, fps));
        QVERIFY2(!clip.file.isEmpty(), qPrintable(maker_->Error()));
        profile_->settings().vgpu = false;
        profile_->settings().pcont = false;

        QWidget area;
        area.resize(320, 240);
        MVideoC* surface = new MVideoC(&area);
        PaintLog log(surface);
        surface->installEventFilter(&log);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        Decoder decoder;
        decoder.SetCourse(QDir(maker_->Storage()), QString());
        decoder.SetVideoSize(area.size());
        QSet<int64_t> presented;
        bool ended = false;
        connect(&decoder, &Decoder::Started, &area, [&](quint64, int w, int h) {
            surface->SetGeometry(QPoint(0, 0), area.size());
            surface->Show(w, h);
        });
        connect(&decoder, &Decoder::Paint, &area, [&](AVFrame* frame, quint64) {
            presented.insert(frame->pts);
            surface->SetFrame(frame);
        });
        // A real event loop, as the window runs: qWaitFor would sleep 10 ms between its rounds and
        // merge pictures that arrive closer together.
        QEventLoop loop;
        connect(&decoder, &Decoder::Playing, &area, [&](int second, bool, quint64) {
            if (second != Decoder::kEnded) return;
            ended = true;
            loop.quit();
        });
        QTimer::singleShot(Ms(kSeconds * 1000 + 10000), &loop, &QEventLoop::quit);
        decoder.Open(clip.Request());
        loop.exec();
        QVERIFY2(ended, "the clip did not end");
        decoder.Stop(true);
        QTest::qWait(50);

        // The rewind at the end shows the first picture again; each picture counts once.
        const QSet<int64_t> painted(log.painted.begin(), log.painted.end());
        const int total = kSeconds * fps;
        QVERIFY2(presented.size() >= total,
                 qPrintable(QStringLiteral("%1 of %2 pictures handed on").arg(presented.size()).arg(total)));
        QVERIFY2(painted.size() >= total, qPrintable(QStringLiteral("%1 of %2 pictures painted, %3 handed on")
                                                         .arg(painted.size())
                                                         .arg(total)
                                                         .arg(presented.size())));
    }
};

int main(int argc, char** argv) {
    // A real X server when there is one: its paint events come as a learner's screen gets them.
    if (qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestEveryPicture test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_everypicture.moc"
