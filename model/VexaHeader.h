#pragma once
#include <QByteArray>
#include <QString>

// The fixed-size header in front of every media file's payload: a version byte, the item identifier
// and a SHA-256 digest that detects a damaged header. Widget-free and thread-free: the reader, the
// packer and the fuzz target share it.
//
//   version  header  identifier at  digest at  digest over
//      3       184       13           152        bytes 0-151
//      2       186       15           154        bytes 0-153
//      1       184       13           152        bytes 25-151
//      0       186       none         none       nothing is checked after the version byte
class VexaHeader {
public:
    static constexpr int kCurrentVersion = 3;
    static constexpr int kShortest = 184;  // fewer bytes than this can never hold a header
    static constexpr int kLongest = 186;   // the reader always asks for this many
    static constexpr int kIdLength = 12;
    static constexpr int kDigestLength = 32;

    // Header length for a version byte read as signed; 0 for a version outside 0..3.
    static int Length(int version);
    // Offset of the item identifier; -1 where the version carries none that is checked (0, unknown).
    static int IdOffset(int version);

    // What a header says about itself. `header` may be longer than the header (the payload follows);
    // it is cut to the version's length.
    struct Parsed {
        int version = -1;            // the first byte, signed; -1 also when there is no byte at all
        int length = 0;              // header length by version; 0 when the version is unknown
        bool complete = false;       // at least `length` bytes were given
        QByteArray itemId;           // the 12 identifier bytes (empty for version 0 or when incomplete)
        QByteArray storedDigest;     // the last 32 header bytes (empty for version 0 or when incomplete)
        QByteArray computedDigest;   // SHA-256 over the version's range (empty where there is none)
        bool digestMatches = false;  // true for version 0, which has no digest
    };
    static Parsed Parse(const QByteArray& header);

    // True when a complete header names `itemId` and its digest matches; version 0 passes unchecked.
    static bool Check(const QByteArray& header, const QByteArray& itemId);

    // A header of `version` for `itemId` with its digest. `reserved` fills the reserved bytes in
    // order (missing bytes are 0), so tests and tools can show that they are carried unchanged.
    static QByteArray Build(int version, const QByteArray& itemId, const QByteArray& reserved = QByteArray());

    // SHA-256 over the range the version's digest covers; empty for a version without a digest.
    static QByteArray Digest(const QByteArray& header, int version);
};
