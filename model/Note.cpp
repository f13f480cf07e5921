/*
 * Formats milliseconds as clock text, dropping fractions of a second: 65000 gives 01:05 and
 * 3725999 gives 1:02:05.
 */
#include "model/Note.h"

QString Note::Time(qint64 ms) {
    if (ms < 0) return QString();
    const qint64 s = ms / 1000;
    const QChar zero(QLatin1Char('0'));
    if (s >= 3600)
        return QStringLiteral("%1:%2:%3").arg(s / 3600).arg(s / 60 % 60, 2, 10, zero).arg(s % 60, 2, 10, zero);
    return QStringLiteral("%1:%2").arg(s / 60, 2, 10, zero).arg(s % 60, 2, 10, zero);
}
