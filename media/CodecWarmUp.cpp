#include "media/CodecWarmUp.h"

#include <initializer_list>

#include "media/AvPtr.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace CodecWarmUp {

void Run() {
    // Lectures are H.264 with AAC sound; another codec simply pays at its first item, as before.
    for (const AVCodecID id : {AV_CODEC_ID_H264, AV_CODEC_ID_AAC}) {
        const AVCodec* codec = avcodec_find_decoder(id);
        if (!codec) continue;
        CodecPtr context(avcodec_alloc_context3(codec));
        if (!context) continue;
        context->thread_count = 1;
        // Nothing depends on the outcome: a decoder that cannot open here opens (or fails) at its item.
        avcodec_open2(context.get(), codec, nullptr);
    }
}

}  // namespace CodecWarmUp
