#pragma once
#include <QString>
#include <QtGlobal>

// The times the exam panel writes: the retake wait in its rule list, the retake countdown, the
// attempt clock, and the arithmetic of the stored wait. All fixed texts are Persian.
namespace ExamTimes {

// "%1 دقیقه" up to 60 minutes, "%1 ساعت" (hours, rounded) up to 1440, "%1 روز" (days, rounded) above.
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
