// vxtool pack MEDIA ITEM_ID OUT.vexa: a version-3 media file for one item. The media is remuxed into
// MP4 with the index in front ("+faststart"), so that the demuxer knows the byte position of every
// audio packet before the rest of the file has arrived; the header names the item and carries the
// digest. A WebVTT or SubRip file given instead of the media is checked and written as WebVTT.
#include "tools/vxtool/Command.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <memory>

#include "model/VexaHeader.h"
#include "tools/vxtool/Captions.h"

namespace {
struct InputCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct OutputFreer {
    void operator()(AVFormatContext* f) const {
        if (f->pb) avio_closep(&f->pb);
        avformat_free_context(f);
    }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

QString AvText(int r) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(r, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// Stream copy of the audio and video streams of `in` into an MP4 at `out` with the index first.
// Returns an empty text on success, else what failed.
QString Remux(const QString& in, const QString& out) {
    AVFormatContext* rawIn = nullptr;
    int r = avformat_open_input(&rawIn, QFile::encodeName(in).constData(), nullptr, nullptr);
    if (r < 0) return QStringLiteral("cannot open %1: %2").arg(in, AvText(r));
    std::unique_ptr<AVFormatContext, InputCloser> input(rawIn);
    if ((r = avformat_find_stream_info(input.get(), nullptr)) < 0)
        return QStringLiteral("cannot probe %1: %2").arg(in, AvText(r));

    AVFormatContext* rawOut = nullptr;
    r = avformat_alloc_output_context2(&rawOut, nullptr, "mp4", QFile::encodeName(out).constData());
    if (r < 0 || !rawOut) return QStringLiteral("cannot make an MP4 muxer: %1").arg(AvText(r));
    std::unique_ptr<AVFormatContext, OutputFreer> output(rawOut);

    std::vector<int> map(input->nb_streams, -1);
    bool media = false;
    for (unsigned i = 0; i < input->nb_streams; ++i) {
        const AVCodecParameters* par = input->streams[i]->codecpar;
        if (par->codec_type != AVMEDIA_TYPE_AUDIO && par->codec_type != AVMEDIA_TYPE_VIDEO) continue;
        media = true;
        AVStream* st = avformat_new_stream(output.get(), nullptr);
        if (!st || avcodec_parameters_copy(st->codecpar, par) < 0) return QStringLiteral("cannot copy a stream");
        st->codecpar->codec_tag = 0;
        st->time_base = input->streams[i]->time_base;
        map[i] = st->index;
    }
    // A silent screen recording is a lecture too: the player paces an item without sound by its timestamps.
    if (!media) return QStringLiteral("%1 has neither an audio nor a video stream").arg(in);

    if ((r = avio_open(&output->pb, QFile::encodeName(out).constData(), AVIO_FLAG_WRITE)) < 0)
        return QStringLiteral("cannot write %1: %2").arg(out, AvText(r));
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "+faststart", 0);
    r = avformat_write_header(output.get(), &options);
    av_dict_free(&options);
    if (r < 0) return QStringLiteral("the MP4 muxer refused the streams: %1").arg(AvText(r));

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    if (!packet) return QStringLiteral("out of memory");
    while ((r = av_read_frame(input.get(), packet.get())) >= 0) {
        const int target = map[packet->stream_index];
        if (target < 0) {
            av_packet_unref(packet.get());
            continue;
        }
        av_packet_rescale_ts(packet.get(), input->streams[packet->stream_index]->time_base,
                             output->streams[target]->time_base);
        packet->stream_index = target;
        packet->pos = -1;
        if ((r = av_interleaved_write_frame(output.get(), packet.get())) < 0)
            return QStringLiteral("cannot write a packet: %1").arg(AvText(r));
    }
    if (r != AVERROR_EOF) return QStringLiteral("cannot read %1: %2").arg(in, AvText(r));
    if ((r = av_write_trailer(output.get())) < 0) return QStringLiteral("cannot finish the MP4: %1").arg(AvText(r));
    return QString();
}

// vxtool pack CAPTIONS ITEM_ID OUT.vtt: a WebVTT or SubRip file as the download hosts serve it.
int PackCaptions(const QString& source, const QString& idText, const QString& target) {
    QTextStream err(stderr);
    if (!target.endsWith(QLatin1String(".vtt"), Qt::CaseInsensitive)) {
        err << "vxtool pack: captions are packed as WebVTT: OUT must end in .vtt\n";
        return 2;
    }
    QByteArray vtt;
    int cues = 0;
    bool converted = false;
    const QString failure = VxtoolCaptions::Read(source, &vtt, &cues, &converted);
    if (!failure.isEmpty()) {
        err << "vxtool pack: " << failure << "\n";
        return 1;
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly) || file.write(vtt) != vtt.size() || !file.commit()) {
        err << "vxtool pack: cannot write " << target << "\n";
        return 1;
    }
    QTextStream(stdout) << "packed captions " << QFileInfo(target).fileName() << ": item " << idText << ", " << cues
                        << " cues" << (converted ? ", converted from SubRip" : "") << "\n";
    return 0;
}

int RunPack(const QStringList& args) {
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (args.size() != 3) {
        err << "usage: vxtool pack MEDIA ITEM_ID OUT.vexa\n"
               "       vxtool pack CAPTIONS.vtt|.srt ITEM_ID OUT.vtt\n";
        return 2;
    }
    const QString media = args.at(0);
    const QString idText = args.at(1).toLower();
    const QString target = args.at(2);
    static const QRegularExpression hex24(QStringLiteral("^[0-9a-f]{24}$"));
    if (!hex24.match(idText).hasMatch()) {
        err << "vxtool pack: ITEM_ID must be 24 hexadecimal digits\n";
        return 2;
    }
    const QByteArray itemId = QByteArray::fromHex(idText.toLatin1());
    if (VxtoolCaptions::IsCaptionFile(media)) return PackCaptions(media, idText, target);

    QTemporaryDir temp;
    if (!temp.isValid()) {
        err << "vxtool pack: no temporary folder\n";
        return 1;
    }
    const QString mp4 = temp.filePath(QStringLiteral("payload.mp4"));
    av_log_set_level(AV_LOG_ERROR);  // the muxer's progress notes are not the tool's output
    const QString failure = Remux(media, mp4);
    if (!failure.isEmpty()) {
        err << "vxtool pack: " << failure << "\n";
        return 1;
    }

    QFile payload(mp4);
    QSaveFile file(target);
    if (!payload.open(QIODevice::ReadOnly) || !file.open(QIODevice::WriteOnly)) {
        err << "vxtool pack: cannot write " << target << "\n";
        return 1;
    }
    const QByteArray header = VexaHeader::Build(VexaHeader::kCurrentVersion, itemId);
    bool ok = file.write(header) == header.size();
    while (ok && !payload.atEnd()) {
        const QByteArray chunk = payload.read(1 << 20);
        ok = !chunk.isEmpty() && file.write(chunk) == chunk.size();
    }
    if (!ok || !file.commit()) {
        err << "vxtool pack: cannot write " << target << "\n";
        return 1;
    }
    out << "packed " << QFileInfo(target).fileName() << ": version " << VexaHeader::kCurrentVersion << ", item "
        << idText << ", header " << header.size() << " bytes, payload " << payload.size()
        << " bytes (the item's size)\n";
    return 0;
}

const Command::Registration reg{"pack", "pack MEDIA ITEM_ID OUT.vexa | CAPTIONS.vtt|.srt ITEM_ID OUT.vtt", RunPack};
}  // namespace
