#pragma once
#include <QByteArray>
#include <QString>

// Caption files as vxtool takes them from a publisher: WebVTT kept as written, SubRip converted to
// WebVTT (model/CaptionWriter), either only once the player's reader takes it.
namespace VxtoolCaptions {

// True for a name ending in ".vtt" or ".srt", any case.
bool IsCaptionFile(const QString& path);

// The WebVTT to keep for the caption file at `path` in `vtt`, its number of cues in `cues` and
// whether it was converted; an empty text on success, else why the file cannot be used.
QString Read(const QString& path, QByteArray* vtt, int* cues, bool* converted);

}  // namespace VxtoolCaptions
