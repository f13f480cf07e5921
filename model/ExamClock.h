#pragma once
#include <QtGlobal>

class QObject;
class Ticker;

// Where the exam panel takes its time from: the wall clock (seconds since 1970 UTC) for the stored
// retake waits, and its one-second tickers. Tests give the panel a clock of their own.
class ExamClock {
public:
    virtual ~ExamClock() = default;
    virtual qint64 Now() const;
    virtual Ticker* MakeTicker(QObject* parent);
};
