// The real program driven for a measurement: the main window of `veldmark` (the same start-up and
// window through RunApplication), reaching the local content server like the demo launcher, opens a
// course, clicks an item's row with a real mouse event and lets it play. Prints what the playing
// cost, read from /proc/self as an outside tool would:
//   "click_to_paint_ms=.. cpu_s=.. wall_s=.. rss_mb=.. cpu_played_s=.. wall_played_s=.. media_played_s=..
//    area=WxH second=..
//    steps_ms=open:..,file:..,...,paint:.."
// cpu_s and wall_s cover the playing only (from the click to SECONDS later); cpu_played_s and
// wall_played_s the same without the item's start (from the first painted picture on), media_played_s
// the seconds of the lecture the decoder went through meanwhile (whole seconds; fewer than rate ×
// wall_played_s when the machine cannot keep up); rss_mb is the process's peak. The steps are the ms after the click at which Decoder::Open ran, the decoder's marks
// on the way to the first picture (media/Decoder.h) were reached and the first picture was painted.
//   bench_window --port PORT --ca FILE --course LID CID --item ID --seconds S [--rate R] [--size WxH]
#include "app/Application.h"
#include "app/Win.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WSide.h"
#include "media/Decoder.h"
#include "player/MVideo.h"
#include "player/WMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextStream>
#include <QTimer>
#include <chrono>
#include <cstring>
#include <unistd.h>

namespace {
// User and system CPU seconds of this process, from /proc/self/stat (fields 14 and 15).
double CpuSeconds() {
    QFile f(QStringLiteral("/proc/self/stat"));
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
    double seconds = 30, rate = 1.0;
    QSize size;

    void Start() {
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, &Driver::Step);
        timer->start(50);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && firstPaint < 0 && win && win->PlayerArea()->Surface() &&
            win->PlayerArea()->Surface()->Frame()) {
            firstPaint = clock.nsecsElapsed() / 1000;
            cpuAtFirstPaint = CpuSeconds();
            secondAtFirstPaint = win->Player()->LastSecond();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Win* FindWindow() const {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<Win*>(w)) return found;
        return nullptr;
    }

    WContent* FindRow() const {
        for (int n = 0; n < 500; ++n) {
            WContent* row = win->SidePanel()->CoursePage()->Row(n);
            if (row && row->Id() == item) return row;
        }
        return nullptr;
    }

    void Fail(const QString& why) {
        QTextStream(stdout) << "error " << why << "\n";
        QApplication::exit(3);
    }

    void Step() {
        if (!win && !(win = FindWindow())) return;
        ++ticks;
        if (ticks > 1200) return Fail(QStringLiteral("stage %1 did not finish").arg(stage));
        switch (stage) {
        case 0:  // the window is up: its size, then the course
            // The player area makes its panels once the window is on screen.
            if (!win->isVisible() || !win->PlayerArea()->LoadPanel() || ticks < 20) return;
            if (size.isValid()) win->resize(size);
            win->OpenCourse(lid, cid);
            break;
        case 1: {  // the course page is built and the surface made: a click on the row
            if (!win->CourseOpen() || !win->SidePanel()->isEnabled() || !win->PlayerArea()->Surface()) return;
            if (ticks < 20) return;  // a second for the course pictures to settle
            WContent* row = FindRow();
            if (!row) return Fail(QStringLiteral("no row for the item"));
            win->Player()->SetRate(rate);
            win->PlayerArea()->Surface()->Widget()->installEventFilter(this);
            const QPoint at = row->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, at, row->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, at, row->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            cpuAtClick = CpuSeconds();
            clock.start();
            clickNs = std::chrono::duration_cast<std::chrono::nanoseconds>(
                          std::chrono::steady_clock::now().time_since_epoch()).count();
            QApplication::sendEvent(row, &press);
            QApplication::sendEvent(row, &release);
            break;
        }
        case 2: {  // playing
            if (clock.elapsed() < seconds * 1000) return;
            const double cpu = CpuSeconds() - cpuAtClick;
            const double wall = clock.elapsed() / 1000.0;
            Decoder* d = win->Player();
            // Every step in ms after the click: the click's way to Decoder::Open, the decoder's marks,
            // the paint event that drew the first picture.
            static const char* const names[Decoder::kStepCount] = {"file", "probe", "vcodec", "device", "graphs",
                                                                   "audio", "decoded", "queued", "presented"};
            const double open = (d->OpenedAt() - clickNs) / 1e6;
            QString steps = QStringLiteral("open:") + QString::number(open, 'f', 1);
            for (int s = 0; s < Decoder::kStepCount; ++s) {
                const int64_t us = d->StepMicros(Decoder::Step(s));
                steps += QStringLiteral(",%1:%2").arg(QLatin1String(names[s])).arg(us < 0 ? -1.0 : open + us / 1000.0, 0, 'f', 1);
            }
            steps += QStringLiteral(",paint:") + QString::number(firstPaint / 1000.0, 'f', 1);
            const QSize area = win->PlayerArea()->Surface()->Widget()->size();
            QTextStream(stdout) << "click_to_paint_ms=" << QString::number(firstPaint / 1000.0, 'f', 1)
                                << " cpu_s=" << QString::number(cpu, 'f', 2) << " wall_s=" << QString::number(wall, 'f', 2)
                                << " rss_mb=" << QString::number(PeakRssMb(), 'f', 1)
                                << " cpu_played_s=" << QString::number(cpu - (cpuAtFirstPaint - cpuAtClick), 'f', 2)
                                << " wall_played_s=" << QString::number(wall - firstPaint / 1e6, 'f', 2)
                                << " media_played_s=" << d->LastSecond() - secondAtFirstPaint << " area=" << area.width() << "x"
                                << area.height() << " second=" << win->Position() << " steps_ms=" << steps << "\n";
            win->close();
            break;
        }
        default:
            return;
        }
        ++stage;
        ticks = 0;
    }

    Win* win = nullptr;
    int stage = 0, ticks = 0;
    double cpuAtClick = 0;
    double cpuAtFirstPaint = -1;  // the playing without the item's start, for comparing rates
    int secondAtFirstPaint = 0;   // the decoder's position then
    QElapsedTimer clock;
    qint64 firstPaint = -1;  // microseconds after the click
    int64_t clickNs = 0;     // the steady clock at the click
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
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
            const QList<QByteArray> wh = QByteArray(argv[++i]).split('x');
            if (wh.size() == 2) driver.size = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    if (!port || ca.isEmpty() || driver.item.isEmpty()) {
        QTextStream(stderr) << "usage: bench_window --port PORT --ca FILE --course LID CID --item ID --seconds S"
                               " [--rate R] [--size WxH]\n";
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
