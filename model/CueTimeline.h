#pragma once
#include <QVector>

#include "model/CaptionCue.h"

// Which cues of a track show at a moment. A track's cues come ordered by start and may overlap (two
// speakers at once, rolling captions, a merged track); `Reach` gives, for each cue, the latest stop
// of it and of every cue before it, so that the cues still showing are found by walking back only as
// far as a cue could still be showing, not through the whole track.
namespace CueTimeline {

QVector<qint32> Reach(const QVector<CaptionCue>& cues);

// The indexes of the cues showing at `ms` (start <= ms < stop), in order of start.
QVector<int> Showing(const QVector<CaptionCue>& cues, const QVector<qint32>& reach, qint64 ms);

// Cues that show together as one, stacked as a browser lays them out: the earliest on the line it
// asks for, each later one above it, all in the earliest one's place; each keeps its own styled
// stretches. The speaker is kept only when all share it.
CaptionCue Stacked(const QVector<CaptionCue>& cues, const QVector<int>& showing);

}  // namespace CueTimeline
