// One packet into a real FFmpeg decoder, every frame out: packets that carry several frames (the
// decoder refuses the next packet with EAGAIN until they are received) and the end of the payload
// (the pictures held back for reordering come out only when the decoder is drained).
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "media/AvPtr.h"
#include "media/CodecFeed.h"

namespace {
struct InputCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;

QString MakeMedia(const QString& path, const QStringList& args) {
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"), QStringList{"-y", "-loglevel", "error"} + args + QStringList{path});
    if (!ff.waitForFinished(60000) || ff.exitCode() != 0)
        return QStringLiteral("ffmpeg failed: ") + QString::fromLocal8Bit(ff.readAllStandardError());
    return QString();
}
}  // namespace

class TestCodecFeed : public QObject {
    Q_OBJECT
private:
    QTemporaryDir dir_;

private slots:
    void everyFrameComesOut_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("perPacket");  // demuxed packets joined into one packet
        QTest::addColumn<bool>("drain");
        const QStringList mp2{"-f",   "lavfi", "-i",   "sine=frequency=440:sample_rate=48000:duration=1",
                              "-c:a", "mp2",   "-b:a", "128k",
                              "-f",   "mp2"};
        const QString pictures = QStringLiteral("testsrc=size=160x120:rate=25:duration=2");
        const QStringList bframes{"-f",      "lavfi",    "-i",  pictures, "-c:v",     "libx264",
                                  "-preset", "veryfast", "-bf", "3",      "-pix_fmt", "yuv420p"};
        const QStringList intra{"-f",      "lavfi",   "-i",        pictures,   "-c:v",
                                "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p"};
        QTest::newRow("mp2, one frame per packet") << "a.mp2" << mp2 << 1 << false;
        QTest::newRow("mp2, three frames per packet") << "a.mp2" << mp2 << 3 << false;
        QTest::newRow("mp2, seven frames per packet, drained") << "a.mp2" << mp2 << 7 << true;
        QTest::newRow("h264 with B-frames, drained") << "b.mp4" << bframes << 1 << true;
        QTest::newRow("h264 without B-frames, drained") << "c.mp4" << intra << 1 << true;
    }
    // Every frame the source holds is delivered, once, in presentation order for pictures.
    void everyFrameComesOut() {
        QFETCH(QString, file);
        QFETCH(QStringList, args);
        QFETCH(int, perPacket);
        QFETCH(bool, drain);
        const QString path = dir_.filePath(file);
        if (!QFile::exists(path)) {
            const QString problem = MakeMedia(path, args);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }

        AVFormatContext* raw = nullptr;
        QCOMPARE(avformat_open_input(&raw, QFile::encodeName(path).constData(), nullptr, nullptr), 0);
        InputPtr input(raw);
        QVERIFY(avformat_find_stream_info(input.get(), nullptr) >= 0);
        QCOMPARE(int(input->nb_streams), 1);
        const AVCodec* codec = avcodec_find_decoder(input->streams[0]->codecpar->codec_id);
        QVERIFY(codec);
        CodecPtr context(avcodec_alloc_context3(codec));
        QVERIFY(avcodec_parameters_to_context(context.get(), input->streams[0]->codecpar) >= 0);
        context->thread_count = 1;
        QCOMPARE(avcodec_open2(context.get(), codec, nullptr), 0);

        // The source's own count: one frame per demuxed packet for both codecs.
        QList<QByteArray> packets;
        PacketPtr packet(av_packet_alloc());
        while (av_read_frame(input.get(), packet.get()) >= 0) {
            packets.append(QByteArray(reinterpret_cast<const char*>(packet->data), packet->size));
            av_packet_unref(packet.get());
        }
        QVERIFY(packets.size() > 20);

        FramePtr scratch(av_frame_alloc());
        int frames = 0;
        int64_t lastPts = AV_NOPTS_VALUE;
        bool ordered = true;
        auto take = [&](AVFrame* f) {
            ++frames;
            if (lastPts != AV_NOPTS_VALUE && f->pts != AV_NOPTS_VALUE && f->pts <= lastPts) ordered = false;
            if (f->pts != AV_NOPTS_VALUE) lastPts = f->pts;
        };
        for (int i = 0; i < packets.size(); i += perPacket) {
            QByteArray joined;
            for (int j = i; j < qMin(i + perPacket, int(packets.size())); ++j) joined += packets[j];
            QCOMPARE(av_new_packet(packet.get(), int(joined.size())), 0);
            memcpy(packet->data, joined.constData(), size_t(joined.size()));
            QVERIFY(CodecFeed::Feed(context.get(), packet.get(), scratch.get(), take) >= 0);
            av_packet_unref(packet.get());
        }
        if (drain) {
            QVERIFY(CodecFeed::Feed(context.get(), nullptr, scratch.get(), take) >= 0);
            // A second drain finds nothing more and is no failure.
            const int before = frames;
            QVERIFY(CodecFeed::Feed(context.get(), nullptr, scratch.get(), take) >= 0);
            QCOMPARE(frames, before);
        }
        // An mp2 packet of several frames is decoded one frame at a time: a single receive per send
        // would leave the rest inside and have the next packet refused.
        QCOMPARE(frames, int(packets.size()));
        QVERIFY(ordered);
    }
};

QTEST_GUILESS_MAIN(TestCodecFeed)
#include "tst_codecfeed.moc"
