// Plays one packed item through the real pipeline into a raster surface of a given size and prints
// what it cost: "first_paint_ms=.. cpu_s=.. wall_s=.. rss_mb=.. pictures=.. seconds=..".
//   bench_playback FILE.vexa SECONDS RATE WIDTH HEIGHT
// FILE is a packed item in its storage folder (named after the item). The process's CPU time
// covers every thread: decoder, presentation, fetch and the GUI thread that paints.
#include "support/TestProfile.h"
#include "core/Settings.h"
#include "media/Decoder.h"
#include "player/MVideoC.h"
#include "model/VexaHeader.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <sys/resource.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QTextStream out(stdout);
    if (args.size() != 6) {
        out << "usage: bench_playback FILE.vexa SECONDS RATE WIDTH HEIGHT\n";
        return 2;
    }
    const QFileInfo file(args[1]);
    const double seconds = args[2].toDouble();
    const double rate = args[3].toDouble();
    const QSize area(args[4].toInt(), args[5].toInt());

    TestProfile profile;  // a throw-away database, so the settings record has defaults
    OpenDatabase();
    Settings settings;
    settings.Load();

    MediaRequest request;
    request.id = QByteArray::fromHex(file.completeBaseName().left(24).toLatin1());
    request.size[0] = file.size() - VexaHeader::Length(3);
    request.cdn[0] = 1;

    QWidget window;
    window.resize(area);
    MVideoC surface(&window);
    surface.SetGeometry(QPoint(0, 0), area);
    surface.Show(area.width(), area.height());
    window.show();

    Decoder decoder;
    int pictures = 0, lastSecond = -1;
    qint64 firstPaint = -1;
    QElapsedTimer clock;
    QObject::connect(&decoder, &Decoder::Paint, &surface, [&](AVFrame* frame) {
        if (firstPaint < 0) firstPaint = clock.elapsed();
        ++pictures;
        surface.SetFrame(frame);
    });
    QObject::connect(&decoder, &Decoder::Playing, &app, [&](int s, bool) {
        if (s >= 0) lastSecond = s;
        if (s == -2) app.quit();
    });
    QObject::connect(&decoder, &Decoder::Error, &app, [&](int kind, int code, const QString&) {
        out << "error " << kind << " " << code << "\n";
        app.exit(1);
    });
    decoder.SetCourse(file.absoluteDir(), QString());
    decoder.SetVideoSize(area);
    decoder.SetRate(rate);

    rusage before{};
    getrusage(RUSAGE_SELF, &before);
    clock.start();
    decoder.Open(nullptr, request);
    QTimer::singleShot(int(seconds * 1000), &app, &QApplication::quit);
    const int rc = app.exec();
    const double wall = clock.elapsed() / 1000.0;
    decoder.Stop(true);

    rusage after{};
    getrusage(RUSAGE_SELF, &after);
    auto cpu = [](const rusage& r) {
        return r.ru_utime.tv_sec + r.ru_stime.tv_sec + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
    };
    out << "first_paint_ms=" << firstPaint << " cpu_s=" << QString::number(cpu(after) - cpu(before), 'f', 2)
        << " wall_s=" << QString::number(wall, 'f', 2) << " rss_mb=" << QString::number(after.ru_maxrss / 1024.0, 'f', 1)
        << " pictures=" << pictures << " seconds=" << lastSecond << "\n";
    return rc;
}
