#include "media/VideoGraph.h"

#include "core/EX.h"
#include "media/GraphSupport.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
}

namespace {
// The scale filter's own allocation result has no kind of its own; it reports the gap between the
// sink's initialisation (624) and its own arguments (626).
constexpr int kScaleAllocKind = 625;
}  // namespace

const char* VideoGraph::ScalerName(int quality) {
    if (quality == 3) return "neighbor";
    if (quality == 2) return "bilinear";
    return "bicubic";
}

void VideoGraph::Build(const AVCodecContext* decoder, AVRational timeBase, bool gpu, int quality, int width,
                       int height) {
    Reset();
    graph_.reset(avfilter_graph_alloc());
    if (!graph_) throw EX(EX::VideoGraphAlloc);
    graph_->thread_type = AVFILTER_THREAD_SLICE;
    graph_->nb_threads = gpu ? 1 : 4;

    sourceArgs_ = QStringLiteral("width=%1:height=%2:pix_fmt=%3:sar=%4/%5:time_base=%6/%7")
                      .arg(decoder->width)
                      .arg(decoder->height)
                      .arg(static_cast<int>(decoder->pix_fmt))
                      .arg(decoder->sample_aspect_ratio.num)
                      .arg(decoder->sample_aspect_ratio.den)
                      .arg(timeBase.num)
                      .arg(timeBase.den);
    in_ = GraphSupport::Make(graph_.get(), "buffer", "vin", sourceArgs_, EX::VideoInAlloc, EX::VideoInInit);
    out_ = GraphSupport::Make(graph_.get(), "buffersink", "vout", QString(), EX::VideoOutAlloc, EX::VideoOutInit);

    if (gpu) {
        GraphSupport::Link(in_, out_, EX::VideoLinkInOut);
    } else {
        scaleArgs_ = QStringLiteral("w=%1:h=%2:force_original_aspect_ratio=decrease:flags=%3")
                         .arg(width)
                         .arg(height)
                         .arg(QString::fromLatin1(ScalerName(quality)));
        // An even output width keeps swscale on its vector path into packed RGB: at an odd width the
        // same scale costs about three times as much. The picture loses at most one column and one
        // row, which the surface's smooth drawing into its rectangle makes up.
        scale_ = GraphSupport::Make(graph_.get(), "scale", "vscale", scaleArgs_, kScaleAllocKind, EX::VideoScaleInit,
                                    true, {{"force_divisible_by", "2"}});
        format_ = GraphSupport::Make(graph_.get(), "format", "vformat", QStringLiteral("pix_fmts=rgb32"),
                                     EX::VideoFormatAlloc, EX::VideoFormatInit);
        GraphSupport::Link(in_, scale_, EX::VideoLinkInScale);
        GraphSupport::Link(scale_, format_, EX::VideoLinkScaleFormat);
        GraphSupport::Link(format_, out_, EX::VideoLinkFormatOut);
    }
    const int r = avfilter_graph_config(graph_.get(), nullptr);
    if (r < 0) throw EX(EX::VideoGraphConfig, r);
}

void VideoGraph::Reset() {
    graph_.reset();
    in_ = scale_ = format_ = out_ = nullptr;
    sourceArgs_.clear();
    scaleArgs_.clear();
}

void VideoGraph::Resize(int width, int height) {
    GraphSupport::Command(graph_.get(), "vscale", "w", QString::number(width), EX::PictureWidth);
    GraphSupport::Command(graph_.get(), "vscale", "h", QString::number(height), EX::PictureHeight);
}

int VideoGraph::Push(AVFrame* frame) {
    return av_buffersrc_add_frame_flags(in_, frame, AV_BUFFERSRC_FLAG_KEEP_REF | AV_BUFFERSRC_FLAG_NO_CHECK_FORMAT);
}

int VideoGraph::Pull(AVFrame* frame) {
    return av_buffersink_get_frame(out_, frame);
}
