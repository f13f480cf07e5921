/*
 * Reads a wait in seconds; a number beyond 64 bits gives 0, not the cap.
 */
#include "model/WaitHeader.h"

namespace WaitHeader {

qint64 Seconds(const QByteArray& value) {
    bool ok = false;
    const qint64 seconds = value.trimmed().toLongLong(&ok);
    if (!ok) return 0;
    return qMin(seconds, kLongestWait);
}

}  // namespace WaitHeader
