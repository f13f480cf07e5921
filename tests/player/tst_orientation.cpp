// Pictures are shown as the source says they are meant to be seen, on both surfaces, through the real
// decoder and graph: turned by the display matrix a phone writes, widened or narrowed by a sample
// aspect ratio other than 1:1, and drawn on the OpenGL surface whatever the pixel format (4:4:4 screen
// recordings, 10-bit). What the surface painted is read back and compared with ffmpeg's own turned
// picture of the same file; the surface's rectangle is compared with the shown aspect.
#include <QApplication>
#include <QOpenGLContext>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "media/Decoder.h"
#include "player/MVideo.h"
#include "player/MVideoC.h"
#include "player/MVideoG.h"
#include "support/PlaybackFixture.h"

namespace {
constexpr int kWidth = 320, kHeight = 240;

// Four quadrants of plain colours: red, green / blue, white.
const char* const kQuadrants =
    "color=c=black:s=320x240:r=10:d=2,"
    "drawbox=x=0:y=0:w=160:h=120:c=red:t=fill,drawbox=x=160:y=0:w=160:h=120:c=lime:t=fill,"
    "drawbox=x=0:y=120:w=160:h=120:c=blue:t=fill,drawbox=x=160:y=120:w=160:h=120:c=white:t=fill";

QString RunFfmpeg(const QStringList& args, QByteArray* out = nullptr) {
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), QStringList{"-loglevel", "error", "-y"} + args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return QString::fromLocal8Bit(p.readAllStandardError());
    if (out) *out = p.readAllStandardOutput();
    return QString();
}

// The four quadrant colours (top left, top right, bottom left, bottom right) of ffmpeg's first
// picture of `mp4`, turned as ffmpeg turns it by default.
QList<QColor> Reference(const QString& mp4, QString* error) {
    QByteArray rgb;
    *error = RunFfmpeg({"-i", mp4, "-frames:v", "1", "-vf", "format=rgb24,scale=2:2:flags=area", "-f", "rawvideo",
                        "-pix_fmt", "rgb24", "-"},
                       &rgb);
    QList<QColor> colours;
    if (rgb.size() != 12) {
        if (error->isEmpty()) *error = QStringLiteral("ffmpeg gave %1 bytes").arg(rgb.size());
        return colours;
    }
    for (int i = 0; i < 4; ++i) colours << QColor(uchar(rgb[3 * i]), uchar(rgb[3 * i + 1]), uchar(rgb[3 * i + 2]));
    return colours;
}

bool Near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) <= 48 && qAbs(a.green() - b.green()) <= 48 && qAbs(a.blue() - b.blue()) <= 48;
}
}  // namespace

class TestOrientation : public QObject {
    Q_OBJECT
    std::unique_ptr<PlaybackProfile> profile_;
    std::unique_ptr<MediaMaker> maker_;
    QTemporaryDir dir_;
    bool gl_ = false;

private slots:
    void initTestCase() {
        profile_ = std::make_unique<PlaybackProfile>();
        QVERIFY(profile_->ok());
        maker_ = std::make_unique<MediaMaker>();
        QOpenGLContext probe;
        gl_ = probe.create();
    }

    void shown_data() {
        QTest::addColumn<bool>("gpu");
        QTest::addColumn<int>("rotate");  // the container's "rotate" tag, as ffmpeg writes it
        QTest::addColumn<QString>("sar");
        QTest::addColumn<QString>("format");
        for (const bool gpu : {false, true}) {
            const char* surface = gpu ? "OpenGL" : "raster";
            for (const int rotate : {0, 90, 180, 270})
                for (const char* sar : {"1/1", "4/3"})
                    QTest::addRow("%s, rotate %d, sar %s", surface, rotate, sar)
                        << gpu << rotate << QString::fromLatin1(sar) << QStringLiteral("yuv420p");
            for (const char* format : {"yuv444p", "yuv420p10le", "yuv422p"})
                QTest::addRow("%s, %s", surface, format) << gpu << 0 << QStringLiteral("1/1") << format;
            QTest::addRow("%s, 4:4:4 turned and widened", surface) << gpu << 90 << QStringLiteral("3/2") << "yuv444p";
        }
    }

    void shown() {
        QFETCH(bool, gpu);
        QFETCH(int, rotate);
        QFETCH(QString, sar);
        QFETCH(QString, format);
        if (gpu && !gl_) QSKIP("no OpenGL context: the OpenGL surface needs an X server (DISPLAY, Xvfb)");

        // The picture, then the tag written by a copy (ffmpeg writes the matrix only when copying).
        const QString plain = dir_.filePath(QStringLiteral("plain.mp4"));
        QString error = RunFfmpeg({"-f", "lavfi", "-i", QString::fromLatin1(kQuadrants) + ",setsar=" + sar, "-c:v",
                                   "libx264", "-preset", "ultrafast", "-g", "5", "-pix_fmt", format, plain});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const Clip clip = maker_->Make(QStringLiteral("clip"), {"-i", plain, "-c", "copy", "-metadata:s:v:0",
                                                                "rotate=" + QString::number(rotate)});
        QVERIFY2(!clip.file.isEmpty(), qPrintable(maker_->Error()));
        const QString packed = dir_.filePath(QStringLiteral("as-packed.mp4"));
        {
            QFile f(packed);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(clip.payload);
        }
        const QList<QColor> expected = Reference(packed, &error);
        QVERIFY2(expected.size() == 4, qPrintable(error));

        profile_->settings().vgpu = gpu;
        profile_->settings().pcont = false;
        QWidget area;
        area.resize(400, 300);
        area.setStyleSheet(QStringLiteral("background: #808080"));
        std::unique_ptr<MVideo> surface;
        if (gpu) surface = std::make_unique<MVideoG>(&area);
        else surface = std::make_unique<MVideoC>(&area);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));

        Decoder decoder;
        decoder.SetCourse(QDir(maker_->Storage()), QString());
        decoder.SetVideoSize(area.size());
        QSize shown;
        int paints = 0;
        connect(&decoder, &Decoder::Started, &area, [&](quint64, int w, int h) {
            shown = QSize(w, h);
            const QRect fit = MVideo::Fit(area.size(), shown);
            surface->SetGeometry(fit.topLeft(), fit.size());
            surface->Show(w, h);
        });
        connect(&decoder, &Decoder::Paint, &area, [&](AVFrame* frame, quint64) {
            surface->SetFrame(frame);
            ++paints;
        });
        decoder.Open(clip.Request());
        QVERIFY2(QTest::qWaitFor([&] { return paints >= 3; }, Ms(10000)), "no pictures painted");
        decoder.SetPlaying(Decoder::PlayMode::Pause);
        QTest::qWait(100);

        // The shown aspect: the stored one widened by the sample aspect ratio, then turned.
        const QStringList ratio = sar.split(QLatin1Char('/'));
        double aspect = double(kWidth) * ratio[0].toDouble() / ratio[1].toDouble() / kHeight;
        if (rotate % 180 != 0) aspect = 1 / aspect;
        QVERIFY2(
            shown.height() > 0 && qAbs(double(shown.width()) / shown.height() / aspect - 1) < 0.01,
            qPrintable(
                QStringLiteral("shown %1x%2, aspect %3 expected").arg(shown.width()).arg(shown.height()).arg(aspect)));
        const QRect fit = MVideo::Fit(area.size(), shown);
        QCOMPARE(surface->Widget()->geometry(), fit);

        const QImage painted =
            gpu ? static_cast<MVideoG*>(surface.get())->grabFramebuffer() : surface->Widget()->grab().toImage();
        QCOMPARE(painted.size(), fit.size());
        const QPoint probes[] = {{painted.width() / 4, painted.height() / 4},
                                 {painted.width() * 3 / 4, painted.height() / 4},
                                 {painted.width() / 4, painted.height() * 3 / 4},
                                 {painted.width() * 3 / 4, painted.height() * 3 / 4}};
        for (int i = 0; i < 4; ++i) {
            const QColor got = painted.pixelColor(probes[i]);
            QVERIFY2(Near(got, expected[i]), qPrintable(QStringLiteral("quadrant %1: painted %2, ffmpeg shows %3")
                                                            .arg(i)
                                                            .arg(got.name(), expected[i].name())));
        }
        decoder.Stop(true);
        QTest::qWait(20);  // queued pictures of the item reach the surface and are freed
    }
};

int main(int argc, char** argv) {
    // The offscreen platform has no OpenGL; under an X server the real one is used.
    if (qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestOrientation test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_orientation.moc"
