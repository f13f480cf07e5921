#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

#include "model/CaptionCue.h"

// Reads a caption file, WebVTT or SubRip, into its cues. The file comes from a publisher or from the
// learner's disk and may be anything: every input ends in a list of cues or in one named fault, in time
// and memory bounded by the limits below (a larger input is refused before it is looked at).
//
// A track is read as a browser reads it: a cue whose timing does not read is left out and the rest kept,
// and the result says how many were left out, for the caption menu to tell. A file is refused only when
// it holds no captions at all: no WebVTT signature in a ".vtt", neither WebVTT nor SubRip otherwise, not
// text in any encoding, or not one cue that reads. Cues may overlap (they are shown together) and come
// out ordered by their start, cues that start together in the file's order. WebVTT is read by the W3C
// file-parsing rules; SubRip as the tools of the world write it (numbers or none, ',' or '.', any line
// ends, ASS tags such as {\an8}). A file that is not UTF-8 or UTF-16 with its byte order mark is read in
// the code page that uchardet names; the cues are always Unicode, whatever the file was.
class CaptionReader {
public:
    enum class Format { WebVtt, SubRip };
    // The numbers are stored (the `captions` table's state): a new fault goes at the end. Unordered,
    // Overlapping, LineTooLong, EndBeforeStart and TooManyCues are no longer given (such files are read),
    // but rows written before may hold them.
    enum class Fault {
        None,
        NotCaptions,     // a ".vtt" without the WebVTT signature, or neither WebVTT nor SubRip
        NotText,         // bytes that no encoding makes text of (a SubRip file with NUL bytes: binary)
        CutShort,        // no cue read, and the only ones tried were cut short by the file's end
        BadTiming,       // no cue read: every timing line tried was unreadable
        HoursBeyond99,   // no cue read: every one tried was at 100 hours or more
        EndBeforeStart,  // (no longer given)
        Unordered,       // (no longer given)
        Overlapping,     // (no longer given)
        LineTooLong,     // (no longer given)
        TooLarge,        // a file beyond kLargestFile bytes
        TooManyCues,     // (no longer given: the cues beyond kMostCues are skipped)
        NoCues,          // a well-formed file without a single cue
    };
    static constexpr int kLargestFile = 8 * 1024 * 1024;
    static constexpr int kMostCues = 100000;
    // What one cue may show, so that a hostile track cannot make the renderer lay out (and paint into an
    // image) a page of text: beyond these the cue's text is cut, and the cue counted as shortened.
    static constexpr int kMostCueLines = 16;
    static constexpr int kLongestCue = 1024;  // UTF-16 units of shown text, line breaks included

    struct Result {
        Fault fault = Fault::None;
        int line = 0;  // the 1-based line the fault was found on; 0 for the whole file
        Format format = Format::WebVtt;
        QVector<CaptionCue> cues;  // by start; empty unless fault is None
        int skipped = 0;           // cues left out: timing unreadable or cut short, 100 hours on, past kMostCues
        int firstSkipped = 0;      // the 1-based line of the first cue left out; 0 when none was
        int shortened = 0;         // cues whose text was cut to kMostCueLines and kLongestCue
        QByteArray encoding;       // what the bytes were read as: "UTF-8", "UTF-16LE", "WINDOWS-1256"...
    };

    // `name` is the file's name or path: one ending in ".vtt" must be WebVTT; any other is told by its
    // content. `lang` is the track's language when it is known: it decides the code page where the
    // detector cannot (CaptionText::Decode).
    static Result Read(const QByteArray& bytes, const QString& name = QString(), const QString& lang = QString());

    // A short English name of a fault, for tools and test output; the player's menu translates its own.
    static const char* FaultName(Fault fault);
};
