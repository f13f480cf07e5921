/*
 * Builds a clip, packs it and puts it on a local server, then supplies the arguments for a helper
 * process that fetches it. Prepare must succeed first, because the paths, sizes and port come from
 * what it sets up. It stops at the first failure and returns that text.
 */
#include "support/ServedClip.h"

#include <QDir>

#include "model/CourseFiles.h"
#include "model/VexaHeader.h"
#include "support/MediaFixture.h"

using namespace media;

QString ServedClip::Prepare(const QString& dir) {
    folder_ = QDir(dir).filePath(QStringLiteral("course"));
    if (!QDir().mkpath(folder_)) return QStringLiteral("cannot make ") + folder_;
    const QString clip = QDir(dir).filePath(QStringLiteral("clip.mp4"));
    const QString made = MakeClip(clip, 4, true);
    if (!made.isEmpty()) return made;
    QString error;
    packed_ = Pack(clip, kItem, QDir(dir).filePath(QStringLiteral("packed.vexa")), &error);
    if (!error.isEmpty()) return error;
    // Several caches' worth, so that limits and kills land inside the payload.
    if (packed_.size() <= 1000000) return QStringLiteral("the packed clip is only %1 bytes").arg(packed_.size());
    server_ = std::make_unique<VxServerProcess>();
    if (!server_->IsRunning()) return server_->ErrorString();
    server_->PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kItem, false), packed_);
    return QString();
}

// The size without the version-3 header, which is also the size HelperArgs passes on.
qint64 ServedClip::PayloadSize() const {
    return packed_.size() - VexaHeader::Length(3);
}

QString ServedClip::ItemPath() const {
    return QDir(folder_).filePath(CourseFiles::MediaFileName(kItem, false));
}

QString ServedClip::Helper() {
    return qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tests/media/vx_fetchhelper");
}

// The helper is a separate process that does not share this one's default TLS configuration, so
// the CA file is passed by path. Arguments are positional, and an empty `mode` is left out
// altogether.
QStringList ServedClip::HelperArgs(qint64 limit, const QString& mode) const {
    QStringList args{folder_,
                     QString::fromLatin1(kItem.toHex()),
                     QString::number(PayloadSize()),
                     DownloadBase(),
                     QString::number(server_->Port()),
                     server_->Folder() + QStringLiteral("/tls/ca.crt"),
                     QString::number(limit)};
    if (!mode.isEmpty()) args << mode;
    return args;
}
