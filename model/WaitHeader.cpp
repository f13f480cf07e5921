#include "model/WaitHeader.h"

namespace WaitHeader {

qint64 Seconds(const QByteArray& value) {
    bool ok = false;
    const qint64 seconds = value.trimmed().toLongLong(&ok);
    return ok ? seconds : 0;
}

}  // namespace WaitHeader
