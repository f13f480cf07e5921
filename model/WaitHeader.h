#pragma once
#include <QByteArray>
#include <QtGlobal>

// The "x-wait" header of an exam permission reply: how many seconds the server wants the learner to
// wait before the next attempt.
namespace WaitHeader {

// The header's decimal value; 0 when it is missing or not a number.
qint64 Seconds(const QByteArray& value);

}  // namespace WaitHeader
