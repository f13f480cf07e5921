#include "media/CodecFeed.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
// A decoder that refuses a packet keeps refusing only while it holds undelivered frames; once those
// are received it must take the packet. The bound only guards against a decoder that breaks that rule.
constexpr int kSendTries = 8;

void ReceiveAll(AVCodecContext* codec, AVFrame* scratch, const std::function<void(AVFrame*)>& take) {
    for (;;) {
        av_frame_unref(scratch);
        if (avcodec_receive_frame(codec, scratch) < 0) return;  // EAGAIN, EOF or a damaged frame
        take(scratch);
    }
}
}  // namespace

int CodecFeed::Feed(AVCodecContext* codec, const AVPacket* packet, AVFrame* scratch,
                    const std::function<void(AVFrame*)>& take) {
    int r = AVERROR(EAGAIN);
    for (int i = 0; i < kSendTries && r == AVERROR(EAGAIN); ++i) {
        r = avcodec_send_packet(codec, packet);
        // Draining a second time reports EOF: nothing is left, and that is no failure.
        if (r == AVERROR_EOF && !packet) r = 0;
        if (r < 0 && r != AVERROR(EAGAIN)) return r;
        ReceiveAll(codec, scratch, take);
    }
    return r;
}
