// The caption reader on arbitrary bytes. Besides not crashing or hanging: a refused file has no cues
// and names a line within the file; a taken one has cues ordered by start (they may overlap, and may end
// before they start, as a browser keeps them), within 99 hours, each within the reader's bounds on lines
// and length, whose styled stretches lie inside their text and whose places are in range; no cue text
// holds a NUL, and all the text together is no longer than the file (markup and entities only ever
// shorten it, and no encoding makes more characters than bytes); and the WebVTT written of the cues
// reads back as the same cues, nothing skipped.
#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "model/CaptionReader.h"
#include "model/CaptionWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size));
    const CaptionReader::Result r = CaptionReader::Read(bytes);
    if (r.fault != CaptionReader::Fault::None) {
        if (!r.cues.isEmpty() || r.line < 0 || r.line > bytes.count('\n') + bytes.count('\r') + 1) abort();
        return 0;
    }
    if (r.cues.isEmpty() || r.cues.size() > CaptionReader::kMostCues || r.skipped < 0 || r.shortened < 0) abort();
    if ((r.skipped == 0) != (r.firstSkipped == 0)) abort();
    qint64 length = 0;
    const CaptionCue* previous = nullptr;
    for (const CaptionCue& cue : r.cues) {
        if (cue.start < 0 || cue.stop < 0 || cue.start >= 100 * 3600 * 1000 || cue.stop >= 100 * 3600 * 1000) abort();
        if (previous && cue.start < previous->start) abort();
        previous = &cue;
        if (cue.text.contains(QChar(0))) abort();
        if (cue.text.size() > CaptionReader::kLongestCue ||
            cue.text.count(QLatin1Char('\n')) >= CaptionReader::kMostCueLines)
            abort();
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
        if (!p.linePercent && p.line != CuePlace::kAuto && std::abs(p.line) > CuePlace::kFarthestLine) abort();
        if (p.size < 0 || p.size > 100) abort();
    }
    if (length > bytes.size()) abort();

    // Written as WebVTT (how SubRip is kept and served), the cues read back with the same times and
    // places; their text and styles too, unless a line of it is blank (the writer leaves such out).
    const CaptionReader::Result again = CaptionReader::Read(CaptionWriter::WebVtt(r.cues));
    if (again.fault != CaptionReader::Fault::None || again.cues.size() != r.cues.size() || again.skipped != 0 ||
        again.shortened != 0 || again.encoding != "UTF-8")
        abort();
    for (int i = 0; i < r.cues.size(); ++i) {
        const CaptionCue &a = r.cues.at(i), &b = again.cues.at(i);
        if (a.start != b.start || a.stop != b.stop || a.voice != b.voice) abort();
        if (a.place.line != b.place.line || a.place.linePercent != b.place.linePercent ||
            a.place.position != b.place.position || a.place.align != b.place.align || a.place.size != b.place.size ||
            a.place.lineAlign != b.place.lineAlign || a.place.positionAlign != b.place.positionAlign ||
            a.place.vertical != b.place.vertical)
            abort();
        const QStringList lines = a.text.split(QLatin1Char('\n'));
        if (std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.trimmed().isEmpty(); })) continue;
        if (a.text != b.text || a.spans.size() != b.spans.size()) abort();
        for (int k = 0; k < a.spans.size(); ++k)
            if (a.spans.at(k).from != b.spans.at(k).from || a.spans.at(k).length != b.spans.at(k).length ||
                a.spans.at(k).style != b.spans.at(k).style)
                abort();
    }
    return 0;
}
