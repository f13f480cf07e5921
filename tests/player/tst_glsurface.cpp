// The OpenGL surface on a real X server (Xvfb with Mesa): planes with padded rows upload without
// skew and the shader's conversion gives the expected colours.
#include <QApplication>
#include <QOpenGLContext>
#include <QtTest>

#include "player/MVideoG.h"

extern "C" {
#include <libavutil/frame.h>
}

namespace {
// A 4:2:0 frame, left half luma `left`, right half `right`, chroma neutral except V = `v` on the right.
AVFrame* PaddedYuvFrame(int width, int height, int left, int right, int v) {
    // The format and both sizes must be set before av_frame_get_buffer(), which works out the
    // plane layout from them.
    AVFrame* f = av_frame_alloc();
    f->format = AV_PIX_FMT_YUV420P;
    f->width = width;
    f->height = height;
    // An alignment of 256 rounds each row up to a multiple of 256 bytes, so a 64-byte luma row and
    // a 32-byte chroma row both end in padding.
    av_frame_get_buffer(f, 256);
    // The whole buffer is filled, padding included. The loops below overwrite only the visible
    // samples, so a reader that takes padding for picture meets 255 and shows wrong colours.
    for (int i = 0; i < 3; ++i) memset(f->data[i], 255, f->linesize[i] * (i == 0 ? height : height / 2));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) f->data[0][y * f->linesize[0] + x] = uint8_t(x < width / 2 ? left : right);
    for (int y = 0; y < height / 2; ++y)
        for (int x = 0; x < width / 2; ++x) {
            f->data[1][y * f->linesize[1] + x] = 128;
            f->data[2][y * f->linesize[2] + x] = uint8_t(x < width / 4 ? 128 : v);
        }
    return f;
}

int Channel(double y, double u, double v, int which) {
    // For 200, 128, 128 the red channel is 1.2 * (200 - 17.85) + 1.6 * 0.5 = 219.38, which rounds
    // to 219. The right half's 80, 128, 220 gives red 223, green 0 and blue 76.
    const double Y = y / 255.0 - 0.07, U = u / 255.0 - 0.5, V = v / 255.0 - 0.5;
    const double c[3] = {1.2 * Y + 1.6 * V, 1.2 * Y - 0.40 * U - 0.80 * V, 1.2 * Y + 2.00 * U};
    return qBound(0, int(c[which] * 255.0 + 0.5), 255);
}
}  // namespace

class TestGlSurface : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QOpenGLContext probe;
        // QSKIP here skips every test of the class, the plain string comparison included.
        if (!probe.create())
            QSKIP("no OpenGL context on this platform: the OpenGL surface needs an X server (DISPLAY, Xvfb)");
    }

    void shaderSources() {
        QCOMPARE(QByteArray(MVideoG::VertexShader()),
                 QByteArray("attribute vec4 vIn;attribute vec2 tIn;varying vec2 tOut;void main(void) {gl_Position = "
                            "vIn;tOut = tIn;}"));
        const QString fragment = MVideoG::FragmentShader(QString());
        QVERIFY(fragment.startsWith(QStringLiteral("varying vec2 tOut;uniform sampler2D tY;")));
        // GLSL fills a mat3 column by column, so the three groups are the Y, U and V weights. Read
        // across, they are the rows that Channel() uses.
        QVERIFY(fragment.contains(QStringLiteral(
            "rgb = mat3(1.2,\t\t\t1.2,\t\t\t1.2,0,\t\t\t\t-0.40,\t\t2.00,1.6,\t\t\t-0.80,\t\t0) * yuv;")));
        QVERIFY(MVideoG::FragmentShader(QStringLiteral("precision highp float;"))
                    .startsWith(QStringLiteral("precision highp float;varying")));
    }

    void paddedPlanesConvert() {
        MVideoG surface;
        surface.resize(64, 32);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        AVFrame* frame = PaddedYuvFrame(64, 32, 200, 80, 220);
        // Without padding the colour checks would pass even if the row stride were ignored.
        QVERIFY(frame->linesize[0] > 64 && frame->linesize[1] > 32);
        surface.SetFrame(frame);
        const QImage shot = surface.grabFramebuffer();
        // One framebuffer pixel stands for one frame pixel, so the probe coordinates need no
        // scaling.
        QCOMPARE(shot.size(), QSize(64, 32));
        struct Probe {
            int x, y;
            double Y, U, V;
        };
        // Skew grows from row to row, so each half is probed near the top and near the bottom,
        // well away from the edge at x = 32.
        const Probe probes[] = {
            {8, 4, 200, 128, 128}, {8, 28, 200, 128, 128}, {56, 4, 80, 128, 220}, {56, 28, 80, 128, 220}};
        for (const Probe& p : probes) {
            const QColor got = shot.pixelColor(p.x, p.y);
            const int expected[3] = {Channel(p.Y, p.U, p.V, 0), Channel(p.Y, p.U, p.V, 1), Channel(p.Y, p.U, p.V, 2)};
            const int have[3] = {got.red(), got.green(), got.blue()};
            for (int c = 0; c < 3; ++c)
                QVERIFY2(qAbs(have[c] - expected[c]) <= 6,
                         qPrintable(QStringLiteral("(%1,%2) channel %3: %4, expected %5")
                                        .arg(p.x)
                                        .arg(p.y)
                                        .arg(c)
                                        .arg(have[c])
                                        .arg(expected[c])));
        }
    }

    void emptySurfaceIsBlack() {
        MVideoG surface;
        surface.resize(32, 32);
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
        const QImage shot = surface.grabFramebuffer();
        // The mask drops the alpha byte, so only the colour has to be black.
        QCOMPARE(QColor(shot.pixel(16, 16)).rgb() & 0xFFFFFF, 0u);
    }
};

int main(int argc, char** argv) {
    // The offscreen platform has no OpenGL; under an X server the real one is used.
    if (qEnvironmentVariableIsSet("DISPLAY")) qputenv("QT_QPA_PLATFORM", "xcb");
    // QApplication loads the platform plugin in its constructor, so the variable has to be set
    // before this line.
    QApplication app(argc, argv);
    TestGlSurface test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_glsurface.moc"
