// Pictures kept in the heap: an item opened again (probe, decoder, first pictures) takes no fresh
// pages from the kernel for its pictures, where glibc's default gave every picture block new pages
// each time. Counted in minor page faults of this process, which do not depend on the machine's load.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/resource.h>

#include "media/AvPtr.h"
#include "media/CodecFeed.h"
#include "media/Container.h"
#include "media/HeapReuse.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {
using InputPtr = std::unique_ptr<AVFormatContext, FormatCloser>;

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// What an item's open does to memory: the probe (which decodes a picture with a decoder of its own),
// then a decoder of ours up to a few pictures. The page faults it took.
long OpenAndDecode(const QString& path, int pictures) {
    const long before = MinorFaults();
    AVFormatContext* raw = nullptr;
    if (avformat_open_input(&raw, path.toUtf8().constData(), nullptr, nullptr) < 0) return -1;
    InputPtr input(raw);
    input->fps_probe_size = 0;
    if (avformat_find_stream_info(raw, nullptr) < 0) return -1;
    const int index = av_find_best_stream(raw, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0) return -1;
    const AVCodec* codec = avcodec_find_decoder(raw->streams[index]->codecpar->codec_id);
    CodecPtr context(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(context.get(), raw->streams[index]->codecpar);
    context->thread_count = 1;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return -1;
    PacketPtr packet(av_packet_alloc());
    FramePtr scratch(av_frame_alloc());
    int decoded = 0;
    while (decoded < pictures && av_read_frame(raw, packet.get()) >= 0) {
        if (packet->stream_index == index)
            CodecFeed::Feed(context.get(), packet.get(), scratch.get(), [&](AVFrame*) { ++decoded; });
        av_packet_unref(packet.get());
    }
    return decoded == pictures ? MinorFaults() - before : -1;
}
}  // namespace

class TestHeapReuse : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString clip_;

private slots:
    void initTestCase() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        QSKIP("a sanitizer brings its own allocator, which glibc's settings do not reach");
#endif
        QVERIFY(HeapReuse::KeepPictureBlocks());
        clip_ = dir_.filePath(QStringLiteral("clip.mp4"));
        QProcess ff;
        ff.start(QStringLiteral("ffmpeg"),
                 {"-y", "-loglevel", "error", "-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30:duration=1", "-c:v",
                  "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", clip_});
        QVERIFY(ff.waitForFinished(60000));
        QCOMPARE(ff.exitCode(), 0);
    }

    // 720p pictures are 1.4 MB: each one new to the process costs some 340 faults. The first open
    // takes its pages; the later ones find them in the heap.
    void reopenTakesNoFreshPages() {
        const long first = OpenAndDecode(clip_, 8);
        QVERIFY(first > 0);
        for (int round = 0; round < 3; ++round) {
            const long again = OpenAndDecode(clip_, 8);
            QVERIFY(again >= 0);
            QVERIFY2(again * 5 < first,
                     qPrintable(
                         QStringLiteral("open %1: %2 faults, the first open %3").arg(round + 2).arg(again).arg(first)));
        }
    }
};

QTEST_GUILESS_MAIN(TestHeapReuse)
#include "tst_heapreuse.moc"
