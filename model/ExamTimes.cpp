#include "model/ExamTimes.h"

#include <QCoreApplication>
#include <cmath>

namespace ExamTimes {

// The translation files carry no plural forms: each language words its units so that one form reads
// right with any number.
QString WaitText(int minutes) {
    if (minutes <= 60) return QCoreApplication::translate("ExamTimes", "%1 minutes").arg(minutes);
    if (minutes <= 1440)
        return QCoreApplication::translate("ExamTimes", "%1 hours").arg(qint64(std::round(minutes / 60.0)));
    return QCoreApplication::translate("ExamTimes", "%1 days").arg(qint64(std::round(minutes / 1440.0)));
}

QString Countdown(qint64 v) {
    QString text;
    // Each part appears once the value reaches it: a full minute shows 1:0, not a lone 0.
    if (v >= 86400) text += QString::number(v / 86400) + QStringLiteral("d/");
    if (v >= 3600) text += QString::number(v % 86400 / 3600) + QLatin1Char(':');
    if (v >= 60) text += QString::number(v % 3600 / 60) + QLatin1Char(':');
    return text + QString::number(v % 60);
}

QString Clock(qint64 seconds) {
    if (seconds < 0) seconds = 0;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

qint64 WaitLeft(int waitMinutes, qint64 start, qint64 now) {
    return qint64(waitMinutes) * 60 + start - now;
}

qint64 StartForServerWait(int waitMinutes, qint64 serverWait, qint64 now) {
    return now - (qint64(waitMinutes) * 60 - serverWait);
}

}  // namespace ExamTimes
