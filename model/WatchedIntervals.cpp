/*
 * Tracks a running stretch from intervalStart_ to position_ and turns it into a pair of 5-second
 * units when a seek or Close ends it. Take empties the collected pairs but leaves the running
 * stretch alone.
 */
#include "model/WatchedIntervals.h"

#include <cmath>

namespace {
qint16 Units(int second) {
    return qint16(std::lround(second / 5.0));  // halves round away from zero
}
}  // namespace

void WatchedIntervals::CloseStretch() {
    // Seconds 3 to 9 give {1, 2}; 0 to 5 gives nothing.
    if (position_ - intervalStart_ > 5) watched_.append({Units(intervalStart_), Units(position_)});
}

void WatchedIntervals::Playing(int second, bool afterSeek) {
    if (second < 0) return;
    if (afterSeek) {
        // Must run before position_ moves: it still holds the last second before the seek.
        CloseStretch();
        intervalStart_ = second;
    }
    position_ = second;
}

void WatchedIntervals::Close() {
    CloseStretch();
    intervalStart_ = 0;
    position_ = 0;
}

QList<QPair<qint16, qint16>> WatchedIntervals::Take() {
    QList<QPair<qint16, qint16>> out;
    out.swap(watched_);
    return out;
}

QList<QPair<qint16, qint16>> WatchedIntervals::SoFar() const {
    QList<QPair<qint16, qint16>> out = watched_;
    if (position_ - intervalStart_ > 5) out.append({Units(intervalStart_), Units(position_)});
    return out;
}
