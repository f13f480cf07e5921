#include "model/CueTimeline.h"

#include <algorithm>

namespace CueTimeline {

QVector<qint32> Reach(const QVector<CaptionCue>& cues) {
    QVector<qint32> reach;
    reach.reserve(cues.size());
    qint32 latest = 0;
    for (const CaptionCue& cue : cues) {
        latest = std::max(latest, cue.stop);
        reach.append(latest);
    }
    return reach;
}

QVector<int> Showing(const QVector<CaptionCue>& cues, const QVector<qint32>& reach, qint64 ms) {
    QVector<int> showing;
    if (reach.size() != cues.size()) return showing;
    const auto after =
        std::upper_bound(cues.begin(), cues.end(), ms, [](qint64 at, const CaptionCue& cue) { return at < cue.start; });
    // Every cue from here back starts at or before the moment; none before `j` can still show once
    // the latest stop up to it has passed.
    for (int j = int(after - cues.begin()) - 1; j >= 0 && reach.at(j) > ms; --j)
        if (ms < cues.at(j).stop) showing.prepend(j);
    return showing;
}

CaptionCue Stacked(const QVector<CaptionCue>& cues, const QVector<int>& showing) {
    if (showing.isEmpty()) return CaptionCue();
    if (showing.size() == 1) return cues.at(showing.first());  // most moments: nothing to stack
    const CaptionCue& earliest = cues.at(showing.first());
    CaptionCue out;
    out.place = earliest.place;
    out.voice = earliest.voice;
    out.start = earliest.start;
    out.stop = earliest.stop;
    // As browsers lay out cues that show at once: the earliest on its line, each later one above.
    for (int k = showing.size() - 1; k >= 0; --k) {
        const CaptionCue& cue = cues.at(showing.at(k));
        if (!out.text.isEmpty()) out.text += QLatin1Char('\n');
        const int offset = out.text.size();
        out.text += cue.text;
        for (CueSpan span : cue.spans) {
            span.from += offset;
            out.spans.append(span);
        }
        out.start = std::max(out.start, cue.start);  // the stack changes when a cue comes or goes
        out.stop = std::min(out.stop, cue.stop);
        if (out.voice != cue.voice) out.voice.clear();
    }
    return out;
}

}  // namespace CueTimeline
