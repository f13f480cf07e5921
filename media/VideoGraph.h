#pragma once
#include <QString>

#include "media/AvPtr.h"

struct AVFilterContext;

// The video filter graph of one item. For the raster surface: vin (buffer) → vscale (scale, fitted
// into the video area, aspect kept) → vformat (format rgb32) → vout (buffersink). For the OpenGL
// surface: vin → vout, the frames keep the decoder's pixel format and the GPU does the work.
// A resize of the area reaches vscale as two commands; the graph is never rebuilt while playing.
// Thread: built, fed, drained and changed on the decoder thread only.
class VideoGraph {
public:
    VideoGraph() = default;
    VideoGraph(const VideoGraph&) = delete;
    VideoGraph& operator=(const VideoGraph&) = delete;

    // Raises EX kinds 614–632 and 716 (code = the FFmpeg result, 0 for a failed allocation).
    void Build(const AVCodecContext* decoder, AVRational timeBase, bool gpu, int quality, int width, int height);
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

private:
    GraphPtr graph_;
    AVFilterContext* in_ = nullptr;  // owned by graph_, as are the three below
    AVFilterContext* scale_ = nullptr;
    AVFilterContext* format_ = nullptr;
    AVFilterContext* out_ = nullptr;
    QString sourceArgs_, scaleArgs_;
};
