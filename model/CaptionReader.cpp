#include "model/CaptionReader.h"

#include <algorithm>

#include "model/CaptionText.h"
#include "model/CueMarkup.h"
#include "model/RawCues.h"
#include "model/SubRipParser.h"
#include "model/WebVttParser.h"

namespace {
using Fault = CaptionReader::Fault;

// One line break, LF, for CR LF and CR alone; NUL read as U+FFFD (WebVTT's rule, harmless in SubRip).
QString Normalised(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            out += QLatin1Char('\n');
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) ++i;
        } else if (c.unicode() == 0) {
            out += QChar(QChar::ReplacementCharacter);
        } else {
            out += c;
        }
    }
    return out;
}

int LineOf(const QString& text, int at) {
    int line = 1;
    for (int i = 0; i < at; ++i) {
        if (text.at(i) == QLatin1Char('\r') && !(i + 1 < at && text.at(i + 1) == QLatin1Char('\n'))) ++line;
        if (text.at(i) == QLatin1Char('\n')) ++line;
    }
    return line;
}

// Why nothing at all could be read, when cues were tried and each was left out.
Fault Nothing(const RawCues& raw) {
    if (raw.skipped == 0) return Fault::NoCues;
    if (raw.onlyCutShort) return Fault::CutShort;
    return raw.firstWhy == RawCues::Why::BeyondHours ? Fault::HoursBeyond99 : Fault::BadTiming;
}
}  // namespace

CaptionReader::Result CaptionReader::Read(const QByteArray& bytes, const QString& name, const QString& lang) {
    Result r;
    auto fail = [&r](Fault fault, int line) {
        r.fault = fault;
        r.line = line;
        r.cues.clear();
        return r;
    };
    if (bytes.size() > kLargestFile) return fail(Fault::TooLarge, 0);
    const CaptionText::Decoded decoded = CaptionText::Decode(bytes, lang);
    r.encoding = decoded.encoding;
    if (!decoded.ok) return fail(Fault::NotText, 0);
    const bool webVtt = decoded.text.startsWith(QLatin1String("WEBVTT"));
    // NUL is a replacement character to WebVTT, whose signature says the file is text; in anything else
    // it says the file is not (a picture, a program, UTF-16 without its byte order mark).
    if (!webVtt)
        if (const int nul = decoded.text.indexOf(QChar(0)); nul >= 0)
            return fail(Fault::NotText, LineOf(decoded.text, nul));
    if (!webVtt && name.endsWith(QLatin1String(".vtt"), Qt::CaseInsensitive)) return fail(Fault::NotCaptions, 0);

    const QString text = Normalised(decoded.text);
    RawCues raw;
    raw.most = kMostCues;
    r.format = webVtt ? Format::WebVtt : Format::SubRip;
    const bool read = webVtt ? WebVttParser::Parse(text, raw) : SubRipParser::Parse(text, kMostCueLines, raw);
    if (!read) return fail(Fault::NotCaptions, 0);
    r.skipped = raw.skipped;
    r.firstSkipped = raw.firstSkipped;
    if (raw.cues.isEmpty()) return fail(Nothing(raw), raw.firstSkipped);

    r.cues.reserve(raw.cues.size());
    for (RawCues::Cue& c : raw.cues) {
        CaptionCue cue;
        cue.start = c.start;
        cue.stop = c.stop;
        cue.place = c.place;
        if (webVtt) CueMarkup::ReadWebVtt(c.text, cue);
        else CueMarkup::ReadSubRip(c.text, cue);
        if (CueMarkup::Bound(cue, kMostCueLines, kLongestCue)) ++r.shortened;
        c.text.clear();
        r.cues.append(std::move(cue));
    }
    // Shown together where they overlap; listed in the transcript by start.
    std::stable_sort(r.cues.begin(), r.cues.end(),
                     [](const CaptionCue& a, const CaptionCue& b) { return a.start < b.start; });
    return r;
}

const char* CaptionReader::FaultName(Fault fault) {
    switch (fault) {
    case Fault::None:
        return "none";
    case Fault::NotCaptions:
        return "not WebVTT or SubRip";
    case Fault::NotText:
        return "not text";
    case Fault::CutShort:
        return "cut short";
    case Fault::BadTiming:
        return "unreadable timing";
    case Fault::HoursBeyond99:
        return "hours beyond 99";
    case Fault::EndBeforeStart:
        return "a cue ends before it starts";
    case Fault::Unordered:
        return "cues out of order";
    case Fault::Overlapping:
        return "overlapping cues";
    case Fault::LineTooLong:
        return "a line too long";
    case Fault::TooLarge:
        return "file too large";
    case Fault::TooManyCues:
        return "too many cues";
    case Fault::NoCues:
        return "no cues";
    }
    return "unknown";
}
