/*
 * Measures now against today's two edges in signed milliseconds; the next edge ahead sets the
 * wait.
 */
#include "downloads/NightWindow.h"

NightWindow::Check NightWindow::Evaluate(const QDateTime& now, int from, int till) {
    const QDate today = now.date();
    const QDateTime start(today, QTime(from, 0));
    // QTime has no hour 24.
    const QDateTime end = till >= 24 ? QDateTime(today.addDays(1), QTime(0, 0)) : QDateTime(today, QTime(till, 0));
    qint64 a = now.msecsTo(start);
    const qint64 b = now.msecsTo(end);
    Check check;
    if (a < 0 && b > 0) {
        check.inside = true;
        check.nextMs = b + kEdgeSlackMs;
        return check;
    }
    // At 23:00 with hours 1 to 6, tomorrow's 01:00 gives 2 hours.
    if (a < 0) a = now.msecsTo(QDateTime(today.addDays(1), QTime(from, 0)));
    check.nextMs = a + kEdgeSlackMs;
    return check;
}
