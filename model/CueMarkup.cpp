#include "model/CueMarkup.h"

#include <QVector>
#include <algorithm>

namespace {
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

bool Drawn(QChar c) {
    const ushort u = c.unicode();
    return u == '\t' || u == '\n' || (u >= 0x20 && u != 0x7f);
}

// SubRip's tags as its writers use them; the longest, <font ...>, has a few attributes.
constexpr int kLongestSubRipTag = 256;

// The SubRip tag at raw[i] ('<'): the index after its '>', its name (b, i, u, s or font) and whether it
// closes; -1 when the '<' opens none of these and is text.
int SubRipTagAt(const QString& raw, int i, QString* name, bool* closing) {
    int at = i + 1;
    *closing = at < raw.size() && raw.at(at) == QLatin1Char('/');
    if (*closing) ++at;
    const int from = at;
    while (at < raw.size() && at - from < 5 && raw.at(at).isLetter()) ++at;
    *name = raw.mid(from, at - from).toLower();
    if (*name != QLatin1String("b") && *name != QLatin1String("i") && *name != QLatin1String("u") &&
        *name != QLatin1String("s") && *name != QLatin1String("font"))
        return -1;
    if (at < raw.size() && raw.at(at) == QLatin1Char('>')) return at + 1;
    if (*name != QLatin1String("font") || *closing || at >= raw.size() || !raw.at(at).isSpace()) return -1;
    const int end = raw.midRef(at, kLongestSubRipTag).indexOf(QLatin1Char('>'));
    return end >= 0 ? at + end + 1 : -1;
}

// The alignment of an ASS override block ("\an8", or the older "\a6"), as a numeric keypad: 1 to 9, or
// 0 for none.
int Alignment(const QStringRef& block) {
    for (int k = block.indexOf(QLatin1String("\\a")); k >= 0; k = block.indexOf(QLatin1String("\\a"), k + 2)) {
        int at = k + 2;
        const bool numpad = at < block.size() && block.at(at) == QLatin1Char('n');
        if (numpad) ++at;
        int n = 0, digits = 0;
        for (; at < block.size() && block.at(at).isDigit() && digits < 2; ++at, ++digits)
            n = n * 10 + block.at(at).digitValue();
        if (digits == 0) continue;  // \alpha and the like
        if (numpad) return n >= 1 && n <= 9 ? n : 0;
        // 1 to 3 bottom, 5 to 7 top, 9 to 11 middle; left, centre, right in each.
        static const int kLegacy[] = {0, 1, 2, 3, 0, 7, 8, 9, 0, 4, 5, 6};
        return n >= 1 && n <= 11 ? kLegacy[n] : 0;
    }
    return 0;
}

// Where a keypad alignment puts the cue, in the settings the renderer honours: the top line, the middle
// of the picture, or the bottom where it is anyway; against the left or right edge, or centred.
void Place(int keypad, CuePlace& place) {
    const int row = (keypad - 1) / 3, column = (keypad - 1) % 3;  // row 0 is the bottom
    if (row == 2) place.line = 0;
    if (row == 1) {
        place.line = 50;
        place.linePercent = true;
        place.lineAlign = CuePlace::LineAlign::Center;
    }
    if (column == 0) {
        place.position = 0;
        place.align = CuePlace::Align::Left;
    }
    if (column == 2) {
        place.position = 100;
        place.align = CuePlace::Align::Right;
    }
}
}  // namespace

void CueMarkup::ReadWebVtt(const QString& raw, CaptionCue& cue) {
    Read(raw, false, cue);
}

void CueMarkup::ReadSubRip(const QString& raw, CaptionCue& cue) {
    Read(raw, true, cue);
}

void CueMarkup::Read(const QString& raw, bool subRip, CaptionCue& cue) {
    QString text;
    text.reserve(raw.size());
    int depth[3] = {0, 0, 0};  // b, i, u
    bool placed = false;       // the first alignment tag counts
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
    auto nest = [&depth](const QString& name, bool closing) {
        const int which = name == QLatin1String("b")   ? 0
                          : name == QLatin1String("i") ? 1
                          : name == QLatin1String("u") ? 2
                                                       : -1;
        if (which < 0) return;
        if (!closing && depth[which] < 1000) ++depth[which];
        if (closing && depth[which] > 0) --depth[which];
    };
    bool braceCloses = true;  // false once no "}" is left: "{\\" is searched for once, not at every brace
    for (int i = 0; i < raw.size();) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('<') && subRip) {
            QString name;
            bool closing = false;
            if (const int end = SubRipTagAt(raw, i, &name, &closing); end > i) {
                nest(name, closing);
                i = end;
                continue;
            }
        } else if (c == QLatin1Char('<')) {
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
            if (name == QLatin1String("v") && !closing && cue.voice.isEmpty()) {
                int annotation = nameEnd;
                while (annotation < body.size() && !body.at(annotation).isSpace()) ++annotation;  // classes
                // A name on one line, short whatever the file says; an entity may be white space too.
                cue.voice = Decoded(body.mid(annotation)).simplified().left(CaptionCue::kLongestVoice).trimmed();
            } else {
                nest(name, closing);
            }
            continue;
        }
        if (subRip && braceCloses && c == QLatin1Char('{') && i + 1 < raw.size() &&
            raw.at(i + 1) == QLatin1Char('\\')) {
            const int end = raw.indexOf(QLatin1Char('}'), i);
            if (end >= 0) {
                if (!placed) {
                    if (const int keypad = Alignment(raw.midRef(i + 1, end - i - 1)); keypad > 0) {
                        Place(keypad, cue.place);
                        placed = true;
                    }
                }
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
        if (Drawn(c)) append(QString(c));
        ++i;
    }
    text.squeeze();
    cue.text = text;
    cue.spans.squeeze();
}

bool CueMarkup::Bound(CaptionCue& cue, int mostLines, int longest) {
    int keep = cue.text.size();
    for (int i = 0, lines = 1; i < cue.text.size(); ++i)
        if (cue.text.at(i) == QLatin1Char('\n') && ++lines > mostLines) {
            keep = i;
            break;
        }
    if (keep > longest) keep = cue.text.at(longest - 1).isHighSurrogate() ? longest - 1 : longest;
    if (keep == cue.text.size()) return false;
    cue.text.truncate(keep);
    QVector<CueSpan> spans;
    for (CueSpan s : cue.spans) {
        if (s.from >= keep) break;
        s.length = std::min(s.length, keep - s.from);
        spans.append(s);
    }
    cue.spans = spans;
    return true;
}
