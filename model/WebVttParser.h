#pragma once
#include <QString>
#include <QStringRef>

#include "model/RawCues.h"

// WebVTT's file-parsing rules as the W3C writes them and browsers follow them: the signature, the header
// block, then blocks that are cues, style sheets, regions or nothing (NOTE and anything unknown). A block
// whose timing line does not read is left out and counted; a cue's line alone may end it, so cues need no
// blank line between them. Style sheets and regions are recognised and passed over: the player has no
// use for them. Of the cue settings, line, position, size, align and vertical are kept.
//
// The text is as CaptionText decoded it, with NUL already U+FFFD and every line break a single LF.
class WebVttParser {
public:
    WebVttParser() = delete;

    // False when the text does not begin with the signature ("WEBVTT" alone, or followed by a space, a
    // tab or a line break): not WebVTT, nothing read.
    static bool Parse(const QString& text, RawCues& out);

    // A timing line "start --> stop settings"; false when it does not read. `beyondHours` is set when it
    // reads but a time is past what a cue may hold (99:59:59.999).
    static bool ReadTiming(const QStringRef& line, RawCues::Cue& cue, bool* beyondHours);
    static void ReadSettings(const QStringRef& settings, CuePlace& place);
};
