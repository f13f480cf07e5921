#pragma once
#include <QByteArray>
#include <QVector>

#include "model/CaptionCue.h"

// Writes cues as WebVTT: how a SubRip file (or any track the reader took) is kept and served, so that
// the player and the hosts only ever hold one format. The text is escaped and its styled stretches
// written as <b>, <i> and <u>, the speaker as <v>, the place as cue settings: reading the output gives
// back the same cues. Escapes and tags lengthen a line: cues read from lines near the reader's limit
// may come out beyond it, and the reader then refuses the output (LineTooLong); callers that keep the
// output read it back first.
class CaptionWriter {
public:
    static QByteArray WebVtt(const QVector<CaptionCue>& cues);
};
