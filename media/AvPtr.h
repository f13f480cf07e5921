#pragma once
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavfilter/avfilter.h>
#include <libavformat/avformat.h>
#include <libavutil/fifo.h>
#include <libavutil/frame.h>
}
#include <memory>

// Owners for the FFmpeg objects of the playback pipeline. A raw pointer is taken out of one of these
// only where a frame changes hands (the queue, the Paint signal), and the call says so.
struct FrameDeleter {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketDeleter {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct CodecDeleter {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct GraphDeleter {
    void operator()(AVFilterGraph* g) const { avfilter_graph_free(&g); }
};
struct FifoDeleter {
    void operator()(AVFifo* f) const { av_fifo_freep2(&f); }
};
struct AvBufferDeleter {
    void operator()(void* p) const { av_free(p); }
};

using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, PacketDeleter>;
using CodecPtr = std::unique_ptr<AVCodecContext, CodecDeleter>;
using GraphPtr = std::unique_ptr<AVFilterGraph, GraphDeleter>;
using FifoPtr = std::unique_ptr<AVFifo, FifoDeleter>;
using AvBytes = std::unique_ptr<uint8_t, AvBufferDeleter>;
