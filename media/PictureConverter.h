#pragma once
#include <cstdint>

#include "media/AvPtr.h"

struct SwsContext;

// The last step of the raster surface's pictures: 8-bit 4:2:0 planes, already scaled to the area by
// the video graph, to 32-bit RGB rows for painting. The graph's scaler does the resize (the picture
// quality setting's filter); this step keeps the size, so it takes swscale's unscaled converter, which
// costs about a tenth of a scaled conversion. Pictures then wait in the queue at 1.5 bytes a pixel
// instead of 4, and one that is replaced before it is painted is never converted.
// The colour matrix and range are the frame's own, as the graph's scaler would have taken them.
// Thread: one thread at a time (the surface's, the GUI thread).
class PictureConverter {
public:
    PictureConverter() = default;
    ~PictureConverter();
    PictureConverter(const PictureConverter&) = delete;
    PictureConverter& operator=(const PictureConverter&) = delete;

    // True for the layouts Convert takes.
    static bool Takes(int pixelFormat);

    // Writes `frame` as rgb32 rows of frame->width pixels into `rows` (frame->height rows, `stride`
    // bytes apart). False when the frame is not a layout it takes or the converter cannot be made.
    bool Convert(const AVFrame* frame, uint8_t* rows, int stride);

private:
    SwsContext* sws_ = nullptr;  // cached for the last size, layout, matrix and range
    int colorspace_ = -1;
    int range_ = -1;
};
