#pragma once
#include <QString>
#include <QVector>

// A stretch of a cue's text drawn in one style, in UTF-16 units of CaptionCue::text.
struct CueSpan {
    enum Style : quint8 { Bold = 1, Italic = 2, Underline = 4 };
    int from = 0;
    int length = 0;
    quint8 style = 0;  // a combination of Style
};

// Where a cue asks to be placed (WebVTT's cue settings); each value is "auto" unless the file sets it.
// The renderer honours line, position and align; size, vertical and the two edge alignments are read and
// written back so that a track kept as WebVTT loses nothing the file said, whether or not it is drawn.
// Numbers are whole: a file's 12.5% is kept as 13, as a browser rounds a line number when it draws it.
struct CuePlace {
    enum class Align : quint8 { Center, Start, End, Left, Right };
    enum class LineAlign : quint8 { Start, Center, End };  // which edge of the cue's box sits on its line
    enum class PositionAlign : quint8 { Auto, LineLeft, Center, LineRight };
    enum class Vertical : quint8 { None, GrowingLeft, GrowingRight };  // WebVTT's "rl" and "lr"
    static constexpr qint16 kAuto = -32768;
    static constexpr qint16 kFarthestLine = 1000;  // line numbers beyond are taken as this far
    qint16 line = kAuto;  // a line number (negative: from the bottom) or, with linePercent, 0 to 100
    bool linePercent = false;
    qint16 position = kAuto;  // 0 to 100 percent of the picture's width
    Align align = Align::Center;
    qint16 size = 100;  // the box's width, 0 to 100 percent of the picture's
    LineAlign lineAlign = LineAlign::Start;
    PositionAlign positionAlign = PositionAlign::Auto;
    Vertical vertical = Vertical::None;
};

// One cue as the learner reads it: the times in milliseconds of playing time, the text without markup
// (lines joined by '\n', entities decoded) and the styled stretches the markup asked for.
struct CaptionCue {
    qint32 start = 0;  // 99 hours fit
    qint32 stop = 0;
    QString text;
    static constexpr int kLongestVoice = 256;
    QString voice;  // the speaker of a <v> tag, empty without one; at most kLongestVoice units
    QVector<CueSpan> spans;
    CuePlace place;
};
