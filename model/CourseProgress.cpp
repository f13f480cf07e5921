#include "model/CourseProgress.h"

#include <algorithm>

WatchedSpans CourseProgress::SpansFor(const CourseItem& item, const QHash<QByteArray, WatchedSpans>& watched) {
    WatchedSpans spans = watched.value(item.Id(), WatchedSpans());
    // The document's duration wins over a stored one: a course refresh may have replaced the file.
    spans.SetLength(LengthMs(item));
    return spans;
}

CourseProgress::CourseProgress(const QVector<ListedRow>& listing, const QHash<QByteArray, WatchedSpans>& watched,
                               const Passed& passed) {
    qint64 mediaWhole = 0, mediaDone = 0;
    int media = 0, exams = 0, examsPassed = 0;
    for (const ListedRow& row : listing) {
        const CourseItem& item = row.item;
        if (item.IsSegment()) continue;
        if (item.Kind() == ItemKind::Media) {
            const qint64 length = std::max<qint64>(LengthMs(item), 0);
            const WatchedSpans spans = SpansFor(item, watched);
            mediaWhole += length;
            mediaDone += spans.IsWatched() ? length : std::min(spans.WatchedMs(), length);
            ++media;
        } else if (item.Kind() == ItemKind::Exam) {
            ++exams;
            if (passed && passed(item.Id())) ++examsPassed;
        }
    }
    // Each exam weighs an average media item; in whole milliseconds, so the sum stays exact.
    const qint64 examWeight = media > 0 && mediaWhole > 0 ? std::max<qint64>(mediaWhole / media, 1) : 1;
    const qint64 whole = mediaWhole + exams * examWeight;
    const qint64 done = mediaDone + examsPassed * examWeight;
    perMille_ = whole > 0 ? int(std::clamp<qint64>(done * 1000 / whole, 0, 1000)) : 0;
}
