// The update check reply ("lowest-newest", two decimal build numbers) on arbitrary bytes. Besides
// not crashing: only the two notices exist, a notice needs exactly one "-" with a number on each
// side newer than this build, and white space around the numbers changes nothing.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "core/BuildProfile.h"
#include "core/EX.h"
#include "model/ApiRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray reply(reinterpret_cast<const char*>(data), int(size));
    const int notice = ApiRecords::UpdateNotice(reply);
    if (notice != 0 && notice != EX::NewVersion && notice != EX::VersionRejected) abort();
    if (notice == 0) return 0;
    if (reply.count('-') != 1) abort();
    const int dash = reply.indexOf('-');
    bool ok = false;
    const int newest = reply.mid(dash + 1).trimmed().toInt(&ok);
    if (!ok || newest <= kBuildNumber) abort();
    const int lowest = reply.left(dash).trimmed().toInt(&ok);
    if (!ok || (notice == EX::VersionRejected) != (lowest > kBuildNumber)) abort();
    if (ApiRecords::UpdateNotice(" " + reply.left(dash) + "\t-\n" + reply.mid(dash + 1) + " ") != notice) abort();
    return 0;
}
