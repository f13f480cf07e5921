#pragma once
#include <QByteArray>
#include <QtGlobal>

// The stored retake wait of an exam: one `metas` row (key 0) whose num is the time, in seconds
// since 1970 UTC, from which the wait is counted.
namespace ExamMetas {

// 0 when there is no row or the query fails (no wait).
qint64 WaitStart(const QByteArray& examId);
// Failures are not reported: the panel's countdown runs from its own value all the same.
void SetWaitStart(const QByteArray& examId, qint64 start);

}  // namespace ExamMetas
