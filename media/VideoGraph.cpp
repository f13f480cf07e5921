#include "media/VideoGraph.h"

#include <cmath>

#include "core/EX.h"
#include "media/GraphSupport.h"
#include "media/PictureConverter.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/display.h>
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

int VideoGraph::Turn(const int32_t* displayMatrix) {
    if (!displayMatrix) return 0;
    // The matrix turns counter-clockwise; NaN for a degenerate one.
    const double degrees = -av_display_rotation_get(displayMatrix);
    if (!std::isfinite(degrees)) return 0;
    const int quarters = int(std::lround(degrees / 90.0));
    return ((quarters % 4) + 4) % 4 * 90;
}

QSize VideoGraph::DisplaySize(int width, int height, AVRational sar, int turn) {
    int w = width;
    // Sample aspect ratios of real sources lie well within 1:4 to 4:1; outside is a broken header.
    if (sar.num > 0 && sar.den > 0 && sar.num <= 4 * sar.den && sar.den <= 4 * sar.num && sar.num != sar.den)
        w = int(std::lround(double(width) * sar.num / sar.den));
    return turn == 90 || turn == 270 ? QSize(height, w) : QSize(w, height);
}

bool VideoGraph::GpuDraws(int pixelFormat) {
    return pixelFormat == AV_PIX_FMT_YUV420P || pixelFormat == AV_PIX_FMT_YUVJ420P;
}

void VideoGraph::Build(const AVCodecContext* decoder, AVRational timeBase, bool gpu, int quality, int width, int height,
                       int turn) {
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

    // The filters only some sources need, in order after vin; `last` is what the rest links to.
    AVFilterContext* last = in_;
    auto add = [&](const char* filter, const char* name, const QString& args) {
        AVFilterContext* f =
            GraphSupport::Make(graph_.get(), filter, name, args, EX::VideoTurnAlloc, EX::VideoTurnInit, !gpu);
        GraphSupport::Link(last, f, EX::VideoLinkTurn);
        last = f;
    };
    if (turn == 90) add("transpose", "vturn", QStringLiteral("dir=clock"));
    if (turn == 270) add("transpose", "vturn", QStringLiteral("dir=cclock"));
    if (turn == 180) {
        add("hflip", "vturn", QString());
        add("vflip", "vturn2", QString());
    }
    if (gpu && !GpuDraws(decoder->pix_fmt)) add("format", "vplanes", QStringLiteral("pix_fmts=yuv420p"));

    const AVRational sar = decoder->sample_aspect_ratio;
    aspectBox_ = DisplaySize(decoder->width, decoder->height, sar, 0).width() != decoder->width;
    if (gpu) {
        GraphSupport::Link(last, out_, last == in_ ? EX::VideoLinkInOut : EX::VideoLinkTurn);
    } else {
        // An even output width keeps swscale on its vector path into packed RGB: at an odd width the
        // same scale costs about three times as much. The picture loses at most one column and one
        // row, which the surface's smooth drawing into its rectangle makes up.
        scaleArgs_ = BoxArgs(width, height) + QStringLiteral(":flags=%1").arg(QString::fromLatin1(ScalerName(quality)));
        scale_ = GraphSupport::Make(graph_.get(), "scale", "vscale", scaleArgs_, kScaleAllocKind, EX::VideoScaleInit,
                                    true, {{"force_divisible_by", "2"}});
        // A 4:2:0 source stays in planes, in its own range, to be turned into RGB as it is painted
        // (PictureConverter): a picture waits in the queue at 1.5 bytes a pixel instead of 4, and the
        // scaler writing planes costs less than the scaler writing RGB. Other sources (4:4:4 screen
        // recordings, 10-bit) come out as RGB here, their chroma kept.
        const bool planes = PictureConverter::Takes(decoder->pix_fmt);
        format_ =
            GraphSupport::Make(graph_.get(), "format", "vformat",
                               planes ? QStringLiteral("pix_fmts=yuv420p|yuvj420p") : QStringLiteral("pix_fmts=rgb32"),
                               EX::VideoFormatAlloc, EX::VideoFormatInit);
        GraphSupport::Link(last, scale_, last == in_ ? EX::VideoLinkInScale : EX::VideoLinkTurn);
        GraphSupport::Link(scale_, format_, EX::VideoLinkScaleFormat);
        GraphSupport::Link(format_, out_, EX::VideoLinkFormatOut);
    }
    const int r = avfilter_graph_config(graph_.get(), nullptr);
    if (r < 0) throw EX(EX::VideoGraphConfig, r);
}

void VideoGraph::Reset() {
    graph_.reset();
    in_ = scale_ = format_ = out_ = nullptr;
    aspectBox_ = false;
    sourceArgs_.clear();
    scaleArgs_.clear();
}

QString VideoGraph::BoxArgs(int width, int height) const {
    if (!aspectBox_) return QStringLiteral("w=%1:h=%2:force_original_aspect_ratio=decrease").arg(width).arg(height);
    // The scaler's own fit keeps the stored width to height, which is not the shown one when the
    // samples are not square: the box is fitted by the display aspect (dar) instead, even-sided.
    return QStringLiteral("w=%1:h=%2").arg(BoxWidth(width, height), BoxHeight(width, height));
}

// An argument string splits at ':' only, so the comma inside min() needs no escape, and a command
// takes the same expression.
QString VideoGraph::BoxWidth(int width, int height) {
    return QStringLiteral("2*trunc(min(%1,%2*dar)/2)").arg(width).arg(height);
}

QString VideoGraph::BoxHeight(int width, int height) {
    return QStringLiteral("2*trunc(min(%2,%1/dar)/2)").arg(width).arg(height);
}

void VideoGraph::Resize(int width, int height) {
    const QString w = aspectBox_ ? BoxWidth(width, height) : QString::number(width);
    const QString h = aspectBox_ ? BoxHeight(width, height) : QString::number(height);
    GraphSupport::Command(graph_.get(), "vscale", "w", w, EX::PictureWidth);
    GraphSupport::Command(graph_.get(), "vscale", "h", h, EX::PictureHeight);
}

int VideoGraph::Push(AVFrame* frame) {
    return av_buffersrc_add_frame_flags(in_, frame, AV_BUFFERSRC_FLAG_KEEP_REF | AV_BUFFERSRC_FLAG_NO_CHECK_FORMAT);
}

int VideoGraph::Pull(AVFrame* frame) {
    return av_buffersink_get_frame(out_, frame);
}
