// The exam permission reply's "x-wait" header on arbitrary bytes, then what the exam panel does with
// the wait: the start it stores for the retake wait, the wait read back from that start, and the
// countdown text. The first four bytes are the exam's own retake wait in minutes (a course document
// may give any 32-bit value, the sign included); the rest is the header. Besides not crashing (and
// no arithmetic overflow): a wait of zero or less starts the attempt at once; any other wait read
// back from the stored start is the server's wait, and the countdown shows it.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "model/ExamTimes.h"
#include "model/WaitHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    const int waitMinutes =
        int(int32_t(uint32_t(data[0]) << 24 | uint32_t(data[1]) << 16 | uint32_t(data[2]) << 8 | data[3]));
    const QByteArray header(reinterpret_cast<const char*>(data + 4), int(size - 4));
    const qint64 wait = WaitHeader::Seconds(header);

    if (WaitHeader::Seconds(" \t" + header + "\r\n ") != wait) abort();
    if (wait <= 0) return 0;  // the attempt begins at once
    // The clock of a learner today, and of one in a distant year.
    for (const qint64 now : {qint64(1767225600), qint64(32503680000)}) {
        const qint64 start = ExamTimes::StartForServerWait(waitMinutes, wait, now);
        if (ExamTimes::WaitLeft(waitMinutes, start, now) != wait) abort();
    }
    if (ExamTimes::Countdown(wait).isEmpty()) abort();
    return 0;
}
