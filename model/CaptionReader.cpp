#include "model/CaptionReader.h"

#include <QStringRef>
#include <QTextCodec>
#include <QVector>
#include <algorithm>

namespace {
using Fault = CaptionReader::Fault;

struct Lines {
    QString text;
    QVector<QStringRef> lines;
    bool endsWithBreak = false;
};

bool IsBlank(const QStringRef& line) {
    return line.trimmed().isEmpty();
}

bool HasArrow(const QStringRef& line) {
    return line.contains(QLatin1String("-->"));
}

bool AllDigits(const QStringRef& line) {
    const QStringRef t = line.trimmed();
    if (t.isEmpty()) return false;
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
}

// A word at the start of a line: the word alone or followed by a space or a tab.
bool StartsWithWord(const QStringRef& line, QLatin1String word) {
    if (!line.startsWith(word)) return false;
    if (line.size() == word.size()) return true;
    const QChar next = line.at(word.size());
    return next == QLatin1Char(' ') || next == QLatin1Char('\t');
}

// Checks the bytes before a character is decoded: control bytes, line lengths and UTF-8.
Fault Split(QByteArray bytes, Lines& out, int& faultLine) {
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    int line = 1, lineStart = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        const uchar c = uchar(bytes.at(i));
        if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n') ++i;
            ++line;
            lineStart = i + 1;
            continue;
        }
        if ((c < 0x20 && c != '\t' && c != '\f') || c == 0x7f) {
            faultLine = line;
            return Fault::NotText;
        }
        if (i - lineStart >= CaptionReader::kLongestLine) {
            faultLine = line;
            return Fault::LineTooLong;
        }
    }
    QTextCodec::ConverterState state;
    out.text = QTextCodec::codecForMib(106)->toUnicode(bytes.constData(), bytes.size(), &state);
    if (state.invalidChars > 0) return Fault::NotText;
    if (state.remainingChars > 0) return Fault::CutShort;  // a character cut in two by the file's end
    out.endsWithBreak = out.text.endsWith(QLatin1Char('\n')) || out.text.endsWith(QLatin1Char('\r'));
    int start = 0;
    const QString& t = out.text;
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) != QLatin1Char('\n') && t.at(i) != QLatin1Char('\r')) continue;
        out.lines << t.midRef(start, i - start);
        if (t.at(i) == QLatin1Char('\r') && i + 1 < t.size() && t.at(i + 1) == QLatin1Char('\n')) ++i;
        start = i + 1;
    }
    if (start < t.size()) out.lines << t.midRef(start);
    return Fault::None;
}

// "[h:]mm:ss.fff" (WebVTT) or "hh:mm:ss,fff" (SubRip); both separators are taken in both forms, and one
// to three digits of fraction, as files written by hand have them.
Fault ReadTime(const QStringRef& text, qint32& ms) {
    const QStringRef t = text.trimmed();
    int fractionAt = -1;
    for (int i = t.size() - 1; i >= 0; --i)
        if (t.at(i) == QLatin1Char('.') || t.at(i) == QLatin1Char(',')) {
            fractionAt = i;
            break;
        }
    if (fractionAt < 0) return Fault::BadTiming;
    const QStringRef fraction = t.mid(fractionAt + 1);
    const QVector<QStringRef> parts = t.left(fractionAt).split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3 || fraction.isEmpty() || fraction.size() > 3) return Fault::BadTiming;
    for (const QStringRef& p : parts)
        if (!AllDigits(p) || p.size() != p.trimmed().size()) return Fault::BadTiming;
    if (!AllDigits(fraction)) return Fault::BadTiming;
    qint64 hours = 0;
    if (parts.size() == 3) {
        // Leading zeros aside, more than two digits cannot be 99 hours or less.
        const QString h = parts.at(0).toString();
        int firstNonZero = 0;
        while (firstNonZero < h.size() - 1 && h.at(firstNonZero) == QLatin1Char('0')) ++firstNonZero;
        if (h.size() - firstNonZero > 2) return Fault::HoursBeyond99;
        hours = h.toInt();
    }
    const QStringRef& minutesText = parts.at(parts.size() - 2);
    const QStringRef& secondsText = parts.at(parts.size() - 1);
    if (minutesText.size() > 2 || secondsText.size() > 2) return Fault::BadTiming;
    const int minutes = minutesText.toInt(), seconds = secondsText.toInt();
    if (minutes > 59 || seconds > 59) return Fault::BadTiming;
    int milli = fraction.toInt();
    for (int i = fraction.size(); i < 3; ++i) milli *= 10;
    ms = qint32(((hours * 60 + minutes) * 60 + seconds) * 1000 + milli);
    return Fault::None;
}

int ClampedNumber(const QString& text, bool* ok, int low, int high) {
    const double v = text.toDouble(ok);
    if (!*ok) return 0;
    return int(std::clamp(v, double(low), double(high)) + (v < 0 ? -0.5 : 0.5));
}

void ReadSettings(const QVector<QStringRef>& words, CuePlace& place) {
    for (const QStringRef& word : words) {
        const int colon = word.indexOf(QLatin1Char(':'));
        if (colon <= 0) continue;
        const QStringRef name = word.left(colon);
        QString value = word.mid(colon + 1).toString();
        value = value.left(value.indexOf(QLatin1Char(',')));  // the alignment after a comma is left out
        bool ok = false;
        if (name == QLatin1String("line")) {
            const bool percent = value.endsWith(QLatin1Char('%'));
            const int n =
                percent ? ClampedNumber(value.chopped(1), &ok, 0, 100) : ClampedNumber(value, &ok, -1000, 1000);
            if (ok) {
                place.line = qint16(n);
                place.linePercent = percent;
            }
        } else if (name == QLatin1String("position") && value.endsWith(QLatin1Char('%'))) {
            const int n = ClampedNumber(value.chopped(1), &ok, 0, 100);
            if (ok) place.position = qint16(n);
        } else if (name == QLatin1String("align")) {
            using A = CuePlace::Align;
            static const struct {
                const char* name;
                A align;
            } kAligns[] = {{"start", A::Start}, {"center", A::Center}, {"middle", A::Center},
                           {"end", A::End},     {"left", A::Left},     {"right", A::Right}};
            for (const auto& a : kAligns)
                if (value == QLatin1String(a.name)) place.align = a.align;
        }
    }
}

Fault ReadTiming(const QStringRef& line, CaptionCue& cue) {
    const int arrow = line.indexOf(QLatin1String("-->"));
    if (arrow < 0) return Fault::BadTiming;
    if (const Fault f = ReadTime(line.left(arrow), cue.start); f != Fault::None) return f;
    QVector<QStringRef> rest;
    const QStringRef after = line.mid(arrow + 3);
    for (int i = 0; i < after.size();) {
        while (i < after.size() && after.at(i).isSpace()) ++i;
        const int start = i;
        while (i < after.size() && !after.at(i).isSpace()) ++i;
        if (i > start) rest << after.mid(start, i - start);
    }
    if (rest.isEmpty()) return Fault::BadTiming;
    if (const Fault f = ReadTime(rest.at(0), cue.stop); f != Fault::None) return f;
    ReadSettings(rest.mid(1), cue.place);
    return Fault::None;
}

QString Entity(const QString& name) {
    static const struct {
        const char* name;
        ushort c;
    } kNamed[] = {{"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},    {"apos", '\''},
                  {"nbsp", 0x00a0},  {"lrm", 0x200e},   {"rlm", 0x200f},   {"zwnj", 0x200c}, {"zwj", 0x200d},
                  {"ndash", 0x2013}, {"mdash", 0x2014}, {"hellip", 0x2026}};
    for (const auto& e : kNamed)
        if (name == QLatin1String(e.name)) return QString(QChar(e.c));
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint code = name.size() > 1 && (name.at(1) == QLatin1Char('x') || name.at(1) == QLatin1Char('X'))
                              ? name.mid(2).toUInt(&ok, 16)
                              : name.mid(1).toUInt(&ok, 10);
        // No NUL, no surrogate halves, nothing beyond Unicode, no control character (C0, DEL, C1) but the
        // line break.
        if (ok && code > 0 && code <= 0x10ffff && !(code >= 0xd800 && code <= 0xdfff) &&
            (code >= 0x20 || code == '\n') && !(code >= 0x7f && code <= 0x9f)) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
    }
    return QString();
}

// The entity starting at raw[i] ('&'): the index after its ';' and its text, or -1 when there is none
// there (a lone '&', an unknown name): it then stays as written.
int EntityAt(const QString& raw, int i, QString* decoded) {
    int end = i + 1;
    while (end < raw.size() && end - i <= 10 && (raw.at(end).isLetterOrNumber() || raw.at(end) == QLatin1Char('#')))
        ++end;
    if (end >= raw.size() || raw.at(end) != QLatin1Char(';')) return -1;
    *decoded = Entity(raw.mid(i + 1, end - i - 1));
    return decoded->isEmpty() ? -1 : end + 1;
}

QString Decoded(const QString& raw) {
    QString out;
    for (int i = 0; i < raw.size();) {
        QString decoded;
        if (const int end = raw.at(i) == QLatin1Char('&') ? EntityAt(raw, i, &decoded) : -1; end > i) {
            out += decoded;
            i = end;
        } else {
            out += raw.at(i++);
        }
    }
    return out;
}

// Takes the markup out of a cue's text: tags become spans (b, i, u) or the voice (v); the rest (c,
// lang, ruby, rt, font, timestamps, SubRip's "{\an8}") is dropped; entities are decoded and an unknown
// one stays as written. Nesting depth is counted, never stored, so no input makes it grow.
void ReadMarkup(const QString& raw, bool subRip, CaptionCue& cue) {
    QString text;
    text.reserve(raw.size());
    int depth[3] = {0, 0, 0};  // b, i, u
    auto style = [&depth]() {
        return quint8((depth[0] ? CueSpan::Bold : 0) | (depth[1] ? CueSpan::Italic : 0) |
                      (depth[2] ? CueSpan::Underline : 0));
    };
    auto append = [&](const QString& s) {
        const quint8 st = style();
        if (st != 0 && !s.isEmpty()) {
            if (!cue.spans.isEmpty() && cue.spans.last().style == st &&
                cue.spans.last().from + cue.spans.last().length == text.size())
                cue.spans.last().length += s.size();
            else cue.spans.append({int(text.size()), int(s.size()), st});
        }
        text += s;
    };
    bool braceCloses = true;  // false once no "}" is left: "{\\" is searched for once, not at every brace
    for (int i = 0; i < raw.size();) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('<')) {
            int end = raw.indexOf(QLatin1Char('>'), i + 1);
            if (end < 0) end = raw.size();
            const QString tag = raw.mid(i + 1, end - i - 1);
            i = end + 1;
            const bool closing = tag.startsWith(QLatin1Char('/'));
            const QString body = closing ? tag.mid(1) : tag;
            int nameEnd = 0;
            while (nameEnd < body.size() && !body.at(nameEnd).isSpace() && body.at(nameEnd) != QLatin1Char('.'))
                ++nameEnd;
            const QString name = body.left(nameEnd).toLower();
            const int which = name == QLatin1String("b")   ? 0
                              : name == QLatin1String("i") ? 1
                              : name == QLatin1String("u") ? 2
                                                           : -1;
            if (which >= 0) {
                if (!closing && depth[which] < 1000) ++depth[which];
                if (closing && depth[which] > 0) --depth[which];
            } else if (name == QLatin1String("v") && !closing && cue.voice.isEmpty()) {
                int annotation = nameEnd;
                while (annotation < body.size() && !body.at(annotation).isSpace()) ++annotation;  // classes
                // A name on one line, short whatever the file says; an entity may be white space too.
                cue.voice = Decoded(body.mid(annotation)).simplified().left(CaptionCue::kLongestVoice).trimmed();
            }
            continue;
        }
        if (subRip && braceCloses && c == QLatin1Char('{') && i + 1 < raw.size() &&
            raw.at(i + 1) == QLatin1Char('\\')) {
            const int end = raw.indexOf(QLatin1Char('}'), i);
            if (end >= 0) {
                i = end + 1;
                continue;
            }
            braceCloses = false;
        }
        if (c == QLatin1Char('&')) {
            QString decoded;
            if (const int end = EntityAt(raw, i, &decoded); end > i) {
                append(decoded);
                i = end;
                continue;
            }
        }
        append(QString(c));
        ++i;
    }
    text.squeeze();
    cue.text = text;
    cue.spans.squeeze();
}

struct Reading {
    CaptionReader::Result result;
    QVector<QString> raw;  // each cue's text lines as written, markup read once the file is whole

    bool Fail(Fault fault, int line) {
        result.fault = fault;
        result.line = line;
        result.cues.clear();
        return false;
    }
    bool Add(CaptionCue&& cue, QString&& text, int line) {
        if (cue.stop < cue.start) return Fail(Fault::EndBeforeStart, line);
        if (!result.cues.isEmpty()) {
            const CaptionCue& last = result.cues.constLast();
            if (cue.start < last.start) return Fail(Fault::Unordered, line);
            if (cue.start < last.stop) return Fail(Fault::Overlapping, line);
        }
        if (result.cues.size() >= CaptionReader::kMostCues) return Fail(Fault::TooManyCues, line);
        result.cues.append(std::move(cue));
        raw.append(std::move(text));
        return true;
    }
};

bool ReadCues(const Lines& in, int first, bool subRip, Reading& r) {
    const QVector<QStringRef>& L = in.lines;
    const int n = L.size();
    bool sawCue = false;
    // A cue's text runs to a blank line, a timing line or (SubRip) a number above a timing line.
    auto endsText = [&L, n, subRip](int j) {
        return IsBlank(L.at(j)) || HasArrow(L.at(j)) ||
               (subRip && AllDigits(L.at(j)) && j + 1 < n && HasArrow(L.at(j + 1)));
    };
    int lastContent = n - 1;
    while (lastContent >= 0 && IsBlank(L.at(lastContent))) --lastContent;
    for (int i = first; i < n;) {
        if (IsBlank(L.at(i))) {
            ++i;
            continue;
        }
        const QStringRef& line = L.at(i);
        if (!subRip && (StartsWithWord(line, QLatin1String("NOTE")) ||
                        (!sawCue && (StartsWithWord(line, QLatin1String("STYLE")) ||
                                     StartsWithWord(line, QLatin1String("REGION")))))) {
            while (i < n && !IsBlank(L.at(i))) ++i;
            continue;
        }
        if (subRip && AllDigits(line) && i + 1 < n && !IsBlank(L.at(i + 1)) && !HasArrow(L.at(i + 1)))
            return r.Fail(Fault::BadTiming, i + 2);  // a cue number without its timing
        int t = -1;
        if (HasArrow(line)) t = i;
        else if (i + 1 < n && HasArrow(L.at(i + 1))) t = i + 1;
        if (t < 0) {
            int j = i;
            while (j < n && !endsText(j)) ++j;
            const bool last = j > lastContent;
            if (subRip && !r.result.cues.isEmpty() && !(last && AllDigits(line) && j == i + 1)) {
                // A blank line inside a SubRip cue's text: the lines belong to the cue above.
                QString& text = r.raw.last();
                for (int k = i; k < j; ++k) text += QLatin1Char('\n') + L.at(k).toString();
                i = j;
                continue;
            }
            if (last) return r.Fail(Fault::CutShort, i + 1);
            if (subRip) return r.Fail(Fault::BadTiming, i + 1);
            i = j;  // WebVTT leaves a block without timing out
            continue;
        }
        CaptionCue cue;
        if (const Fault f = ReadTiming(L.at(t), cue); f != Fault::None)
            return r.Fail(t == n - 1 && !in.endsWithBreak && f == Fault::BadTiming ? Fault::CutShort : f, t + 1);
        int j = t + 1;
        QString text;
        while (j < n && !endsText(j)) {
            if (j > t + 1) text += QLatin1Char('\n');
            text += L.at(j);
            ++j;
        }
        if (j == t + 1 && j == n && (subRip || !in.endsWithBreak)) return r.Fail(Fault::CutShort, t + 1);
        if (!r.Add(std::move(cue), std::move(text), t + 1)) return false;
        sawCue = true;
        i = j;
    }
    return true;
}
}  // namespace

CaptionReader::Result CaptionReader::Read(const QByteArray& bytes) {
    Reading r;
    if (bytes.size() > kLargestFile) {
        r.Fail(Fault::TooLarge, 0);
        return r.result;
    }
    Lines in;
    int line = 0;
    if (const Fault f = Split(bytes, in, line); f != Fault::None) {
        r.Fail(f, line);
        return r.result;
    }
    const QVector<QStringRef>& L = in.lines;
    int first = 0;
    bool subRip = false;
    if (!L.isEmpty() && StartsWithWord(L.at(0), QLatin1String("WEBVTT"))) {
        first = 1;  // the header runs to the first blank line (or, written carelessly, to the first cue)
        while (first < L.size() && !IsBlank(L.at(first)) && !HasArrow(L.at(first))) ++first;
        if (first < L.size() && HasArrow(L.at(first)) && first > 1) --first;
    } else {
        while (first < L.size() && IsBlank(L.at(first))) ++first;
        const bool numbered = first + 1 < L.size() && AllDigits(L.at(first)) && HasArrow(L.at(first + 1));
        if (!numbered && !(first < L.size() && HasArrow(L.at(first)))) {
            // A lone number at the end is a SubRip file cut after its first line.
            const bool cut = first == L.size() - 1 && AllDigits(L.at(first)) && !in.endsWithBreak;
            r.Fail(cut ? Fault::CutShort : Fault::NotCaptions, cut ? first + 1 : 0);
            return r.result;
        }
        subRip = true;
        r.result.format = Format::SubRip;
    }
    if (!ReadCues(in, first, subRip, r)) return r.result;
    if (r.result.cues.isEmpty()) {
        r.Fail(Fault::NoCues, 0);
        return r.result;
    }
    for (int k = 0; k < r.result.cues.size(); ++k) ReadMarkup(r.raw.at(k), subRip, r.result.cues[k]);
    r.result.cues.squeeze();
    return r.result;
}

const char* CaptionReader::FaultName(Fault fault) {
    switch (fault) {
    case Fault::None:
        return "none";
    case Fault::NotCaptions:
        return "not WebVTT or SubRip";
    case Fault::NotText:
        return "not UTF-8 text";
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
