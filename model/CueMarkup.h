#pragma once
#include <QString>

#include "model/CaptionCue.h"

// A cue's text as the learner reads it, from the text as its file wrote it: tags become styles (b, i,
// u) or the speaker (v), entities are decoded, the rest of the markup goes. The two formats differ in
// what is markup: WebVTT's '<' always opens a tag; SubRip's only opens the tags its writers use (b, i, u,
// s, font), any other '<' is text, and its ASS override blocks ("{\an8}") go, their alignment moving the
// cue. Control characters other than tab and line break are dropped: nothing draws them.
//
// Nesting depth is counted, never stored, and every scan ahead is bounded, so that no input makes the
// work grow faster than the text.
class CueMarkup {
public:
    CueMarkup() = delete;

    static void ReadWebVtt(const QString& raw, CaptionCue& cue);
    static void ReadSubRip(const QString& raw, CaptionCue& cue);

    // Cuts the shown text to `mostLines` lines and `longest` UTF-16 units (never inside a surrogate
    // pair), the styled stretches with it. True when it cut.
    static bool Bound(CaptionCue& cue, int mostLines, int longest);

private:
    static void Read(const QString& raw, bool subRip, CaptionCue& cue);
};
