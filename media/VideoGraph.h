#pragma once
#include <QSize>
#include <QString>

#include "media/AvPtr.h"

struct AVFilterContext;

// The video filter graph of one item. For the raster surface: vin (buffer) → vscale (scale, fitted
// into the video area, aspect kept) → vformat → vout (buffersink), where vformat keeps a 4:2:0
// source in planes (the surface turns them into RGB as it paints) and makes rgb32 of any other. For the OpenGL
// surface: vin → vout, the frames keep the decoder's pixel format and the GPU does the work.
// Only where a source needs them, filters go right after vin: the turn its display matrix asks for
// (vturn, and vturn2 for a half turn), and on the OpenGL surface a conversion to 8-bit 4:2:0
// (vplanes) for sources the shader cannot draw (4:4:4 screen recordings, 10-bit). The raster
// surface's vscale then fits the picture by its display aspect, sample aspect ratio included.
// A resize of the area reaches vscale as two commands; the graph is never rebuilt while playing.
// Thread: built, fed, drained and changed on the decoder thread only.
class VideoGraph {
public:
    VideoGraph() = default;
    VideoGraph(const VideoGraph&) = delete;
    VideoGraph& operator=(const VideoGraph&) = delete;

    // Raises EX kinds 614–632 and 716 (code = the FFmpeg result, 0 for a failed allocation).
    // `turn`: the clockwise turn in degrees the picture is shown at (0, 90, 180 or 270).
    void Build(const AVCodecContext* decoder, AVRational timeBase, bool gpu, int quality, int width, int height,
               int turn = 0);
    void Reset();
    bool Built() const { return graph_ != nullptr; }
    bool Scales() const { return scale_ != nullptr; }

    // Sends the new box to vscale: "w" (EX 702), then "h" (EX 703).
    void Resize(int width, int height);

    int Push(AVFrame* frame);  // keeps the caller's reference
    int Pull(AVFrame* frame);

    const QString& SourceArgs() const { return sourceArgs_; }
    const QString& ScaleArgs() const { return scaleArgs_; }  // empty without vscale

    // The scaler for a picture quality setting: 3 → "neighbor", 2 → "bilinear", else "bicubic".
    static const char* ScalerName(int quality);

    // The clockwise turn, 0, 90, 180 or 270, that a display matrix (nine 32-bit values, or null for
    // none) asks for, rounded to the nearest quarter.
    static int Turn(const int32_t* displayMatrix);
    // The size a picture of `width` × `height` with sample aspect ratio `sar` is shown at, turned by
    // `turn`: the width stretched by the ratio (an unknown or absurd ratio counts as square), then
    // the sides swapped for a quarter turn.
    static QSize DisplaySize(int width, int height, AVRational sar, int turn);
    // True for the pixel formats the OpenGL surface draws as they come.
    static bool GpuDraws(int pixelFormat);

private:
    QString BoxArgs(int width, int height) const;
    static QString BoxWidth(int width, int height);
    static QString BoxHeight(int width, int height);

    GraphPtr graph_;
    AVFilterContext* in_ = nullptr;  // owned by graph_, as are the three below
    AVFilterContext* scale_ = nullptr;
    AVFilterContext* format_ = nullptr;
    AVFilterContext* out_ = nullptr;
    QString sourceArgs_, scaleArgs_;
    bool aspectBox_ = false;  // vscale's box is given as expressions of the display aspect
};
