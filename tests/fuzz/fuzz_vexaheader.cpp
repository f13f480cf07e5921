// The media file header parser on arbitrary bytes. Besides not crashing, it must agree with itself:
// a parse is stable, and a header rebuilt from what was parsed parses back to the same item.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "model/VexaHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    const VexaHeader::Parsed p = VexaHeader::Parse(bytes);

    if (size == 0) {
        if (p.version != -1 || p.length != 0) abort();
        return 0;
    }
    if (p.version != static_cast<signed char>(bytes.at(0))) abort();
    if (p.length != VexaHeader::Length(p.version)) abort();
    if (p.complete != (p.length > 0 && bytes.size() >= p.length)) abort();
    // Bytes after the header never change what the header says.
    const VexaHeader::Parsed again = VexaHeader::Parse(bytes + QByteArray("trailing payload"));
    if (p.complete && (again.itemId != p.itemId || again.digestMatches != p.digestMatches)) abort();

    if (p.complete && VexaHeader::IdOffset(p.version) >= 0) {
        if (p.itemId.size() != VexaHeader::kIdLength || p.storedDigest.size() != VexaHeader::kDigestLength) abort();
        if (VexaHeader::Check(bytes, p.itemId) != p.digestMatches) abort();
        const QByteArray rebuilt = VexaHeader::Build(p.version, p.itemId);
        if (rebuilt.size() != p.length || !VexaHeader::Check(rebuilt, p.itemId)) abort();
        // Another identifier never passes.
        QByteArray other = p.itemId;
        other[0] = char(other[0] ^ 1);
        if (VexaHeader::Check(rebuilt, other)) abort();
    }
    return 0;
}
