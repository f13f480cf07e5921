#include "model/WebVttParser.h"

#include <algorithm>
#include <cmath>
#include <locale.h>
#include <stdlib.h>

#include "model/TimingDigits.h"

namespace {
using Why = RawCues::Why;
using TimingDigits::Digits;
using TimingDigits::IsDigit;

// ASCII white space as the rules count it: not the vertical tab, not U+00A0.
bool IsSpace(QChar c) {
    const ushort u = c.unicode();
    return u == ' ' || u == '\t' || u == '\n' || u == '\f' || u == '\r';
}

void SkipSpace(const QStringRef& s, int& at) {
    while (at < s.size() && IsSpace(s.at(at))) ++at;
}

enum class Stamp { Bad, Ok, Beyond };

// "[hours:]mm:ss.ttt": minutes and seconds of two digits each, thousandths of three, hours of any number
// of digits (then required); a first part of two digits up to 59 is minutes.
Stamp Timestamp(const QStringRef& s, int& at, qint32& ms) {
    if (at >= s.size() || !IsDigit(s.at(at))) return Stamp::Bad;
    qint64 v1 = 0, v2 = 0, v3 = 0, v4 = 0;
    const bool hours = Digits(s, at, v1) != 2 || v1 > 59;
    if (at >= s.size() || s.at(at) != QLatin1Char(':')) return Stamp::Bad;
    ++at;
    if (Digits(s, at, v2) != 2) return Stamp::Bad;
    if (at < s.size() && s.at(at) == QLatin1Char(':')) {
        ++at;
        if (Digits(s, at, v3) != 2) return Stamp::Bad;
    } else {
        if (hours) return Stamp::Bad;
        v3 = v2;
        v2 = v1;
        v1 = 0;
    }
    if (at >= s.size() || s.at(at) != QLatin1Char('.')) return Stamp::Bad;
    ++at;
    if (Digits(s, at, v4) != 3) return Stamp::Bad;
    if (v2 > 59 || v3 > 59) return Stamp::Bad;
    if (v1 > 99) return Stamp::Beyond;
    ms = qint32(((v1 * 60 + v2) * 60 + v3) * 1000 + v4);
    return Stamp::Ok;
}

// "digits[.digits]%" from 0 to 100, rounded to a whole percent (half up); false when it is none.
bool Percent(const QStringRef& v, int* out) {
    if (v.size() < 2 || v.back() != QLatin1Char('%')) return false;
    const QStringRef number = v.chopped(1);
    int at = 0;
    qint64 whole = 0;
    if (Digits(number, at, whole) == 0) return false;
    bool half = false, fraction = false;
    if (at < number.size() && number.at(at) == QLatin1Char('.')) {
        const int from = ++at;
        qint64 ignored = 0;
        if (Digits(number, at, ignored) == 0) return false;
        half = number.at(from).unicode() >= '5';
        for (int k = from; k < at; ++k) fraction = fraction || number.at(k) != QLatin1Char('0');
    }
    if (at != number.size() || whole > 100 || (whole == 100 && fraction)) return false;
    *out = int(whole) + (half ? 1 : 0);
    return true;
}

// A line number: an optional '-', digits with at most one '.' between two of them. The value is what a
// double holds, as a browser keeps it, so that a number past the largest double is none; it is drawn
// on a whole line (half up), and no farther than kFarthestLine.
bool LineNumber(const QStringRef& v, int* out) {
    int dots = 0;
    for (int i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c == QLatin1Char('-')) {
            if (i != 0) return false;
        } else if (c == QLatin1Char('.')) {
            if (++dots > 1 || i == 0 || i + 1 == v.size() || !IsDigit(v.at(i - 1)) || !IsDigit(v.at(i + 1)))
                return false;
        } else if (!IsDigit(c)) {
            return false;
        }
    }
    // The text is digits, '-' and '.' only: the C locale's strtod reads it exactly, whatever the
    // program's locale says a decimal point is.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const QByteArray latin = v.toLatin1();
    const double x = strtod_l(latin.constData(), nullptr, c);
    if (std::isinf(x)) return false;
    const double far = CuePlace::kFarthestLine;
    *out = int(std::floor(std::clamp(x, -far, far) + 0.5));
    return true;
}

void ReadSetting(const QStringRef& name, const QStringRef& value, CuePlace& place) {
    // "name:value,alignment" for line and position: an alignment that is none leaves the value standing.
    const int comma = value.indexOf(QLatin1Char(','));
    const QStringRef first = comma < 0 ? value : value.left(comma);
    const QStringRef second = comma < 0 ? QStringRef() : value.mid(comma + 1);
    int n = 0;
    if (name == QLatin1String("vertical")) {
        if (value == QLatin1String("rl")) place.vertical = CuePlace::Vertical::GrowingLeft;
        if (value == QLatin1String("lr")) place.vertical = CuePlace::Vertical::GrowingRight;
    } else if (name == QLatin1String("line")) {
        if (std::none_of(first.begin(), first.end(), IsDigit)) return;
        const bool percent = first.endsWith(QLatin1Char('%'));
        if (percent ? !Percent(first, &n) : !LineNumber(first, &n)) return;
        place.line = qint16(n);
        place.linePercent = percent;
        using L = CuePlace::LineAlign;
        if (second == QLatin1String("start")) place.lineAlign = L::Start;
        if (second == QLatin1String("center")) place.lineAlign = L::Center;
        if (second == QLatin1String("end")) place.lineAlign = L::End;
    } else if (name == QLatin1String("position")) {
        if (!Percent(first, &n)) return;
        place.position = qint16(n);
        using P = CuePlace::PositionAlign;
        if (second == QLatin1String("line-left")) place.positionAlign = P::LineLeft;
        if (second == QLatin1String("center")) place.positionAlign = P::Center;
        if (second == QLatin1String("line-right")) place.positionAlign = P::LineRight;
    } else if (name == QLatin1String("size")) {
        if (Percent(value, &n)) place.size = qint16(n);
    } else if (name == QLatin1String("align")) {
        using A = CuePlace::Align;
        static const struct {
            const char* name;
            A align;
        } kAligns[] = {
            {"start", A::Start}, {"center", A::Center}, {"end", A::End}, {"left", A::Left}, {"right", A::Right}};
        for (const auto& a : kAligns)
            if (value == QLatin1String(a.name)) place.align = a.align;
    }
}

// A block's first line names a style sheet or a region when it is the word alone, white space after it.
bool IsKeyword(const QString& buffer, QLatin1String word) {
    if (!buffer.startsWith(word)) return false;
    for (int i = word.size(); i < buffer.size(); ++i)
        if (!IsSpace(buffer.at(i))) return false;
    return true;
}

// The parser's place in the text; `line` is the 1-based line `at` is on.
struct Reading {
    const QString& in;
    RawCues& out;
    int at = 0;
    int line = 1;
    bool seenCue = false;

    bool AtEnd() const { return at >= in.size(); }

    // Collects a WebVTT block and, when it is a cue, adds it.
    void Block(bool inHeader) {
        int lineCount = 0, previousAt = at, previousLine = line;
        QString buffer;
        bool seenArrow = false, haveCue = false, beyond = false;
        int cueLine = 0;
        RawCues::Cue cue;
        for (;;) {
            const int start = at, lineNumber = line;
            const int end = in.indexOf(QLatin1Char('\n'), at);
            const QStringRef text = in.midRef(start, (end < 0 ? in.size() : end) - start);
            ++lineCount;
            const bool seenEof = end < 0;
            at = seenEof ? in.size() : end + 1;
            if (!seenEof) ++line;
            if (text.contains(QLatin1String("-->"))) {
                if (inHeader || !(lineCount == 1 || (lineCount == 2 && !seenArrow))) {
                    at = previousAt;  // this line begins the next block
                    line = previousLine;
                    break;
                }
                seenArrow = true;
                previousAt = at;
                previousLine = line;
                cue = RawCues::Cue();
                beyond = false;
                cueLine = lineNumber;
                haveCue = WebVttParser::ReadTiming(text, cue, &beyond);
                if (haveCue) {
                    buffer.clear();
                    seenCue = true;
                } else {
                    // Cut short when the timing line is the file's last and nothing ends it.
                    out.Skip(lineNumber, seenEof ? Why::CutShort : Why::BadTiming);
                }
            } else if (text.isEmpty()) {
                break;
            } else {
                // A style sheet or a region is passed over: its text is read no further than here.
                if (!inHeader && lineCount == 2 && !seenCue &&
                    (IsKeyword(buffer, QLatin1String("STYLE")) || IsKeyword(buffer, QLatin1String("REGION"))))
                    buffer.clear();
                if (!buffer.isEmpty()) buffer += QLatin1Char('\n');
                buffer += text;
                previousAt = at;
                previousLine = line;
            }
            if (seenEof) break;
        }
        if (!haveCue) return;
        if (beyond) return out.Skip(cueLine, Why::BeyondHours);
        cue.text = buffer;
        out.Add(std::move(cue), cueLine);
    }

    void SkipLineBreaks() {
        while (at < in.size() && in.at(at) == QLatin1Char('\n')) {
            ++at;
            ++line;
        }
    }
};
}  // namespace

bool WebVttParser::ReadTiming(const QStringRef& line, RawCues::Cue& cue, bool* beyondHours) {
    int at = 0;
    SkipSpace(line, at);
    const Stamp start = Timestamp(line, at, cue.start);
    if (start == Stamp::Bad) return false;
    SkipSpace(line, at);
    if (line.mid(at, 3) != QLatin1String("-->")) return false;
    at += 3;
    SkipSpace(line, at);
    const Stamp stop = Timestamp(line, at, cue.stop);
    if (stop == Stamp::Bad) return false;
    *beyondHours = start == Stamp::Beyond || stop == Stamp::Beyond;
    ReadSettings(line.mid(at), cue.place);
    return true;
}

void WebVttParser::ReadSettings(const QStringRef& settings, CuePlace& place) {
    for (int i = 0; i < settings.size();) {
        while (i < settings.size() && IsSpace(settings.at(i))) ++i;
        const int start = i;
        while (i < settings.size() && !IsSpace(settings.at(i))) ++i;
        const QStringRef word = settings.mid(start, i - start);
        const int colon = word.indexOf(QLatin1Char(':'));
        if (colon > 0 && colon + 1 < word.size()) ReadSetting(word.left(colon), word.mid(colon + 1), place);
    }
}

bool WebVttParser::Parse(const QString& text, RawCues& out) {
    const QLatin1String signature("WEBVTT");
    if (!text.startsWith(signature)) return false;
    if (text.size() > signature.size()) {
        const QChar next = text.at(signature.size());
        if (next != QLatin1Char(' ') && next != QLatin1Char('\t') && next != QLatin1Char('\n')) return false;
    }
    Reading r{text, out};
    // The rest of the signature's line is the file's own description, read no further.
    r.at = text.indexOf(QLatin1Char('\n'));
    if (r.at < 0) return true;
    ++r.at;
    r.line = 2;
    if (r.AtEnd()) return true;
    if (text.at(r.at) != QLatin1Char('\n')) {
        r.Block(true);
    } else {
        ++r.at;
        ++r.line;
    }
    r.SkipLineBreaks();
    while (!r.AtEnd()) {
        r.Block(false);
        r.SkipLineBreaks();
    }
    return true;
}
