#pragma once
#include <QByteArray>
#include <QtGlobal>

// The "x-wait" header of an exam permission reply: how many seconds the server wants the learner to
// wait before the next attempt.
namespace WaitHeader {

// A century. The exam panel stores the start of the wait as now - (the exam's own wait - this wait)
// and reads the wait back from it; a larger wait (up to the 64-bit maximum a header can hold) would
// overflow that arithmetic, so it counts as this one.
inline constexpr qint64 kLongestWait = qint64(100) * 365 * 24 * 3600;

// The header's decimal value, at most kLongestWait; 0 when it is missing or not a number.
qint64 Seconds(const QByteArray& value);

}  // namespace WaitHeader
