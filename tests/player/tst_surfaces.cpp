// The video surfaces and the picture panel on the offscreen platform: geometry, frame ownership,
// padded rows, 4:2:0 planes turned into RGB, the blurred backdrop.
#include <QTemporaryDir>
#include <QtTest>

#include "player/MImage.h"
#include "player/MVideoC.h"

extern "C" {
#include <libavutil/buffer.h>
#include <libavutil/frame.h>
}

namespace {
// An rgb32 frame whose rows are padded to `align` bytes; the padding holds bright garbage so that a
// painter reading rows at 4 × width would show it.
AVFrame* PaddedRgbFrame(int width, int height, int align) {
    AVFrame* f = av_frame_alloc();
    f->format = AV_PIX_FMT_RGB32;
    f->width = width;
    f->height = height;
    av_frame_get_buffer(f, align);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(f->data[0] + y * f->linesize[0]);
        for (int x = 0; x < width; ++x) row[x] = qRgb(x * 5, y * 12, 128);
        for (int x = width; x < f->linesize[0] / 4; ++x) row[x] = qRgb(255, 0, 255);
    }
    return f;
}
}  // namespace

class TestSurfaces : public QObject {
    Q_OBJECT
private slots:
    void geometry_data() {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<QSize>("video");
        QTest::addColumn<QRect>("expected");
        QTest::newRow("1080p in 1000x800") << QSize(1000, 800) << QSize(1920, 1080) << QRect(0, 118, 1000, 563);
        QTest::newRow("portrait in 1000x800") << QSize(1000, 800) << QSize(720, 1280) << QRect(275, 0, 450, 800);
        QTest::newRow("exact fit") << QSize(1280, 720) << QSize(1280, 720) << QRect(0, 0, 1280, 720);
        QTest::newRow("506.25 rounds to the full height")
            << QSize(900, 506) << QSize(1280, 720) << QRect(0, 0, 900, 506);
        QTest::newRow("4:3 in a wide area") << QSize(1000, 500) << QSize(640, 480) << QRect(166, 0, 667, 500);
    }
    void geometry() {
        QFETCH(QSize, area);
        QFETCH(QSize, video);
        QFETCH(QRect, expected);
        QCOMPARE(MVideo::Fit(area, video), expected);
    }

    // A frame with rows longer than 4 × width paints row by row, without skew.
    void paddedRowsPaintWithoutSkew() {
        MVideoC surface;
        surface.Show(50, 20);
        surface.SetGeometry(QPoint(0, 0), QSize(50, 20));
        AVFrame* frame = PaddedRgbFrame(50, 20, 256);
        QVERIFY(frame->linesize[0] > 4 * 50);
        surface.SetFrame(frame);
        const QImage shot = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), QSize(50, 20));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 50; ++x) QCOMPARE(QColor(shot.pixel(x, y)), QColor(qRgb(x * 5, y * 12, 128)));
    }

    // The surface owns one frame: a new one frees the old, Show drops it, and a frame in a layout it
    // does not draw (neither rgb32 nor 4:2:0 planes) is never read as if it were.
    void ownsOneFrame() {
        MVideoC surface;
        surface.SetGeometry(QPoint(0, 0), QSize(40, 30));
        AVFrame* first = PaddedRgbFrame(40, 30, 64);
        AVFrame* watcher = av_frame_alloc();
        av_frame_ref(watcher, first);
        QCOMPARE(av_buffer_get_ref_count(watcher->buf[0]), 2);
        surface.SetFrame(first);
        QCOMPARE(surface.Frame(), first);
        surface.SetFrame(PaddedRgbFrame(40, 30, 64));
        QCOMPARE(av_buffer_get_ref_count(watcher->buf[0]), 1);  // the replaced frame was freed
        av_frame_free(&watcher);

        surface.Show(0, 0);
        QVERIFY(surface.isHidden());
        QVERIFY(surface.Frame() != nullptr);  // hiding keeps it; showing the next item drops it
        surface.Show(1280, 720);
        QVERIFY(!surface.isHidden());
        QVERIFY(surface.Frame() == nullptr);
        QCOMPARE(surface.FrameSize(), QSize(1280, 720));

        AVFrame* other = av_frame_alloc();
        other->format = AV_PIX_FMT_NV12;
        other->width = 40;
        other->height = 30;
        av_frame_get_buffer(other, 0);
        memset(other->data[0], 255, other->linesize[0] * 30);
        memset(other->data[1], 255, other->linesize[1] * 15);
        surface.SetFrame(other);
        const QImage shot = surface.grab().toImage();
        QCOMPARE(QColor(shot.pixel(20, 15)), QColor(Qt::black));
    }

    // 4:2:0 planes from the graph are painted as RGB by the frame's own matrix and range, every
    // column of them: at a width that is not a multiple of 8 the vector converter once left the
    // last pixels of each row unwritten. A new frame is converted anew; the same one is not.
    void planesPaintAsRgb_data() {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("space");
        QTest::addColumn<int>("width");
        QTest::addColumn<QColor>("expected");
        // Y 120, U 100, V 160 by the textbook formulas of each matrix and range.
        QTest::newRow("limited BT.601, width 90") << int(AV_PIX_FMT_YUV420P) << int(AVCOL_RANGE_MPEG)
                                                  << int(AVCOL_SPC_SMPTE170M) << 90 << QColor(172, 106, 65);
        QTest::newRow("unknown matrix as BT.601, width 900")
            << int(AV_PIX_FMT_YUV420P) << int(AVCOL_RANGE_UNSPECIFIED) << int(AVCOL_SPC_UNSPECIFIED) << 900
            << QColor(172, 106, 65);
        QTest::newRow("limited BT.709, width 46")
            << int(AV_PIX_FMT_YUV420P) << int(AVCOL_RANGE_MPEG) << int(AVCOL_SPC_BT709) << 46 << QColor(178, 110, 62);
        QTest::newRow("full range by layout, width 64") << int(AV_PIX_FMT_YUVJ420P) << int(AVCOL_RANGE_UNSPECIFIED)
                                                        << int(AVCOL_SPC_UNSPECIFIED) << 64 << QColor(165, 107, 70);
        QTest::newRow("full range by flag, width 74")
            << int(AV_PIX_FMT_YUV420P) << int(AVCOL_RANGE_JPEG) << int(AVCOL_SPC_BT470BG) << 74 << QColor(165, 107, 70);
    }
    void planesPaintAsRgb() {
        QFETCH(int, layout);
        QFETCH(int, range);
        QFETCH(int, space);
        QFETCH(int, width);
        QFETCH(QColor, expected);
        const int height = 20;
        const auto planes = [&](uint8_t y, uint8_t u, uint8_t v) {
            AVFrame* f = av_frame_alloc();
            f->format = layout;
            f->width = width;
            f->height = height;
            f->color_range = static_cast<AVColorRange>(range);
            f->colorspace = static_cast<AVColorSpace>(space);
            av_frame_get_buffer(f, 0);
            memset(f->data[0], y, size_t(f->linesize[0]) * height);
            memset(f->data[1], u, size_t(f->linesize[1]) * height / 2);
            memset(f->data[2], v, size_t(f->linesize[2]) * height / 2);
            return f;
        };
        const auto near = [](QRgb got, const QColor& want) {
            return qAbs(qRed(got) - want.red()) <= 3 && qAbs(qGreen(got) - want.green()) <= 3 &&
                   qAbs(qBlue(got) - want.blue()) <= 3;
        };
        MVideoC surface;
        surface.Show(width, height);
        surface.SetGeometry(QPoint(0, 0), QSize(width, height));
        surface.SetFrame(planes(120, 100, 160));
        QImage shot = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shot.size(), QSize(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                QVERIFY2(near(shot.pixel(x, y), expected),
                         qPrintable(QStringLiteral("(%1,%2) is %3, %4 expected")
                                        .arg(x)
                                        .arg(y)
                                        .arg(QColor(shot.pixel(x, y)).name(), expected.name())));

        // Black (Y at the range's floor) replaces it everywhere once a new frame comes.
        const bool full = layout == AV_PIX_FMT_YUVJ420P || range == AVCOL_RANGE_JPEG;
        surface.SetFrame(planes(full ? 0 : 16, 128, 128));
        shot = surface.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(near(shot.pixel(0, 0), Qt::black));
        QVERIFY(near(shot.pixel(width - 1, height - 1), Qt::black));
    }

    void pictureRects_data() {
        QTest::addColumn<QSize>("panel");
        QTest::addColumn<QRect>("backdrop");
        QTest::addColumn<QRect>("picture");
        QTest::newRow("900x600") << QSize(900, 600) << QRect(-15, -150, 915, 930) << QRect(250, 100, 400, 400);
        QTest::newRow("300x200") << QSize(300, 200) << QRect(-5, -50, 305, 310) << QRect(83, 33, 134, 134);
        QTest::newRow("portrait 400x700") << QSize(400, 700) << QRect(-161, 0, 711, 722) << QRect(66, 216, 267, 267);
    }
    void pictureRects() {
        QFETCH(QSize, panel);
        QFETCH(QRect, backdrop);
        QFETCH(QRect, picture);
        QCOMPARE(MImage::BackdropRect(panel), backdrop);
        QCOMPARE(MImage::PictureRect(panel), picture);
    }

    // A loadable picture shows the panel over its blurred copy; an unloadable one hides it.
    void pictureOverBlurredCopy() {
        QTemporaryDir dir;
        QImage source(60, 60, QImage::Format_RGB32);
        source.fill(Qt::red);
        for (int y = 0; y < 60; ++y)
            for (int x = 30; x < 60; ++x) source.setPixel(x, y, qRgb(0, 0, 255));
        QVERIFY(source.save(dir.filePath("cover.png")));

        QWidget parent;
        parent.resize(300, 200);
        MImage panel(&parent);
        panel.resize(300, 200);
        panel.SetFolder(QDir(dir.path()));
        panel.SetImage(QStringLiteral("cover.png"));
        QVERIFY(!panel.isHidden());
        QCOMPARE(panel.Blurred().size(), panel.Picture().size());
        // The edge between red and blue is smeared in the copy, not in the picture.
        const QColor sharp = panel.Picture().toImage().pixelColor(29, 30);
        const QColor soft = panel.Blurred().toImage().pixelColor(29, 30);
        QCOMPARE(sharp, QColor(Qt::red));
        QVERIFY2(soft.blue() > 40 && soft.red() < 215, qPrintable(soft.name()));

        const QImage shot = panel.grab().toImage();
        const QRect pic = MImage::PictureRect(panel.size());
        QCOMPARE(QColor(shot.pixel(pic.left() + 10, pic.center().y())), QColor(Qt::red));
        QCOMPARE(QColor(shot.pixel(pic.right() - 10, pic.center().y())), QColor(Qt::blue));

        panel.SetImage(QStringLiteral("missing.png"));
        QVERIFY(panel.isHidden());
        panel.SetImage(QStringLiteral("cover.png"));
        QVERIFY(!panel.isHidden());
        panel.SetImage(QString());
        QVERIFY(panel.isHidden());
    }

    // The default picture is asked for at every item opened: the same file, unchanged, keeps the
    // pictures made for it, while a file changed on disk, another folder or a file gone is seen at once.
    void pictureAskedAgain_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("kept");
        QTest::addColumn<QColor>("colour");  // the picture's colour afterwards; invalid: panel hidden
        QTest::newRow("unchanged") << "none" << true << QColor(Qt::red);
        QTest::newRow("rewritten with another picture") << "rewrite" << false << QColor(Qt::green);
        QTest::newRow("same name in another folder") << "folder" << false << QColor(Qt::blue);
        QTest::newRow("file removed") << "remove" << false << QColor();
    }
    void pictureAskedAgain() {
        QFETCH(QString, change);
        QFETCH(bool, kept);
        QFETCH(QColor, colour);
        QTemporaryDir dir, other;
        auto save = [](const QString& path, QColor c) {
            QImage image(40, 30, QImage::Format_RGB32);
            image.fill(c);
            return image.save(path);
        };
        const QString file = dir.filePath("cover.bmp");
        QVERIFY(save(file, Qt::red));
        QVERIFY(save(other.filePath("cover.bmp"), Qt::blue));

        QWidget parent;
        MImage panel(&parent);
        panel.SetFolder(QDir(dir.path()));
        panel.SetImage(QStringLiteral("cover.bmp"));
        const qint64 picture = panel.Picture().cacheKey(), blurred = panel.Blurred().cacheKey();

        if (change == "rewrite") {
            QVERIFY(save(file, Qt::green));
            // An uncompressed picture of the same size, and a file system clock that may not have moved:
            // only the modification time, set apart, tells the two files apart.
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        } else if (change == "folder") {
            panel.SetFolder(QDir(other.path()));
        } else if (change == "remove") {
            QVERIFY(QFile::remove(file));
        }
        panel.hide();
        panel.SetImage(QStringLiteral("cover.bmp"));

        QCOMPARE(panel.Picture().cacheKey() == picture && panel.Blurred().cacheKey() == blurred, kept);
        if (!colour.isValid()) {
            QVERIFY(panel.isHidden());
            return;
        }
        QVERIFY(!panel.isHidden());
        QCOMPARE(panel.Picture().toImage().pixelColor(20, 15), colour);
        QCOMPARE(panel.Blurred().size(), panel.Picture().size());
    }
};

QTEST_MAIN(TestSurfaces)
#include "tst_surfaces.moc"
