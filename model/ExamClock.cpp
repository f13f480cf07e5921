#include "model/ExamClock.h"

#include "model/Ticker.h"

#include <QDateTime>

qint64 ExamClock::Now() const {
    return QDateTime::currentSecsSinceEpoch();
}

Ticker* ExamClock::MakeTicker(QObject* parent) {
    return new Ticker(false, parent);
}
