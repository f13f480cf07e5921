#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVector>

// The stretches of one media item the learner has watched, kept across sessions: sorted, merged
// and cut to the item's duration, in milliseconds. They grow from the same pairs that go into the
// watched-intervals upload record (units of 5 seconds), so the local view never claims more than
// the server is told. GUI thread only; a plain value.
class WatchedSpans {
public:
    struct Span {
        qint64 from = 0;  // milliseconds, inclusive
        qint64 to = 0;    // milliseconds, exclusive; always above `from`
        bool operator==(const Span& o) const { return from == o.from && to == o.to; }
    };

    // An item counts as watched from this share of its duration on, in percent.
    static constexpr int kWatchedPercent = 90;

    WatchedSpans() = default;
    explicit WatchedSpans(qint64 length) : length_(length) {}

    // The item's duration; stretches beyond it are cut (a length of 0 or below cuts nothing).
    void SetLength(qint64 length);
    qint64 Length() const { return length_; }

    // Adds one stretch and merges it with those it overlaps or touches.
    void Add(qint64 from, qint64 to);
    // The pairs of an upload record, in units of 5 seconds.
    void AddUploadPairs(const QList<QPair<qint16, qint16>>& pairs);
    // The whole item, or nothing: the learner's own mark.
    void MarkWatched();
    void Clear() { spans_.clear(); }

    const QVector<Span>& Spans() const { return spans_; }
    qint64 WatchedMs() const;
    // 0 to 1; 0 when the length is unknown.
    double Fraction() const;
    bool IsWatched() const;

    // The stored form: every span as two big-endian 64-bit numbers. Text that is not whole pairs reads
    // as far as its whole pairs go; the result is merged and cut again, so a damaged row never shows
    // more than the length.
    QByteArray Encode() const;
    static WatchedSpans Decode(const QByteArray& blob, qint64 length);

private:
    void Cut();

    qint64 length_ = 0;
    QVector<Span> spans_;  // sorted, disjoint, none touching another
};
