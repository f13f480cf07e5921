// The real program driven for a measurement: the main window of `veldmark` (the same start-up and
// window through RunApplication), reaching the local content server like the demo launcher, opens a
// course, clicks an item's row with a real mouse event and lets it play. Prints what the playing
// cost, read from /proc/self as an outside tool would:
//   "click_to_paint_ms=.. cpu_s=.. wall_s=.. rss_mb=.. cpu_played_s=.. wall_played_s=.. media_played_s=..
//    area=WxH second=.. media_s=.. paints=.. rate=..
//    window=WxH fullscreen=0|1 x_cpu_s=.. steps_ms=open:..,file:..,...,paint:.."
// cpu_s and wall_s cover the playing only: from the click to SECONDS later, or with --steady W the
// SECONDS that start W seconds after the first painted picture (and after the window was arranged),
// so that the item's start is left out. cpu_played_s and wall_played_s are cpu_s and wall_s from the
// first painted picture on, media_played_s the seconds of the lecture the decoder went through
// meanwhile (whole seconds; fewer than rate x wall_played_s when the machine cannot keep up). media_s is how far the
// position moved in that span (whole seconds; with --steady and --timebase, the video stream's time base, the distance
// between the stamps of the pictures on screen at its start and end), paints the pictures painted in it; rss_mb is the
// process's peak. The steps are the ms after the click at which Decoder::Open ran, the decoder's marks on the way to
// the first picture (media/Decoder.h) were reached and the first picture was painted.
//   bench_window --port PORT --ca FILE --course LID CID --item ID --seconds S [--rate R] [--size WxH]
//                [--fullscreen] [--hide-side] [--area WxH] [--steady W] [--xserver PID]
//                [--timebase N/D] [--then ID,ID,...]
// --rate moves the foot bar's rate control (without it the stored "prate" stands); --fullscreen
// presses the head bar's full-screen button before the click; --hide-side presses the foot bar's
// side panel button once the first picture is painted; --area resizes the window until the video
// area has that size (after the first picture, when the surface follows the picture's shape).
// As the span starts a line "span area_at=X,Y area=WxH" gives the video area's place on the screen.
// --xserver adds x_cpu_s, the X server's CPU seconds over the same span: the server takes in every
// picture the window puts (over the socket when shared memory cannot be used), work not in cpu_s.
// --then opens further items in the same process once the span is over, each by a click on its row
// after the one before played 2 s, and prints a second line
// "then click_to_paint_ms=A,B,.. steps_ms=open:..,...,paint:..|open:..": the time from each click to
// the first paint of that item's first picture (no earlier picture counts), and each open's steps.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QNetworkProxy>
#include <QScreen>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "app/Application.h"
#include "app/CaptionFlow.h"
#include "app/CourseSession.h"
#include "app/ItemCaptions.h"
#include "app/Win.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "player/MVideo.h"
#include "player/WFoot.h"
#include "player/WHead.h"
#include "player/WMain.h"
#include "player/WRate.h"
#include "ui/BButton.h"

namespace {
// User and system CPU seconds of a process (this one by default), from /proc/PID/stat (fields 14 and 15).
double CpuSeconds(const QString& pid = QStringLiteral("self")) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray line = f.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13) return -1;
    return (fields[11].toDouble() + fields[12].toDouble()) / double(sysconf(_SC_CLK_TCK));
}

// The peak resident set, from /proc/self/status.
double PeakRssMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:")) return l.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

class Driver : public QObject {
public:
    QByteArray lid, cid, item;
    double seconds = 30, rate = 0, steady = -1;
    QSize size, area;
    bool fullScreen = false, hideSide = false;
    QString xServer;         // the X server's process id, when its CPU is to be read beside ours
    double timeBase = 0;     // the video stream's time base: media_s from the pictures on screen
    QList<QByteArray> then;  // items opened after the span, in order

    void Start() {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Driver::Step);
        timer->start(50);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && win_ && win_->PlayerArea()->Surface() &&
            win_->PlayerArea()->Surface()->Frame() && laterPaint_ < 0 && laterStarted_) {
            // A later item's first picture: its start emptied the surface, and the window drops
            // pictures of an earlier open, so the frame painted is the new item's.
            laterPaint_ = clock_.nsecsElapsed() / 1000;
        }
        if (event->type() == QEvent::Paint && win_ && win_->PlayerArea()->Surface() &&
            win_->PlayerArea()->Surface()->Frame()) {
            if (firstPaint_ < 0) {
                firstPaint_ = clock_.nsecsElapsed() / 1000;
                cpuAtFirstPaint_ = CpuSeconds();
                secondAtFirstPaint_ = win_->Player()->LastSecond();
            }
            ++paints_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Win* FindWindow() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Win*>(w)) return found;
        return nullptr;
    }

    WContent* FindRow(const QByteArray& id) const {
        for (int n = 0; n < 500; ++n) {
            WContent* row = win_->SidePanel()->CoursePage()->Row(n);
            if (row && row->Id() == id) return row;
        }
        return nullptr;
    }

    void Click(WContent* row) {
        const QPoint at = row->rect().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, row->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, row->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(row, &press);
        QApplication::sendEvent(row, &release);
    }

    static int64_t SteadyNs() {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // The steps of the decoder's current open in ms after the click at `clickNs`, then the paint.
    QString Steps(int64_t clickNs, double paintMs) const {
        const Decoder* d = win_->Player();
        static const char* const names[Decoder::kStepCount] = {"file",  "probe",   "vcodec", "device",   "graphs",
                                                               "audio", "decoded", "queued", "presented"};
        const double open = (d->OpenedAt() - clickNs) / 1e6;
        QString steps = QStringLiteral("open:") + QString::number(open, 'f', 1);
        for (int s = 0; s < Decoder::kStepCount; ++s) {
            const int64_t us = d->StepMicros(Decoder::Step(s));
            steps += QStringLiteral(",%1:%2")
                         .arg(QLatin1String(names[s]))
                         .arg(us < 0 ? -1.0 : open + us / 1000.0, 0, 'f', 1);
        }
        return steps + QStringLiteral(",paint:") + QString::number(paintMs, 'f', 1);
    }

    void Fail(const QString& why) {
        QTextStream(stdout) << "error " << why << "\n";
        QApplication::exit(3);
    }

    QSize Area() const { return win_->PlayerArea()->Surface()->Widget()->size(); }

    // The time stamp of the picture on screen, in the stream's time base.
    int64_t ShownPts() const {
        const AVFrame* f = win_->PlayerArea()->Surface()->Frame();
        return f ? f->pts : 0;
    }

    void Step() {
        if (!win_ && !(win_ = FindWindow())) return;
        ++ticks_;
        // Each stage may take a minute; the measured one as long as it is asked to.
        if (ticks_ > 1200 + 20 * (seconds + std::max(0.0, steady)))
            return Fail(
                QStringLiteral("stage %1 did not finish (first paint %2 us, side panel %3, area %4x%5, window %6x%7)")
                    .arg(stage_)
                    .arg(firstPaint_)
                    .arg(win_->SidePanel()->isHidden() ? "hidden" : "shown")
                    .arg(Area().width())
                    .arg(Area().height())
                    .arg(win_->width())
                    .arg(win_->height()));
        switch (stage_) {
        case 0:  // the window is up: its size, then the course
            // The player area makes its panels once the window is on screen.
            if (!win_->isVisible() || !win_->PlayerArea()->LoadPanel() || ticks_ < 20) return;
            if (size.isValid()) win_->resize(size);
            win_->Session()->OpenCourse(lid, cid);
            break;
        case 1: {  // the course page is built and the surface made: a click on the row
            if (!win_->Session()->CourseOpen() || !win_->SidePanel()->isEnabled() || !win_->PlayerArea()->Surface())
                return;
            if (ticks_ < 20) return;  // a second for the course pictures to settle
            WContent* row = FindRow(item);
            if (!row) return Fail(QStringLiteral("no row for the item"));
            // A run that hid the side panel leaves it hidden for the next start: the learner shows it
            // to reach the row.
            if (win_->SidePanel()->isHidden()) {
                win_->PlayerArea()->Foot()->SideButton()->click();
                return;
            }
            if (rate > 0) win_->PlayerArea()->Foot()->Rate()->SetValue(qRound(rate * 10) - 5);
            if (fullScreen && !win_->isFullScreen()) {
                win_->PlayerArea()->Head()->FullScreenButton()->click();
                return;  // the click on the row once the window has its new size
            }
            // Without a window manager (Xvfb) nothing gives a full-screen window the screen's size: the
            // driver does what the manager would.
            if (fullScreen && win_->windowHandle() && win_->geometry() != win_->windowHandle()->screen()->geometry() &&
                placed_++ < 10) {
                win_->setGeometry(win_->windowHandle()->screen()->geometry());
                return;
            }
            win_->PlayerArea()->Surface()->Widget()->installEventFilter(this);
            cpuAtClick_ = CpuSeconds();
            clock_.start();
            clickNs_ = SteadyNs();
            Click(row);
            if (steady < 0) {  // measured from the click
                cpuAtStart_ = cpuAtClick_;
                if (!xServer.isEmpty()) xAtStart_ = CpuSeconds(xServer);
                span_.start();
                positionAtStart_ = 0;
                stage_ = 4;
                ticks_ = 0;
                return;
            }
            break;
        }
        case 2:  // the first picture is painted: the side panel away, the window fitted to the area
            if (firstPaint_ < 0) return;
            if (hideSide && !win_->SidePanel()->isHidden()) {
                win_->PlayerArea()->Foot()->SideButton()->click();
                return;
            }
            if (area.isValid() && fits_ < 20 &&
                (std::abs(Area().width() - area.width()) > 2 || std::abs(Area().height() - area.height()) > 2)) {
                ++fits_;
                win_->resize(win_->size() + area - Area());
                return;
            }
            arranged_.start();
            break;
        case 3:  // settled: the measured span starts
            if (arranged_.elapsed() < steady * 1000) return;
            cpuAtStart_ = CpuSeconds();
            if (!xServer.isEmpty()) xAtStart_ = CpuSeconds(xServer);
            span_.start();
            {
                // Where the video area is on the screen, for a capture of what it shows over the span.
                const QWidget* surface = win_->PlayerArea()->Surface()->Widget();
                const QPoint at = surface->mapToGlobal(QPoint(0, 0));
                QTextStream(stdout) << "span area_at=" << at.x() << "," << at.y() << " area=" << surface->width() << "x"
                                    << surface->height() << Qt::endl;
            }
            positionAtStart_ = win_->Session()->Position();
            ptsAtStart_ = ShownPts();
            paintsAtStart_ = paints_;
            break;
        case 4:  // playing
            if (span_.elapsed() < seconds * 1000) return;
            Report();
            if (then.isEmpty()) {
                win_->close();
                stage_ = 7;
                return;
            }
            break;
        case 5: {  // the next later item: a click on its row
            WContent* row = FindRow(then[laterDone_]);
            if (!row) return Fail(QStringLiteral("no row for a later item"));
            if (laterClickNs_ == 0) {
                // Queued after the window's own handling of the start, which shows the surface
                // empty for the new item.
                connect(
                    win_->Player(), &Decoder::Started, this, [this] { laterStarted_ = laterClickNs_ > 0; },
                    Qt::QueuedConnection);
            }
            laterPaint_ = -1;
            laterStarted_ = false;
            clock_.start();
            laterClickNs_ = SteadyNs();
            Click(row);
            break;
        }
        case 6:  // its first picture painted, then 2 s of playing
            if (laterPaint_ < 0 || clock_.elapsed() < laterPaint_ / 1000 + 2000) return;
            laterMs_ << QString::number(laterPaint_ / 1000.0, 'f', 1);
            laterSteps_ << Steps(laterClickNs_, laterPaint_ / 1000.0);
            if (++laterDone_ < then.size()) {
                stage_ = 5;
                ticks_ = 0;
                return;
            }
            QTextStream(stdout) << "then click_to_paint_ms=" << laterMs_.join(QLatin1Char(','))
                                << " steps_ms=" << laterSteps_.join(QLatin1Char('|')) << "\n";
            win_->close();
            break;
        default:
            return;
        }
        ++stage_;
        ticks_ = 0;
    }

    void Report() {
        const double cpu = CpuSeconds() - cpuAtStart_;
        const double x = xServer.isEmpty() ? -1 : CpuSeconds(xServer) - xAtStart_;
        // Whole seconds of the position unless the time base gives the pictures' own stamps.
        const double media = timeBase > 0 && steady >= 0 ? (ShownPts() - ptsAtStart_) * timeBase
                                                         : double(win_->Session()->Position() - positionAtStart_);
        const double wall = span_.elapsed() / 1000.0;
        Decoder* d = win_->Player();
        // Every step in ms after the click: the click's way to Decoder::Open, the decoder's marks,
        // the paint event that drew the first picture.
        const QString steps = Steps(clickNs_, firstPaint_ / 1000.0);
        const QSize a = Area();
        QTextStream(stdout) << "click_to_paint_ms=" << QString::number(firstPaint_ / 1000.0, 'f', 1)
                            << " cpu_s=" << QString::number(cpu, 'f', 2) << " wall_s=" << QString::number(wall, 'f', 2)
                            << " rss_mb=" << QString::number(PeakRssMb(), 'f', 1)
                            << " cpu_played_s=" << QString::number(CpuSeconds() - cpuAtFirstPaint_, 'f', 2)
                            << " wall_played_s="
                            << QString::number(clock_.elapsed() / 1000.0 - firstPaint_ / 1e6, 'f', 2)
                            << " media_played_s=" << d->LastSecond() - secondAtFirstPaint_ << " area=" << a.width()
                            << "x" << a.height() << " second=" << win_->Session()->Position()
                            << " media_s=" << QString::number(media, 'f', 2) << " paints=" << paints_ - paintsAtStart_
                            << " rate=" << WRate::Rate(win_->PlayerArea()->Foot()->Rate()->Value())
                            << " window=" << win_->width() << "x" << win_->height()
                            << " fullscreen=" << (win_->isFullScreen() ? 1 : 0)
                            << " x_cpu_s=" << QString::number(x, 'f', 2) << " captions="
                            << (win_->Captions()->Tracks()->Shown().isEmpty() ? QStringLiteral("off")
                                                                              : win_->Captions()->Tracks()->Shown())
                            << " steps_ms=" << steps << "\n";
    }

    Win* win_ = nullptr;
    int stage_ = 0, ticks_ = 0;
    double cpuAtClick_ = 0, cpuAtStart_ = 0, xAtStart_ = 0;
    double cpuAtFirstPaint_ = -1;  // the playing without the item's start, for comparing rates
    int secondAtFirstPaint_ = 0;   // the decoder's position then
    int64_t ptsAtStart_ = 0;
    int positionAtStart_ = 0, paints_ = 0, paintsAtStart_ = 0, fits_ = 0, placed_ = 0;
    QElapsedTimer clock_;     // from the click
    QElapsedTimer arranged_;  // from the window's arrangement after the first picture
    QElapsedTimer span_;      // the measured span
    qint64 firstPaint_ = -1;  // microseconds after the click
    int64_t clickNs_ = 0;     // the steady clock at the click
    // The later items: the steady clock at the last click, its first paint (us after it, -1 before),
    // how many are done, and their figures.
    int64_t laterClickNs_ = 0;
    qint64 laterPaint_ = -1;
    bool laterStarted_ = false;  // the item clicked last has started
    int laterDone_ = 0;
    QStringList laterMs_, laterSteps_;
};
}  // namespace

int main(int argc, char** argv) {
    quint16 port = 0;
    QString ca;
    Driver driver;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--port") && i + 1 < argc) port = quint16(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--ca") && i + 1 < argc) ca = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--course") && i + 2 < argc) {
            driver.lid = QByteArray::fromHex(argv[++i]);
            driver.cid = QByteArray::fromHex(argv[++i]);
        } else if (!std::strcmp(argv[i], "--item") && i + 1 < argc) driver.item = QByteArray::fromHex(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) driver.seconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--rate") && i + 1 < argc) driver.rate = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--steady") && i + 1 < argc) driver.steady = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--timebase") && i + 1 < argc) {
            const QList<QByteArray> nd = QByteArray(argv[++i]).split('/');
            if (nd.size() == 2 && nd[1].toDouble() > 0) driver.timeBase = nd[0].toDouble() / nd[1].toDouble();
        } else if (!std::strcmp(argv[i], "--xserver") && i + 1 < argc) driver.xServer = QString::fromLatin1(argv[++i]);
        else if (!std::strcmp(argv[i], "--then") && i + 1 < argc) {
            for (const QByteArray& id : QByteArray(argv[++i]).split(','))
                if (!id.isEmpty()) driver.then << QByteArray::fromHex(id);
        } else if (!std::strcmp(argv[i], "--fullscreen")) driver.fullScreen = true;
        else if (!std::strcmp(argv[i], "--hide-side")) driver.hideSide = true;
        else if ((!std::strcmp(argv[i], "--size") || !std::strcmp(argv[i], "--area")) && i + 1 < argc) {
            const bool window = !std::strcmp(argv[i], "--size");
            const QList<QByteArray> wh = QByteArray(argv[++i]).split('x');
            if (wh.size() == 2) (window ? driver.size : driver.area) = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    if (!port || ca.isEmpty() || driver.item.isEmpty()) {
        QTextStream(stderr) << "usage: bench_window --port PORT --ca FILE --course LID CID --item ID --seconds S"
                               " [--rate R] [--size WxH]\n"
                               "       [--fullscreen] [--hide-side] [--area WxH] [--steady W] [--xserver PID]\n"
                               "       [--timebase N/D] [--then ID,ID,...]\n";
        return 2;
    }
    return RunApplication(1, argv, [&] {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromPath(ca));
        QSslConfiguration::setDefaultConfiguration(tls);
        driver.Start();
    });
}
