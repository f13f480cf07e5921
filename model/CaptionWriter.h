#pragma once
#include <QByteArray>
#include <QVector>

#include "model/CaptionCue.h"

// Writes cues as WebVTT: how a SubRip file (or any track the reader took) is kept and served, so that
// the player and the hosts only ever hold one format. The text is escaped and its styled stretches
// written as <b>, <i> and <u>, the speaker as <v>, the place as cue settings: reading the output gives
// back the same cues, in the order given (the reader's: by start). A line of the text that is blank once
// its markup is gone is left out, since a blank line would end the cue.
class CaptionWriter {
public:
    static QByteArray WebVtt(const QVector<CaptionCue>& cues);
};
