#pragma once
#include <QString>
#include <QtGlobal>

// The times the exam panel writes: the retake wait in its rule list, the retake countdown, the
// attempt clock, and the arithmetic of the stored wait. The wait's words are in the interface
// language (context "ExamTimes"); the countdown and the clock are written in digits.
namespace ExamTimes {

// Minutes up to 60, whole hours (rounded) up to 1440, whole days (rounded) above: "%1 minutes",
// "%1 hours" and "%1 days" as the installed translation words them.
QString WaitText(int minutes);

// Seconds as the countdown shows them: days "d/", hours, minutes and seconds without leading zeros,
// each part once the value reaches it (3725: 1:2:5; 90061: 1d/1:1:1; 60: 1:0; 59: 59).
QString Countdown(qint64 seconds);

// "hh:mm:ss" of a number of seconds (hours go past 24 rather than wrap).
QString Clock(qint64 seconds);

// Seconds of the retake wait left at `now` when it was counted from `start`; below 1 means none.
qint64 WaitLeft(int waitMinutes, qint64 start, qint64 now);

// The start to store when the server allows an attempt only after `serverWait` seconds, so that
// the wait read back later ends when the server's does.
qint64 StartForServerWait(int waitMinutes, qint64 serverWait, qint64 now);

}  // namespace ExamTimes
