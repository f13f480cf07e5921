// vxtool inspect FILE [ITEM_ID]: prints a media file's header and checks it as the player does.
// Exit 0 when the header is valid, 1 when it is not, 2 on a usage error or an unreadable file.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

#include "model/VexaHeader.h"
#include "tools/vxtool/Command.h"

namespace {
// Prints each fact as soon as it is known and returns at the first one that rules out further
// checks, so a broken file still shows its size and version. The digest and item checks both run
// before the result is chosen, so one run can report both.
int RunInspect(const QStringList& args) {
    QTextStream err(stderr);
    QTextStream out(stdout);
    if (args.isEmpty() || args.size() > 2) {
        err << "usage: vxtool inspect FILE [ITEM_ID]\n";
        return 2;
    }
    static const QRegularExpression hex24(QStringLiteral("^[0-9a-f]{24}$"));
    QFile file(args.at(0));
    if (!file.open(QIODevice::ReadOnly)) {
        err << "vxtool inspect: cannot open " << args.at(0) << ": " << file.errorString() << "\n";
        return 2;
    }
    // Without an ITEM_ID the identifier is the one the file name gives, as the player would expect.
    QString idText = args.size() == 2 ? args.at(1).toLower() : QString();
    // An empty ITEM_ID argument ends up here too and is treated like a missing one.
    if (idText.isEmpty()) {
        // "0123456789abcdef01234567L.vexa" gives the 24 digits without the "L". A name that does
        // not fit, such as one with upper-case digits, leaves idText empty and the item is not
        // compared.
        static const QRegularExpression named(QStringLiteral("^([0-9a-f]{24})L?\\.vexa$"));
        const auto m = named.match(QFileInfo(file).fileName());
        if (m.hasMatch()) idText = m.captured(1);
    }
    // Text taken from the file name has this form already, so only a typed ITEM_ID can fail here.
    if (!idText.isEmpty() && !hex24.match(idText).hasMatch()) {
        err << "vxtool inspect: ITEM_ID must be 24 hexadecimal digits\n";
        return 2;
    }

    const qint64 size = file.size();
    // Reads no more than the longest header, so the payload of a large file is not loaded.
    const VexaHeader::Parsed p = VexaHeader::Parse(file.read(VexaHeader::kLongest));
    out << "file      " << file.fileName() << " (" << size << " bytes)\n";
    out << "version   " << p.version << "\n";
    if (p.length == 0) {
        out << "invalid: no header of version " << p.version << " exists\n";
        return 1;
    }
    out << "header    " << p.length << " bytes\n";
    // Held at 0 for a file cut off inside its header: 20 bytes against a 36-byte header would
    // otherwise print -16.
    out << "payload   " << qMax<qint64>(size - p.length, 0) << " bytes\n";
    if (!p.complete) {
        out << "invalid: the file is shorter than its header\n";
        return 1;
    }
    // A negative offset marks a version whose header holds no item identifier, so the run ends
    // with 0 before any comparison, even when an ITEM_ID was given.
    if (VexaHeader::IdOffset(p.version) < 0) {
        out << "checks    none for version " << p.version << "\n";
        return 0;
    }
    out << "item      " << p.itemId.toHex() << "\n";
    out << "digest    " << p.storedDigest.toHex() << "\n";
    out << "computed  " << p.computedDigest.toHex() << "\n";
    bool valid = p.digestMatches;
    if (!p.digestMatches) out << "invalid: the digest does not match the header\n";
    if (!idText.isEmpty()) {
        // Compares raw bytes; idText was checked above to be 24 digits, so it decodes to exactly
        // 12 bytes.
        const bool same = p.itemId == QByteArray::fromHex(idText.toLatin1());
        if (!same) out << "invalid: the header names another item than " << idText << "\n";
        valid = valid && same;
    } else {
        out << "item      not compared (no ITEM_ID and no item name in the file name)\n";
    }
    if (valid) out << "valid\n";
    return valid ? 0 : 1;
}

const Command::Registration reg{"inspect", "inspect FILE [ITEM_ID]", RunInspect};
}  // namespace
