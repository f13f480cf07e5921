// Writes the generated seed corpus: OUT/<target>/seed-N for every target.
#include <QDir>
#include <QFile>
#include <cstdio>

#include "Seeds.h"

namespace {
// Creates the folder with its missing parents and also succeeds when it already exists. A seed's
// list index becomes its file name, so a second run overwrites the same names, while files
// numbered beyond a shorter list stay.
bool Write(const QString& folder, const QList<QByteArray>& seeds) {
    if (!QDir().mkpath(folder)) return false;
    for (int i = 0; i < seeds.size(); ++i) {
        QFile f(QDir(folder).filePath(QStringLiteral("seed-%1").arg(i)));
        // A write that reports fewer bytes than the seed holds counts as a failure too.
        if (!f.open(QIODevice::WriteOnly) || f.write(seeds[i]) != seeds[i].size()) return false;
    }
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds OUT\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    // The chain stops at the first folder that fails and leaves the earlier ones written.
    if (!Write(out + QStringLiteral("/vexaheader"), FuzzSeeds::Headers()) ||
        !Write(out + QStringLiteral("/coursedoc"), FuzzSeeds::CourseDocuments()) ||
        !Write(out + QStringLiteral("/picturename"), FuzzSeeds::PictureNames()) ||
        !Write(out + QStringLiteral("/refreshreply"), FuzzSeeds::RefreshReplies()) ||
        !Write(out + QStringLiteral("/updatereply"), FuzzSeeds::UpdateReplies()) ||
        !Write(out + QStringLiteral("/permission"), FuzzSeeds::PermissionReplies()) ||
        !Write(out + QStringLiteral("/captions"), FuzzSeeds::CaptionFiles())) {
        std::fprintf(stderr, "make_seeds: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
