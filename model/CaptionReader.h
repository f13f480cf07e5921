#pragma once
#include <QByteArray>
#include <QVector>

#include "model/CaptionCue.h"

// Reads a caption file, WebVTT or SubRip, into its cues. The file comes from a publisher or from the
// learner's disk and may be anything: every input ends in a list of cues or in one named fault, in time
// and memory bounded by the limits below (a larger input is refused before it is looked at).
//
// The track is taken whole or not at all: a fault anywhere refuses it, so that the learner is told
// once, in the caption menu, instead of watching a track that goes wrong half-way. Cues must come in
// playing order and must not overlap: a player shows one cue at a time.
class CaptionReader {
public:
    enum class Format { WebVtt, SubRip };
    // The numbers are stored (the `captions` table's state): a new fault goes at the end.
    enum class Fault {
        None,
        NotCaptions,     // neither the WebVTT signature nor a SubRip cue at the start
        NotText,         // NUL or control bytes, or bytes that are no UTF-8
        CutShort,        // the file ends inside a cue's number or timing
        BadTiming,       // a timing line that does not read as "start --> stop"
        HoursBeyond99,   // a time of 100 hours or more
        EndBeforeStart,  // a cue that stops before it starts
        Unordered,       // a cue that starts before the one above it
        Overlapping,     // a cue that starts before the one above it has stopped
        LineTooLong,     // a line beyond kLongestLine bytes
        TooLarge,        // a file beyond kLargestFile bytes
        TooManyCues,     // more than kMostCues cues
        NoCues,          // a well-formed file without a single cue
    };
    static constexpr int kLargestFile = 8 * 1024 * 1024;
    static constexpr int kLongestLine = 4096;
    static constexpr int kMostCues = 100000;

    struct Result {
        Fault fault = Fault::None;
        int line = 0;  // the 1-based line the fault was found on; 0 for the whole file
        Format format = Format::WebVtt;
        QVector<CaptionCue> cues;  // empty unless fault is None
    };

    static Result Read(const QByteArray& bytes);

    // A short English name of a fault, for tools and test output; the player's menu translates its own.
    static const char* FaultName(Fault fault);
};
