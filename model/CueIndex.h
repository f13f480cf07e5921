#pragma once
#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

#include "model/CaptionCue.h"

// The words of every stored caption track, in the full-text table `cues` (core/CaptionTables), for
// the search across a course's lectures. A cue's text is indexed folded (SearchFold) and kept as
// shown; the query is folded the same way and bound as a value.
//
// Thread: GUI thread only, on the default connection, as model/Store.
class CueIndex {
public:
    CueIndex() = delete;

    // One track of one item: the publisher's (origin 0) or the learner's own (origin 1) in a language.
    struct Track {
        QByteArray lid, cid, mid;
        QString lang;
        int origin = 0;
    };
    // A cue that holds every word searched for.
    struct Hit {
        QByteArray mid;
        QString lang;
        qint32 start = 0, stop = 0;      // milliseconds
        QString text;                    // as shown
        QVector<QPair<int, int>> marks;  // the stretches of text (start, length) that matched
    };

    // Replaces the track's cues with `cues`, all or nothing. False when the database refused.
    static bool IndexTrack(const Track& track, const QVector<CaptionCue>& cues);
    static bool RemoveTrack(const Track& track);
    // Every cue of every track of the course: its files are gone.
    static bool RemoveCourse(const QByteArray& lid, const QByteArray& cid);

    // The cues of the course holding every word of `typed` (the last one as typed so far), in the
    // order they were indexed, at most `most`. Nothing for a text without words. `ok` is false when
    // the database failed.
    static QVector<Hit> Find(const QByteArray& lid, const QByteArray& cid, const QString& typed, int most,
                             bool* ok = nullptr);
};
