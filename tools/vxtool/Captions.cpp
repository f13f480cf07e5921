#include "tools/vxtool/Captions.h"

#include <QFile>

#include "model/CaptionReader.h"
#include "model/CaptionWriter.h"

namespace VxtoolCaptions {

bool IsCaptionFile(const QString& path) {
    return path.endsWith(QLatin1String(".vtt"), Qt::CaseInsensitive) ||
           path.endsWith(QLatin1String(".srt"), Qt::CaseInsensitive);
}

QString Read(const QString& path, QByteArray* vtt, int* cues, bool* converted) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read %1").arg(path);
    // One byte past the reader's limit is enough for it to refuse the file.
    const QByteArray bytes = file.read(qint64(CaptionReader::kLargestFile) + 1);
    const CaptionReader::Result r = CaptionReader::Read(bytes, path);
    if (r.fault != CaptionReader::Fault::None) {
        QString reason = QStringLiteral("%1: %2").arg(path, QLatin1String(CaptionReader::FaultName(r.fault)));
        if (r.line > 0) reason += QStringLiteral(" at line %1").arg(r.line);
        return reason;
    }
    *converted = r.format == CaptionReader::Format::SubRip || r.encoding != "UTF-8";
    *vtt = *converted ? CaptionWriter::WebVtt(r.cues) : bytes;
    // The conversion lengthens lines; what is kept must read as the player reads it.
    if (const CaptionReader::Result again = CaptionReader::Read(*vtt); again.fault != CaptionReader::Fault::None)
        return QStringLiteral("%1: converted to WebVTT: %2")
            .arg(path, QLatin1String(CaptionReader::FaultName(again.fault)));
    *cues = r.cues.size();
    return QString();
}

}  // namespace VxtoolCaptions
