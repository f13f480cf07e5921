/*
 * Assembles a linear FFmpeg filter chain for decoded audio and moves frames through it. Build
 * comes before Push, Pull, Finish and the two setters, because they work on the graph and filter
 * pointers it sets. Push, Pull and Finish hand back FFmpeg's result codes for the caller to
 * interpret, while Build raises EX.
 */
#include "media/AudioGraph.h"

#include "core/EX.h"
#include "media/AudioOutput.h"
#include "media/GraphSupport.h"

extern "C" {
#include <libavfilter/buffersink.h>
#include <libavfilter/buffersrc.h>
#include <libavutil/channel_layout.h>
}

uint64_t AudioGraph::LayoutMask(const AVCodecContext* decoder) {
    if (decoder->ch_layout.order == AV_CHANNEL_ORDER_NATIVE) return decoder->ch_layout.u.mask;
    AVChannelLayout usual;
    av_channel_layout_default(&usual, decoder->ch_layout.nb_channels);
    // Stays 0 when FFmpeg has no usual layout for the channel count; two channels give 0x3.
    const uint64_t mask = usual.order == AV_CHANNEL_ORDER_NATIVE ? usual.u.mask : 0;
    av_channel_layout_uninit(&usual);
    return mask;
}

void AudioGraph::Build(const AVCodecContext* decoder, int sampleRate, AVRational timeBase, double rate, double volume,
                       const AudioChoice& output) {
    Reset();
    graph_.reset(avfilter_graph_alloc());
    if (!graph_) throw EX(EX::AudioGraphAlloc);
    // One thread keeps filtering in the calling thread, without a worker pool.
    graph_->nb_threads = 1;

    // The mask goes in as hex to match the 0x prefix: stereo becomes channel_layout=0x3.
    sourceArgs_ = QStringLiteral("sample_rate=%1:sample_fmt=%2:channel_layout=0x%3:time_base=%4/%5")
                      .arg(sampleRate)
                      .arg(QString::fromLatin1(av_get_sample_fmt_name(decoder->sample_fmt)))
                      .arg(QString::number(LayoutMask(decoder), 16))
                      .arg(timeBase.num)
                      .arg(timeBase.den);
    in_ = GraphSupport::Make(graph_.get(), "abuffer", "ain", sourceArgs_, EX::AudioInAlloc, EX::AudioInInit);

    tempoArgs_ = QStringLiteral("tempo=%1").arg(GraphSupport::Shortest(rate));
    tempo_ = GraphSupport::Make(graph_.get(), "atempo", "atempo", tempoArgs_, EX::TempoAlloc, EX::TempoInit);

    volumeArgs_ = QStringLiteral("volume=%1").arg(GraphSupport::Shortest(volume));
    volume_ = GraphSupport::Make(graph_.get(), "volume", "avolume", volumeArgs_, EX::VolumeAlloc, EX::VolumeInit);

    // A count followed by "c" names FFmpeg's default layout for it, so 2 channels become "2c".
    formatArgs_ = QStringLiteral("sample_rates=%1:sample_fmts=%2:channel_layouts=%3c")
                      .arg(output.format.sampleRate())
                      .arg(QString::fromLatin1(output.sampleFormat))
                      .arg(output.format.channelCount());
    format_ =
        GraphSupport::Make(graph_.get(), "aformat", "aformat", formatArgs_, EX::AudioFormatAlloc, EX::AudioFormatInit);

    out_ = GraphSupport::Make(graph_.get(), "abuffersink", "aout", QString(), EX::AudioOutAlloc, EX::AudioOutInit);

    GraphSupport::Link(in_, tempo_, EX::AudioLinkInTempo);
    GraphSupport::Link(tempo_, volume_, EX::AudioLinkTempoVolume);
    GraphSupport::Link(volume_, format_, EX::AudioLinkVolumeFormat);
    GraphSupport::Link(format_, out_, EX::AudioLinkFormatOut);
    // Formats are negotiated across the finished links, so this must follow the last Link.
    const int r = avfilter_graph_config(graph_.get(), nullptr);
    if (r < 0) throw EX(EX::AudioGraphConfig, r);
}

void AudioGraph::Reset() {
    graph_.reset();
    // The graph freed these filters with itself, so the pointers would dangle.
    in_ = tempo_ = volume_ = format_ = out_ = nullptr;
}

void AudioGraph::SetTempo(double rate) {
    GraphSupport::Command(graph_.get(), "atempo", "tempo", QString::number(rate, 'g', 6), EX::NewRate);
}

void AudioGraph::SetVolume(double volume) {
    // "avolume" is the instance name given in Build, not the filter type.
    GraphSupport::Command(graph_.get(), "avolume", "volume", QString::number(volume, 'g', 6), EX::NewGain);
}

int AudioGraph::Push(AVFrame* frame) {
    // Without the format check, frames must match the parameters Build gave the source.
    return av_buffersrc_add_frame_flags(in_, frame, AV_BUFFERSRC_FLAG_KEEP_REF | AV_BUFFERSRC_FLAG_NO_CHECK_FORMAT);
}

int AudioGraph::Finish() {
    return av_buffersrc_add_frame_flags(in_, nullptr, 0);
}

int AudioGraph::Pull(AVFrame* frame) {
    // AVERROR(EAGAIN) means more input is needed; AVERROR_EOF follows Finish once everything is
    // drained.
    return av_buffersink_get_frame(out_, frame);
}
