#include "model/SubRipParser.h"

#include <QVector>
#include <algorithm>

#include "model/TimingDigits.h"

namespace {
using Why = RawCues::Why;
using TimingDigits::Digits;
using TimingDigits::IsDigit;

// Blank: white space and control characters only (a DOS end-of-file mark, a stray form feed).
bool IsBlank(const QStringRef& line) {
    for (const QChar c : line)
        if (!c.isSpace() && c.category() != QChar::Other_Control) return false;
    return true;
}

bool AllDigits(const QStringRef& line) {
    const QStringRef t = line.trimmed();
    return !t.isEmpty() && std::all_of(t.begin(), t.end(), IsDigit);
}

// A line that means to be a timing: a digit first, an arrow in it. One that does not read is a cue lost.
bool IsTimingLine(const QStringRef& line) {
    const QStringRef t = line.trimmed();
    return !t.isEmpty() && IsDigit(t.at(0)) && t.contains(QLatin1String("-->"));
}

enum class Stamp { Bad, Ok, Beyond };

// "h:mm:ss,fff" or "mm:ss,fff", one or two digits to minutes and seconds (hand-made files drop a zero),
// ',' or '.' before one to three digits of fraction, or no fraction at all.
Stamp Time(const QStringRef& s, int& at, qint32& ms) {
    qint64 parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int count = 0;
    for (;;) {
        digits[count] = Digits(s, at, parts[count]);
        if (digits[count] == 0) return Stamp::Bad;
        ++count;
        if (count == 3 || at >= s.size() || s.at(at) != QLatin1Char(':')) break;
        ++at;
    }
    if (count < 2) return Stamp::Bad;
    qint64 milli = 0;
    if (at < s.size() && (s.at(at) == QLatin1Char(',') || s.at(at) == QLatin1Char('.'))) {
        ++at;
        const int n = Digits(s, at, milli);
        if (n == 0 || n > 3) return Stamp::Bad;
        for (int k = n; k < 3; ++k) milli *= 10;
    }
    const int m = count - 2;  // where the minutes are
    if (digits[m] > 2 || digits[m + 1] > 2 || parts[m] > 59 || parts[m + 1] > 59) return Stamp::Bad;
    const qint64 hours = count == 3 ? parts[0] : 0;
    if (hours > 99) return Stamp::Beyond;
    ms = qint32(((hours * 60 + parts[m]) * 60 + parts[m + 1]) * 1000 + milli);
    return Stamp::Ok;
}

void SkipSpace(const QStringRef& s, int& at) {
    while (at < s.size() && s.at(at).isSpace()) ++at;
}
}  // namespace

bool SubRipParser::ReadTiming(const QStringRef& line, RawCues::Cue& cue, bool* beyondHours) {
    int at = 0;
    SkipSpace(line, at);
    const Stamp start = Time(line, at, cue.start);
    if (start == Stamp::Bad) return false;
    SkipSpace(line, at);
    if (line.mid(at, 3) != QLatin1String("-->")) return false;
    at += 3;
    SkipSpace(line, at);
    const Stamp stop = Time(line, at, cue.stop);
    if (stop == Stamp::Bad || (at < line.size() && !line.at(at).isSpace())) return false;
    *beyondHours = start == Stamp::Beyond || stop == Stamp::Beyond;
    return true;
}

bool SubRipParser::Parse(const QString& text, int mostLines, RawCues& out) {
    const QVector<QStringRef> lines = text.splitRef(QLatin1Char('\n'));
    const int n = lines.size();
    bool sawTiming = false;
    bool open = false;  // a cue is taking text
    RawCues::Cue cue;
    int cueLine = 0, cueLines = 0;
    auto close = [&] {
        if (open) out.Add(std::move(cue), cueLine);
        open = false;
    };
    for (int i = 0; i < n; ++i) {
        const QStringRef& line = lines.at(i);
        if (IsTimingLine(line)) {
            sawTiming = true;
            close();
            cue = RawCues::Cue();
            bool beyond = false;
            const bool read = ReadTiming(line, cue, &beyond);
            const bool last = i + 1 == n;
            if (!read) out.Skip(i + 1, last ? Why::CutShort : Why::BadTiming);
            else if (beyond) out.Skip(i + 1, Why::BeyondHours);
            open = read && !beyond;
            cueLine = i + 1;
            cueLines = 0;
            continue;
        }
        if (IsBlank(line)) continue;
        if (AllDigits(line)) {
            // The next cue's number, before its timing (blank lines or none above it).
            if (i + 1 < n && IsTimingLine(lines.at(i + 1))) continue;
            // A number opening a block that has no timing: a cue lost, its lines with it.
            const bool opensBlock = i == 0 || IsBlank(lines.at(i - 1));
            if (opensBlock) {
                close();
                int j = i + 1;
                while (j < n && IsBlank(lines.at(j))) ++j;
                out.Skip(i + 1, j >= n ? Why::CutShort : Why::BadTiming);
                while (i + 1 < n && !IsTimingLine(lines.at(i + 1)) &&
                       !(IsBlank(lines.at(i)) && AllDigits(lines.at(i + 1))))
                    ++i;
                continue;
            }
        }
        if (!open || cueLines > mostLines) continue;
        if (cueLines++ > 0) cue.text += QLatin1Char('\n');
        cue.text += line;
    }
    close();
    return sawTiming;
}
