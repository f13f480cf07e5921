// The caption reader on arbitrary bytes. Besides not crashing or hanging: a refused file has no cues
// and names a line within the file; a taken one has cues in playing order that do not overlap, end
// within 99 hours, and whose styled stretches lie inside their text; no cue text holds a NUL, and
// all the text together is no longer than the file (markup and entities only ever shorten it).
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "model/CaptionReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const CaptionReader::Result r = CaptionReader::Read(bytes);
    if (r.fault != CaptionReader::Fault::None) {
        if (!r.cues.isEmpty() || r.line < 0 || r.line > bytes.count('\n') + bytes.count('\r') + 1) abort();
        return 0;
    }
    if (r.cues.isEmpty() || r.cues.size() > CaptionReader::kMostCues) abort();
    qint64 length = 0;
    const CaptionCue* previous = nullptr;
    for (const CaptionCue& cue : r.cues) {
        if (cue.start < 0 || cue.stop < cue.start || cue.stop >= 100 * 3600 * 1000) abort();
        if (previous && (cue.start < previous->start || cue.start < previous->stop)) abort();
        previous = &cue;
        if (cue.text.contains(QChar(0))) abort();
        length += cue.text.size() + cue.voice.size();
        int end = 0;
        for (const CueSpan& s : cue.spans) {
            if (s.style == 0 || s.style > 7 || s.length <= 0 || s.from < end || s.from + s.length > cue.text.size())
                abort();
            end = s.from + s.length;
        }
        const CuePlace& p = cue.place;
        if (p.position != CuePlace::kAuto && (p.position < 0 || p.position > 100)) abort();
        if (p.linePercent && (p.line < 0 || p.line > 100)) abort();
    }
    if (length > bytes.size()) abort();
    return 0;
}
