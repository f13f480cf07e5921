#include "model/WatchedIntervals.h"

#include <cmath>

namespace {
qint16 Units(int second) {
    return qint16(std::lround(second / 5.0));  // halves round away from zero
}
}  // namespace

void WatchedIntervals::CloseStretch() {
    if (position - intervalStart > 5) watched.append({Units(intervalStart), Units(position)});
}

void WatchedIntervals::Playing(int second, bool afterSeek) {
    if (second < 0) return;
    if (afterSeek) {
        CloseStretch();
        intervalStart = second;
    }
    position = second;
}

void WatchedIntervals::Close() {
    CloseStretch();
    intervalStart = 0;
    position = 0;
}

QList<QPair<qint16, qint16>> WatchedIntervals::Take() {
    QList<QPair<qint16, qint16>> out;
    out.swap(watched);
    return out;
}
