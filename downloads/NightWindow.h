#pragma once
#include <QDateTime>

// The night window of scheduled downloads as a pure decision: given the local time now and the from
// and till hours, whether downloads may run and when to look again. The window never crosses midnight
// (the settings page offers till hours above the from hour only); till 24 is midnight at the end of the
// day. Any thread.
class NightWindow {
public:
    static constexpr int kOff = -1;               // a from hour of -1: scheduled downloading is off
    static constexpr qint64 kEdgeSlackMs = 1000;  // the check runs a second after each edge

    struct Check {
        bool inside = false;  // strictly between today's start and end
        qint64 nextMs = 0;    // when to check again, counted from now (edge + kEdgeSlackMs)
    };

    // At exactly the start hour the time counts as outside; the next check a second later finds it
    // inside. Once today's window is over the next check is tomorrow's start.
    static Check Evaluate(const QDateTime& now, int from, int till);
};
