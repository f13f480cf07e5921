/*
 * Reads, checks and builds headers from one table of layouts indexed by the version byte, so that
 * lengths, offsets and digest ranges are stated once. Parse slices out the fields and calls Digest
 * to recompute the hash, Check judges what Parse found, and Build fills a zeroed buffer and hashes
 * it at the end.
 */
#include "model/VexaHeader.h"

#include <QCryptographicHash>

namespace {
struct Layout {
    int length;
    int idOffset;    // -1: no identifier is checked
    int digestFrom;  // first byte the digest covers
    int digestTo;    // one past the last byte it covers (= where the digest is stored)
};

// Indexed by the version byte.
constexpr Layout kLayouts[] = {
    {186, -1, 0, 0},
    {184, 13, 25, 152},
    {186, 15, 0, 154},
    {184, 13, 0, 152},
};

const Layout* LayoutOf(int version) {
    if (version < 0 || version > VexaHeader::kCurrentVersion) return nullptr;
    return &kLayouts[version];
}
}  // namespace

int VexaHeader::Length(int version) {
    const Layout* l = LayoutOf(version);
    return l ? l->length : 0;
}

int VexaHeader::IdOffset(int version) {
    const Layout* l = LayoutOf(version);
    return l ? l->idOffset : -1;
}

QByteArray VexaHeader::Digest(const QByteArray& header, int version) {
    const Layout* l = LayoutOf(version);
    if (!l || l->idOffset < 0 || header.size() < l->digestTo) return QByteArray();
    return QCryptographicHash::hash(header.mid(l->digestFrom, l->digestTo - l->digestFrom), QCryptographicHash::Sha256);
}

VexaHeader::Parsed VexaHeader::Parse(const QByteArray& header) {
    Parsed p;
    if (header.isEmpty()) return p;
    // The cast makes bytes from 0x80 up negative whether or not the platform's plain char is
    // signed, so LayoutOf turns them down: 0xFF reads as -1.
    p.version = static_cast<signed char>(header.at(0));
    const Layout* l = LayoutOf(p.version);
    if (!l) return p;
    p.length = l->length;
    p.complete = header.size() >= l->length;
    if (!p.complete) return p;
    if (l->idOffset < 0) {
        p.digestMatches = true;
        return p;
    }
    // Without the payload, a version 3 header gives the identifier from bytes 13-24 and the stored
    // digest from 152-183.
    const QByteArray h = header.left(l->length);
    p.itemId = h.mid(l->idOffset, kIdLength);
    p.storedDigest = h.mid(l->digestTo, kDigestLength);
    p.computedDigest = Digest(h, p.version);
    p.digestMatches = p.storedDigest == p.computedDigest;
    return p;
}

bool VexaHeader::Check(const QByteArray& header, const QByteArray& itemId) {
    const Parsed p = Parse(header);
    if (!p.complete) return false;
    // Parse leaves itemId empty for version 0, so the comparison below would refuse it.
    if (IdOffset(p.version) < 0) return true;
    return p.itemId == itemId && p.digestMatches;
}

QByteArray VexaHeader::Build(int version, const QByteArray& itemId, const QByteArray& reserved) {
    const Layout* l = LayoutOf(version);
    if (!l) return QByteArray();
    QByteArray h(l->length, '\0');
    h[0] = static_cast<char>(version);
    // Reserved bytes are every byte that is neither the version, the identifier nor the digest.
    int r = 0;
    // Walks the header with i and the reserved bytes with r. In version 3 they land in 1-12 and
    // 25-151, 139 in all; surplus ones are dropped.
    for (int i = 1; i < l->length && r < reserved.size(); ++i) {
        const bool inId = l->idOffset >= 0 && i >= l->idOffset && i < l->idOffset + kIdLength;
        const bool inDigest = l->idOffset >= 0 && i >= l->digestTo;
        if (!inId && !inDigest) h[i] = reserved.at(r++);
    }
    if (l->idOffset < 0) return h;
    h.replace(l->idOffset, kIdLength, itemId.left(kIdLength).leftJustified(kIdLength, '\0'));
    // Comes last because the digest covers bytes written above.
    h.replace(l->digestTo, kDigestLength, Digest(h, version));
    return h;
}
