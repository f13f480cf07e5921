#include "model/PlayingMoment.h"

#include <algorithm>
#include <cstdlib>

void PlayingMoment::Started(qint64 now) {
    Reset();
    settling_ = true;
    since_ = now;
}

void PlayingMoment::Reported(qint64 ms, qint64 now) {
    ms_ = ms;
    at_ = now;
    valid_ = true;
}

void PlayingMoment::Sought(qint64 ms, qint64 now) {
    Reported(ms, now);
    settling_ = true;
    since_ = now;
}

qint64 PlayingMoment::At(qint64 now, bool playing, double rate, qint64 heardMs) {
    if (!valid_) return kUnknown;
    // From the reports and seeks: the second last reported or sought, running on at the rate, never
    // past the next report's second.
    qint64 reported = ms_;
    if (playing) reported += std::min<qint64>(qint64((now - at_) * (rate > 0 ? rate : 1.0)), 999);
    if (heardMs == kUnknown) return reported;
    if (settling_) {
        if (now - since_ < kDrainMs || std::abs(heardMs - reported) > kSettledMs) return reported;
        settling_ = false;
    }
    return heardMs;
}
