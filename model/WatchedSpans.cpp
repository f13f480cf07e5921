/*
 * Keeps a sorted list of disjoint spans: upload pairs and decoded blobs both go through Add, which
 * clamps and merges, so the watched time is a plain sum. The share watched needs a length; while
 * that is 0 or below, Fraction gives 0 and IsWatched false.
 */
#include "model/WatchedSpans.h"

#include <QtEndian>
#include <algorithm>

namespace {
constexpr qint64 kUnitMs = 5000;  // one unit of the upload record's pairs
}

void WatchedSpans::SetLength(qint64 length) {
    length_ = length;
    Cut();
}

void WatchedSpans::Cut() {
    if (length_ <= 0) return;
    QVector<Span> kept;
    kept.reserve(spans_.size());
    for (Span s : spans_) {
        // The spans are sorted, so the first one starting at or past the length ends the loop.
        // With a length of 10000, {8000, 12000} becomes {8000, 10000} and {15000, 16000} goes.
        if (s.from >= length_) break;
        s.to = std::min(s.to, length_);
        kept.append(s);
    }
    spans_.swap(kept);
}

void WatchedSpans::Add(qint64 from, qint64 to) {
    from = std::max<qint64>(from, 0);
    if (length_ > 0) to = std::min(to, length_);
    if (to <= from) return;
    // The first span that ends at or after `from` is where the new one lands; every following one that
    // starts at or before `to` is swallowed.
    auto first = std::lower_bound(spans_.begin(), spans_.end(), from, [](const Span& s, qint64 v) { return s.to < v; });
    // Touching counts as overlap: with {0, 5000} and {10000, 15000} held, adding 5000 to 10000
    // takes in both and leaves {0, 15000}.
    auto last = first;
    while (last != spans_.end() && last->from <= to) {
        from = std::min(from, last->from);
        to = std::max(to, last->to);
        ++last;
    }
    // Taken as an index before the erase, which invalidates the iterators.
    const int at = int(first - spans_.begin());
    spans_.erase(first, last);
    spans_.insert(at, Span{from, to});
}

void WatchedSpans::AddUploadPairs(const QList<QPair<qint16, qint16>>& pairs) {
    for (const auto& p : pairs) Add(qint64(p.first) * kUnitMs, qint64(p.second) * kUnitMs);
}

void WatchedSpans::MarkWatched() {
    spans_.clear();
    if (length_ > 0) spans_.append(Span{0, length_});
}

qint64 WatchedSpans::WatchedMs() const {
    qint64 sum = 0;
    for (const Span& s : spans_) sum += s.to - s.from;
    return sum;
}

double WatchedSpans::Fraction() const {
    return length_ > 0 ? std::min(1.0, double(WatchedMs()) / double(length_)) : 0.0;
}

// With a length of 10000, 9000 watched gives 900000 on both sides and counts; 8999 does not.
bool WatchedSpans::IsWatched() const {
    // Whole numbers, so that exactly 90 % counts whatever the rounding of a double.
    return length_ > 0 && WatchedMs() * 100 >= length_ * kWatchedPercent;
}

QByteArray WatchedSpans::Encode() const {
    QByteArray out(spans_.size() * 16, Qt::Uninitialized);
    uchar* p = reinterpret_cast<uchar*>(out.data());
    for (const Span& s : spans_) {
        qToBigEndian<qint64>(s.from, p);
        qToBigEndian<qint64>(s.to, p + 8);
        p += 16;
    }
    return out;
}

WatchedSpans WatchedSpans::Decode(const QByteArray& blob, qint64 length) {
    WatchedSpans spans(length);
    const uchar* p = reinterpret_cast<const uchar*>(blob.constData());
    // A remainder shorter than 16 bytes is passed over: 40 bytes are read as two spans.
    for (int i = 0; i + 16 <= blob.size(); i += 16)
        spans.Add(qFromBigEndian<qint64>(p + i), qFromBigEndian<qint64>(p + i + 8));
    return spans;
}
