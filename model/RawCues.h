#pragma once
#include <QString>
#include <QVector>

#include "model/CaptionCue.h"

// The cues a format's parser found, before their markup is read: their times and place as the file
// wrote them, their text raw. Also what was left out and why, so that the reader can name the fault
// of a file of which nothing at all could be read.
struct RawCues {
    struct Cue {
        qint32 start = 0, stop = 0;
        CuePlace place;
        QString text;  // lines joined by '\n', markup and entities as written
    };
    enum class Why { BadTiming, CutShort, BeyondHours, TooMany };

    QVector<Cue> cues;  // in the file's order; at most `most`
    int most = 0;
    int skipped = 0;
    int firstSkipped = 0;  // the 1-based line of the first cue left out
    Why firstWhy = Why::BadTiming;
    bool onlyCutShort = true;  // every cue left out was cut by the file's end

    void Add(Cue&& cue, int line) {
        if (cues.size() >= most) return Skip(line, Why::TooMany);
        cues.append(std::move(cue));
    }
    void Skip(int line, Why why) {
        if (skipped++ == 0) {
            firstSkipped = line;
            firstWhy = why;
        }
        if (why != Why::CutShort) onlyCutShort = false;
    }
};
