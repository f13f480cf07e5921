// Captions over the picture: the layout of a cue (size, wrapping, the floor, the cue's own place,
// styled stretches) and the caption as painted over each surface, above the foot bar while it shows.
#include <QDir>
#include <QJsonDocument>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <memory>

#include "core/Settings.h"
#include "media/AvPtr.h"
#include "model/CourseItem.h"
#include "player/CaptionRenderer.h"
#include "player/MCaption.h"
#include "player/MVideo.h"
#include "player/MVideoG.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "support/ShellTestMain.h"

namespace {
const QRect kPicture(0, 0, 1280, 720);

CaptionCue Cue(const QString& text) {
    CaptionCue cue;
    cue.start = 1000;
    cue.stop = 2000;
    cue.text = text;
    return cue;
}

// Pixels of the drawn caption: the light text and the dark box around it.
struct Ink {
    int light = 0, dark = 0;
};
Ink Count(const QImage& image, const QRect& within) {
    Ink ink;
    const QRect r = within.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.alpha() < 100) continue;
            if (c.lightness() > 200) ++ink.light;
            else if (c.lightness() < 60) ++ink.dark;
        }
    return ink;
}

AVFrame* GreyFrame(int width, int height, bool planar) {
    AVFrame* frame = av_frame_alloc();
    frame->width = width;
    frame->height = height;
    frame->format = planar ? AV_PIX_FMT_YUV420P : AV_PIX_FMT_RGB32;
    av_frame_get_buffer(frame, 0);
    if (planar) {
        memset(frame->data[0], 128, size_t(frame->linesize[0]) * height);
        memset(frame->data[1], 128, size_t(frame->linesize[1]) * ((height + 1) / 2));
        memset(frame->data[2], 128, size_t(frame->linesize[2]) * ((height + 1) / 2));
    } else {
        memset(frame->data[0], 128, size_t(frame->linesize[0]) * height);
    }
    return frame;
}
}  // namespace

class TestCaptions : public QObject {
    Q_OBJECT
private slots:
    // Where a cue goes and how large it is, for the cases that decide it.
    void layout_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("floor");
        QTest::addColumn<int>("line");  // CuePlace::kAuto or a percentage
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("wrapped");
        const int a = CuePlace::kAuto;
        const QString longText = QStringLiteral(
            "A sentence long enough that it cannot fit on one line across the "
            "picture, so it wraps within four fifths of its width");
        const QString longFarsi = QStringLiteral(
            "این جمله آن‌قدر بلند است که در یک خط جا نمی‌شود "
            "و باید در چند خط شکسته شود تا خوانده شود");
        QTest::newRow("short, medium, above the picture's foot") << "Hello there" << 2 << 720 << a << a << false;
        QTest::newRow("short, above the foot bar") << "Hello there" << 2 << 600 << a << a << false;
        QTest::newRow("long, wrapped") << longText << 2 << 720 << a << a << true;
        QTest::newRow("long Farsi, wrapped") << longFarsi << 3 << 720 << a << a << true;
        QTest::newRow("two lines of the file") << "First line\nSecond line" << 1 << 720 << a << a << true;
        QTest::newRow("at 10 % down the picture") << "Up here" << 2 << 720 << 10 << a << false;
        QTest::newRow("line asked below the floor stays above it") << "Down" << 2 << 500 << 95 << a << false;
        QTest::newRow("position at the very end stays inside") << "Right side" << 2 << 720 << a << 100 << false;
    }
    void layout() {
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(int, floor);
        QFETCH(int, line);
        QFETCH(int, position);
        QFETCH(bool, wrapped);
        CaptionCue cue = Cue(text);
        if (line != CuePlace::kAuto) {
            cue.place.line = qint16(line);
            cue.place.linePercent = true;
        }
        cue.place.position = qint16(position);
        const CaptionRenderer::Drawn drawn = CaptionRenderer::Render(cue, kPicture, floor, size, 1.0);
        QVERIFY(!drawn.image.isNull());
        const QRect at = drawn.place;
        QVERIFY2(kPicture.contains(at),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(at.width()).arg(at.height())));
        QVERIFY2(at.width() <= kPicture.width() * CaptionRenderer::kWidthShare + 2, "wider than four fifths");
        QVERIFY2(at.bottom() < floor, "below the floor");
        const int lineHeight = CaptionRenderer::PixelSize(kPicture.height(), size);
        QCOMPARE(at.height() > 2 * lineHeight, wrapped);
        if (line == CuePlace::kAuto && position == CuePlace::kAuto) {
            QVERIFY2(qAbs(at.center().x() - kPicture.center().x()) <= 2, "not centred");
            QVERIFY2(floor - at.bottom() < 60, "not near the floor");
        }
        if (line == 10) QVERIFY(qAbs(at.top() - 72) <= 1);
        const Ink ink = Count(drawn.image, drawn.image.rect());
        QVERIFY2(ink.light > 50 && ink.dark > ink.light, "light text on a dark box");
    }

    void sizesGrow() {
        int previous = 0;
        for (int size : {CaptionRenderer::kSmall, CaptionRenderer::kMedium, CaptionRenderer::kLarge}) {
            const QRect at = CaptionRenderer::Render(Cue(QStringLiteral("Size")), kPicture, 720, size, 1.0).place;
            QVERIFY(at.height() > previous);
            previous = at.height();
        }
        // A small window keeps a legible size.
        QVERIFY(CaptionRenderer::PixelSize(120, CaptionRenderer::kSmall) >= 12);
    }

    // Bold stretches are drawn bold (wider than the same text plain); nothing, or a picture too small,
    // draws nothing.
    void stylesAndNothing() {
        CaptionCue plain = Cue(QStringLiteral("Emphasis matters here"));
        CaptionCue bold = plain;
        bold.spans.append({0, 8, CueSpan::Bold});
        bold.spans.append({500, 3, CueSpan::Italic});  // out of range: ignored, not a crash
        const int plainWidth = CaptionRenderer::Render(plain, kPicture, 720, 2, 1.0).place.width();
        const int boldWidth = CaptionRenderer::Render(bold, kPicture, 720, 2, 1.0).place.width();
        QVERIFY2(boldWidth > plainWidth, qPrintable(QStringLiteral("%1 %2").arg(plainWidth).arg(boldWidth)));
        QVERIFY(CaptionRenderer::Render(Cue(QStringLiteral("  \n ")), kPicture, 720, 2, 1.0).image.isNull());
        QVERIFY(CaptionRenderer::Render(plain, QRect(0, 0, 20, 20), 20, 2, 1.0).image.isNull());
    }

    // Over each surface in the real player area: painted over the picture, standing above the foot
    // bar's controls while they show and lower once they hide; a new item clears it.
    void overSurface_data() {
        QTest::addColumn<bool>("gpu");
        QTest::newRow("raster") << false;
        QTest::newRow("OpenGL") << true;
    }
    void overSurface() {
        QFETCH(bool, gpu);
        if (gpu && (qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::platformName() != QLatin1String("xcb")))
            QSKIP("the OpenGL surface needs an X server (DISPLAY, Xvfb)");
        Settings& settings = Settings::Shared();
        settings.vgpu = gpu;
        Settings::SetGpuAvailable(gpu);
        QTemporaryDir pictures;
        WMain area;
        area.resize(900, 506);
        area.CreateChildren();
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        area.PrepareCourse(QDir(pictures.path()));
        QCOMPARE(dynamic_cast<MVideoG*>(area.Surface()) != nullptr, gpu);
        const CourseItem item = CourseItem::Read(
            QJsonDocument::fromJson(
                R"({"type":"vid","_id":"5f1e0c2a9b3d4e6f7a8b9c0d","name":"L","stat":1,"time":60000,"cdn":[1]})")
                .object());
        area.OnLoading(0.0, QString());  // as an open does: the start screen goes
        area.OnStarted(item, 1280, 720);
        area.OnPaint(GreyFrame(gpu ? 1280 : 900, gpu ? 720 : 506, gpu));
        area.SetCaption(Cue(QStringLiteral("Light on dark")));
        MCaption* caption = area.Captions();
        QTRY_VERIFY(caption->Showing());
        // The OpenGL surface draws it into its own frame; over the raster one it is a widget of its own.
        QCOMPARE(caption->isHidden(), gpu);
        const QRect withBars = caption->geometry();
        const int controls = area.Foot()->y() + area.Foot()->ContentTop();
        QVERIFY2(withBars.bottom() < controls, "under the foot bar's controls");
        QVERIFY(area.Surface()->Widget()->geometry().contains(withBars));

        QImage shot;
        QTRY_VERIFY_WITH_TIMEOUT((shot = area.grab().toImage(), Count(shot, withBars).light > 50), 3000);
        const Ink ink = Count(shot, withBars);
        QVERIFY2(ink.dark > ink.light, "no dark box under the text");
        // Beside the caption the picture is its own grey.
        const QColor beside = shot.pixelColor(withBars.left() - 20, withBars.center().y());
        QVERIFY2(qAbs(beside.lightness() - 128) < 30, qPrintable(beside.name()));

        for (int i = 0; i < 3; ++i) area.Wake(false);  // the bars hide after three idle ticks
        QVERIFY(area.Foot()->isHidden());
        QVERIFY2(caption->geometry().bottom() > withBars.bottom(), "did not come down when the bars hid");

        area.OnStarted(item, 1280, 720);
        QVERIFY(!caption->Showing());
        settings.vgpu = false;
        Settings::SetGpuAvailable(true);
    }
};

VX_SHELL_TEST_MAIN(TestCaptions)
#include "tst_captions.moc"
