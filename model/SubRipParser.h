#pragma once
#include <QString>
#include <QStringRef>

#include "model/RawCues.h"

// SubRip as the tools of the world write it: cue numbers or none (and wrong ones), ',' or '.' before the
// milliseconds, a blank line between cues or none, text after a blank line inside a cue, and whatever
// follows the stop time on its line (coordinates) ignored. A timing line that does not read, or a
// numbered block without one, is left out and counted; the text up to the next timing is its own.
//
// The text is as CaptionText decoded it, every line break a single LF.
class SubRipParser {
public:
    SubRipParser() = delete;

    // False when no line of the text is a timing line, even an unreadable one: not SubRip. A cue keeps
    // at most `mostLines` + 1 lines of text, enough for the reader to see that it must cut it.
    static bool Parse(const QString& text, int mostLines, RawCues& out);

    // "[h:]mm:ss[,.]fff --> [h:]mm:ss[,.]fff ..."; false when it does not read. `beyondHours` is set when
    // it reads but a time is past 99:59:59.999.
    static bool ReadTiming(const QStringRef& line, RawCues::Cue& cue, bool* beyondHours);
};
