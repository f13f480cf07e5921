#include "media/PictureConverter.h"

extern "C" {
#include <libswscale/swscale.h>
}

PictureConverter::~PictureConverter() {
    sws_freeContext(sws_);
}

bool PictureConverter::Takes(int pixelFormat) {
    return pixelFormat == AV_PIX_FMT_YUV420P || pixelFormat == AV_PIX_FMT_YUVJ420P;
}

bool PictureConverter::Convert(const AVFrame* frame, uint8_t* rows, int stride) {
    if (!frame || !rows || !Takes(frame->format) || frame->width <= 0 || frame->height <= 0) return false;
    // The J layout is the same planes in full range; given as such, swscale warns for every context.
    const AVPixelFormat format = AV_PIX_FMT_YUV420P;
    SwsContext* cached = sws_getCachedContext(sws_, frame->width, frame->height, format, frame->width, frame->height,
                                              AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!cached) {
        sws_ = nullptr;  // sws_getCachedContext freed the old one
        return false;
    }
    const bool renewed = cached != sws_;
    sws_ = cached;
    // The J layout is full range by name; the other says so in the frame, if at all.
    const int range = frame->format == AV_PIX_FMT_YUVJ420P || frame->color_range == AVCOL_RANGE_JPEG ? 1 : 0;
    if (renewed || frame->colorspace != colorspace_ || range != range_) {
        // An unknown matrix is taken as the scaler's default (BT.601), as the graph's scaler does.
        const int space = frame->colorspace == AVCOL_SPC_UNSPECIFIED || frame->colorspace == AVCOL_SPC_RGB
                              ? SWS_CS_DEFAULT
                              : int(frame->colorspace);
        const int* coefficients = sws_getCoefficients(space);
        sws_setColorspaceDetails(sws_, coefficients, range, sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16,
                                 1 << 16);
        colorspace_ = frame->colorspace;
        range_ = range;
    }
    uint8_t* const dst[4] = {rows, nullptr, nullptr, nullptr};
    const int dstStride[4] = {stride, 0, 0, 0};
    return sws_scale(sws_, frame->data, frame->linesize, 0, frame->height, dst, dstStride) == frame->height;
}
