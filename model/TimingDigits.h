#pragma once
#include <QChar>
#include <QStringRef>

// The ASCII digits WebVTT and SubRip write their times in, read the same way by both parsers.
namespace TimingDigits {

inline bool IsDigit(QChar c) {
    return c.unicode() >= '0' && c.unicode() <= '9';
}

// The digits from `at`: how many, and their value, which stops growing past a billion (beyond it only
// "too many hours" matters).
inline int Digits(const QStringRef& s, int& at, qint64& value) {
    const int from = at;
    value = 0;
    for (; at < s.size() && IsDigit(s.at(at)); ++at)
        if (value < 1000000000) value = value * 10 + (s.at(at).unicode() - '0');
    return at - from;
}

}  // namespace TimingDigits
