#include "model/CaptionWriter.h"

#include <QString>
#include <QStringList>
#include <algorithm>

namespace {
QString Time(qint32 ms) {
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000, 2, 10, QLatin1Char('0'))
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// '&' and '<' always; '>' in a tag (the voice), and in text only where it would end an arrow "-->":
// each escape lengthens the line, which the reader takes only up to its limit.
QString Escaped(const QString& text, bool inTag) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&')) out += QStringLiteral("&amp;");
        else if (c == QLatin1Char('<')) out += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>') && (inTag || out.endsWith(QLatin1String("--")))) out += QStringLiteral("&gt;");
        else out += c;
    }
    return out;
}

QString Settings(const CuePlace& p) {
    QString out;
    static const char* const kLineAligns[] = {"start", "center", "end"};
    if (p.line != CuePlace::kAuto) {
        out += QStringLiteral(" line:") + QString::number(p.line) + (p.linePercent ? QStringLiteral("%") : QString());
        if (p.lineAlign != CuePlace::LineAlign::Start)
            out += QLatin1Char(',') + QLatin1String(kLineAligns[int(p.lineAlign)]);
    }
    static const char* const kPositionAligns[] = {"auto", "line-left", "center", "line-right"};
    if (p.position != CuePlace::kAuto) {
        out += QStringLiteral(" position:") + QString::number(p.position) + '%';
        if (p.positionAlign != CuePlace::PositionAlign::Auto)
            out += QLatin1Char(',') + QLatin1String(kPositionAligns[int(p.positionAlign)]);
    }
    if (p.size != 100) out += QStringLiteral(" size:") + QString::number(p.size) + '%';
    static const char* const kAligns[] = {"center", "start", "end", "left", "right"};
    if (p.align != CuePlace::Align::Center) out += QStringLiteral(" align:") + QLatin1String(kAligns[int(p.align)]);
    static const char* const kVerticals[] = {"", "rl", "lr"};
    if (p.vertical != CuePlace::Vertical::None)
        out += QStringLiteral(" vertical:") + QLatin1String(kVerticals[int(p.vertical)]);
    return out;
}

// The text with its stretches as tags, each stretch opened and closed whole: b outside i outside u.
QString Marked(const CaptionCue& cue) {
    QString out;
    int at = 0;
    auto plain = [&](int to) {
        out += Escaped(cue.text.mid(at, to - at), false);
        at = to;
    };
    for (const CueSpan& s : cue.spans) {
        plain(s.from);
        static const struct {
            quint8 style;
            const char* open;
            const char* close;
        } kTags[] = {
            {CueSpan::Bold, "<b>", "</b>"}, {CueSpan::Italic, "<i>", "</i>"}, {CueSpan::Underline, "<u>", "</u>"}};
        QString close;
        for (const auto& t : kTags)
            if (s.style & t.style) {
                out += QLatin1String(t.open);
                close.prepend(QLatin1String(t.close));
            }
        out += Escaped(cue.text.mid(s.from, s.length), false);
        out += close;
        at = s.from + s.length;
    }
    plain(cue.text.size());
    // A blank line would end the cue: such a line of the text (only markup or entities make one) is left out.
    QStringList lines = out.split(QLatin1Char('\n'));
    lines.erase(std::remove_if(lines.begin(), lines.end(), [](const QString& l) { return l.trimmed().isEmpty(); }),
                lines.end());
    out = lines.join(QLatin1Char('\n'));
    if (!cue.voice.isEmpty()) {
        QString voice = Escaped(cue.voice, true);
        // A name ending in "--" would make an arrow of the tag's end.
        if (voice.endsWith(QLatin1Char('-'))) voice = voice.chopped(1) + QStringLiteral("&#45;");
        out = QStringLiteral("<v ") + voice + QLatin1Char('>') + out + QStringLiteral("</v>");
    }
    return out;
}
}  // namespace

QByteArray CaptionWriter::WebVtt(const QVector<CaptionCue>& cues) {
    QString out = QStringLiteral("WEBVTT\n");
    for (const CaptionCue& c : cues)
        out += QLatin1Char('\n') + Time(c.start) + QStringLiteral(" --> ") + Time(c.stop) + Settings(c.place) +
               QLatin1Char('\n') + Marked(c) + QLatin1Char('\n');
    return out.toUtf8();
}
