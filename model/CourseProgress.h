#pragma once
#include <QByteArray>
#include <QHash>
#include <QVector>
#include <functional>

#include "model/CourseListing.h"
#include "model/WatchedSpans.h"

// How far a learner has come through one course: each media item's watched share and the course's
// completion. The whole is every listed media item's duration plus every exam; an exam weighs as much
// as the course's average media item (or one unit in a course without media), so a single exam
// neither dwarfs a short course nor vanishes in a long one. A media item counted as watched (the 90 %
// rule) adds its whole duration, so a course whose every item is done reads 100 %. Text pages carry
// no progress and are left out of the whole. No widgets, no database; a plain value.
class CourseProgress {
public:
    using Passed = std::function<bool(const QByteArray& examId)>;

    CourseProgress() = default;
    CourseProgress(const QVector<ListedRow>& listing, const QHash<QByteArray, WatchedSpans>& watched,
                   const Passed& passed);

    // Per mille, 0 to 1000, rounded down so that 1000 means every part is done.
    int PerMille() const { return perMille_; }
    int Percent() const { return perMille_ / 10; }

    // The watched stretches an item has, with the item's duration; empty for an unknown item.
    static WatchedSpans SpansFor(const CourseItem& item, const QHash<QByteArray, WatchedSpans>& watched);
    // Milliseconds of a media item's duration as the course document gives it.
    static qint64 LengthMs(const CourseItem& item) { return qint64(item.Time()); }

private:
    int perMille_ = 0;
};
