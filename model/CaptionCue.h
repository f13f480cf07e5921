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
struct CuePlace {
    enum class Align : quint8 { Center, Start, End, Left, Right };
    static constexpr qint16 kAuto = -32768;
    qint16 line = kAuto;  // a line number (negative: from the bottom) or, with linePercent, 0 to 100
    bool linePercent = false;
    qint16 position = kAuto;  // 0 to 100 percent of the picture's width
    Align align = Align::Center;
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
