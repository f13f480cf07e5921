#pragma once
#include <QByteArray>
#include <QString>

#include "media/AvPtr.h"

struct AVFilterContext;
struct AudioChoice;

// The audio filter graph of one item: ain (abuffer) → atempo → avolume (volume) → aformat → aout
// (abuffersink). Tempo and volume change while playing through commands, never by a rebuild; the
// aformat filter hands the player the device's exact format, so the player only copies bytes.
// Thread: built, fed, drained and changed on the decoder thread only.
class AudioGraph {
public:
    AudioGraph() = default;
    AudioGraph(const AudioGraph&) = delete;
    AudioGraph& operator=(const AudioGraph&) = delete;

    // Raises EX kinds 644–659 (code = the FFmpeg result, 0 for a failed allocation).
    void Build(const AVCodecContext* decoder, int sampleRate, AVRational timeBase, double rate, double volume,
               const AudioChoice& output);
    void Reset();
    bool Built() const { return graph_ != nullptr; }

    // Runtime commands; raise EX 704 and 705.
    void SetTempo(double rate);
    void SetVolume(double volume);

    int Push(AVFrame* frame);  // keeps the caller's reference
    int Pull(AVFrame* frame);
    // The end mark: the filters hand out what they hold back (the tempo filter's last window, the
    // resampler's delay) to Pull. The graph takes no frame after it; a rebuild starts it afresh.
    int Finish();

    // The argument strings of the last build, as the filters were initialised with them.
    const QString& SourceArgs() const { return sourceArgs_; }
    const QString& TempoArgs() const { return tempoArgs_; }
    const QString& VolumeArgs() const { return volumeArgs_; }
    const QString& FormatArgs() const { return formatArgs_; }

    // The channel layout mask of a decoder; streams without a native layout get the usual one
    // for their channel count, which is what abuffer needs to accept them.
    static uint64_t LayoutMask(const AVCodecContext* decoder);

private:
    GraphPtr graph_;
    AVFilterContext* in_ = nullptr;  // owned by graph_, as are the four below
    AVFilterContext* tempo_ = nullptr;
    AVFilterContext* volume_ = nullptr;
    AVFilterContext* format_ = nullptr;
    AVFilterContext* out_ = nullptr;
    QString sourceArgs_, tempoArgs_, volumeArgs_, formatArgs_;
};
