#pragma once
#include <functional>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;

// One packet into a decoder, every frame it yields out. A decoder may refuse a packet with EAGAIN
// while it still holds frames; those are received first and the packet is sent again, so no packet
// is lost. A null packet drains the decoder at the end of the payload: the pictures it held back for
// reordering come out. After a drain it takes packets again only after avcodec_flush_buffers (the
// rewind does that).
// Thread: the caller's (the decoder thread); no state of its own.
namespace CodecFeed {

// `take` sees each frame in `scratch`, which is unreferenced before every receive; it may keep a
// reference of its own. The result is the final send's: >= 0 when the packet was taken, negative
// when the decoder refused it (the packet is then skipped). Exceptions from `take` pass through.
int Feed(AVCodecContext* codec, const AVPacket* packet, AVFrame* scratch, const std::function<void(AVFrame*)>& take);

}  // namespace CodecFeed
