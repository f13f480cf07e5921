/*
 * Real time source: the system clock in whole seconds, and new tickers.
 */
#include "model/ExamClock.h"

#include <QDateTime>

#include "model/Ticker.h"

qint64 ExamClock::Now() const {
    return QDateTime::currentSecsSinceEpoch();
}

Ticker* ExamClock::MakeTicker(QObject* parent) {
    return new Ticker(false, parent);
}
