/*
 * Moves caption tracks between disk, cue index and track rows. Both ways in check the path, read a
 * bounded number of bytes, parse them, then index the cues and write the row; a stored file is
 * already in the course folder, while a learner's file is written there first.
 * CaptionFiles::TrackPath turns a name into a path, and an empty path means the name is not
 * usable. The removals take files before rows, since the rows are what names the files. ReadFile
 * touches neither index nor rows.
 */
#include "model/CaptionTracks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "model/CaptionFiles.h"
#include "model/CaptionWriter.h"

// `ok` tells a file that cannot be opened from an empty one: both give no bytes, but the empty one
// still goes to the reader for its verdict.
QByteArray CaptionTracks::ReadBounded(const QString& path, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    // One byte past the reader's limit is enough for it to refuse the file.
    return *ok ? file.read(qint64(CaptionReader::kLargestFile) + 1) : QByteArray();
}

CaptionTracks::Taken CaptionTracks::TakeStored(const CueIndex::Track& track, const QString& folder,
                                               const QString& file) {
    Taken taken;
    const QString path = CaptionFiles::TrackPath(folder, file);
    bool ok = false;
    const QByteArray bytes = path.isEmpty() ? QByteArray() : ReadBounded(path, &ok);
    const CaptionReader::Result r = ok ? CaptionReader::Read(bytes, file, track.lang) : CaptionReader::Result{};
    // A file that cannot be opened, or a name without a path, is recorded as NotCaptions, so the
    // row is written for it too.
    taken.fault = ok ? r.fault : CaptionReader::Fault::NotCaptions;
    taken.line = r.line;
    // UTF-16 files are rewritten here as well as those in a code page; a SubRip file already in
    // UTF-8 stays as it is. The cues indexed below come from the first reading, whether or not the
    // rewrite succeeds.
    if (taken.fault == CaptionReader::Fault::None && r.encoding != "UTF-8") KeepAsUtf8(path, r);
    if (taken.fault == CaptionReader::Fault::None && CueIndex::IndexTrack(track, r.cues)) {
        taken.path = path;
        taken.cues = r.cues.size();
        taken.skipped = r.skipped;
    } else {
        // Cues indexed from an earlier file of the same track must not outlive a file that is now
        // refused.
        CueIndex::RemoveTrack(track);
    }
    CaptionStore::SetTrack({track, file, int(taken.fault)});
    return taken;
}

CaptionTracks::Taken CaptionTracks::AddLearnerFile(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid,
                                                   const QString& lang, const QString& folder, const QString& source) {
    // The fault starts as None and the path empty; the returns below that leave both so mean that
    // the file was readable but could not be kept.
    Taken taken;
    const QString name = CaptionFiles::LearnerName(mid, lang);
    const QString path = CaptionFiles::TrackPath(folder, name);
    bool ok = false;
    const QByteArray bytes = ReadBounded(source, &ok);
    // A relative folder would be resolved against the working directory, so it is refused before
    // anything is written.
    if (!ok || path.isEmpty() || !QDir::isAbsolutePath(folder)) {
        taken.fault = CaptionReader::Fault::NotCaptions;
        return taken;
    }
    const CaptionReader::Result r = CaptionReader::Read(bytes, source, lang);
    taken.fault = r.fault;
    taken.line = r.line;
    if (r.fault != CaptionReader::Fault::None) return taken;
    // Kept as UTF-8 WebVTT whatever it came as, so that the folder holds one format in one encoding.
    const bool asItIs = r.format == CaptionReader::Format::WebVtt && r.encoding == "UTF-8";
    // SubRip, and WebVTT in another encoding, are rebuilt from the parsed cues; only UTF-8 WebVTT
    // keeps its own bytes.
    const QByteArray vtt = asItIs ? bytes : CaptionWriter::WebVtt(r.cues);
    // What is kept must read as it will be read when the item opens: the same cues.
    if (const CaptionReader::Result again = CaptionReader::Read(vtt, name);
        again.fault != CaptionReader::Fault::None || again.cues.size() != r.cues.size()) {
        // The second reading can succeed and still lose cues: 10 cues in and 9 back with fault
        // None is reported as NoCues, and nothing has been written yet.
        taken.fault = again.fault == CaptionReader::Fault::None ? CaptionReader::Fault::NoCues : again.fault;
        return taken;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // QSaveFile writes beside the target and replaces it only on commit, so a failed write leaves
    // an earlier file of that name whole.
    if (!file.open(QIODevice::WriteOnly) || file.write(vtt) != vtt.size() || !file.commit()) return taken;
    const CueIndex::Track track{lid, cid, mid, lang, 1};
    // The file is in place by now, so a failure in either step takes back file, row and cues
    // together.
    if (!CueIndex::IndexTrack(track, r.cues) || !CaptionStore::SetTrack({track, name, 0})) {
        QFile::remove(path);
        CaptionStore::RemoveTrack(track);
        return taken;
    }
    taken.path = path;
    taken.cues = r.cues.size();
    taken.skipped = r.skipped;
    return taken;
}

// Until the commit succeeds the file at `path` keeps its old bytes; false means it was not
// replaced.
bool CaptionTracks::KeepAsUtf8(const QString& path, const CaptionReader::Result& read) {
    const QByteArray vtt = CaptionWriter::WebVtt(read.cues);
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(vtt) == vtt.size() && file.commit();
}

CaptionReader::Result CaptionTracks::ReadFile(const QString& folder, const QString& file) {
    const QString path = CaptionFiles::TrackPath(folder, file);
    bool ok = false;
    const QByteArray bytes = path.isEmpty() ? QByteArray() : ReadBounded(path, &ok);
    if (!ok) {
        CaptionReader::Result none;
        none.fault = CaptionReader::Fault::NotCaptions;
        return none;
    }
    // No language is passed, which works because kept files are UTF-8 and need no guess at a code
    // page.
    return CaptionReader::Read(bytes, file);
}

bool CaptionTracks::RemoveLearnerTrack(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid,
                                       const QString& lang, const QString& folder) {
    const QString path = CaptionFiles::TrackPath(folder, CaptionFiles::LearnerName(mid, lang));
    // A file already gone counts as removed. One that cannot be deleted keeps its row and cues, so
    // the track stays listed and the removal can be tried again.
    if (!path.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path)) return false;
    return CaptionStore::RemoveTrack({lid, cid, mid, lang, 1});
}

bool CaptionTracks::RemoveCourse(const QByteArray& lid, const QByteArray& cid, const QString& folder) {
    bool removed = true;
    // For a relative or root folder no file is touched, but the rows and cues still go below.
    if (QDir::isAbsolutePath(folder) && !QDir(QDir::cleanPath(folder)).isRoot()) {
        // The names come from the rows, so this has to run before the rows are deleted.
        for (const QString& name : CaptionStore::Files(lid, cid)) {
            const QString path = CaptionFiles::TrackPath(QDir::cleanPath(folder), name);
            if (!path.isEmpty() && QFileInfo::exists(path) && !QFile::remove(path)) removed = false;
        }
        QDir(QDir::cleanPath(folder)).rmdir(QStringLiteral("captions"));  // only when left empty
    }
    // The store call stands first so that it runs even when a file could not be removed; the other
    // order would skip it.
    return CaptionStore::RemoveCourse(lid, cid) && removed;
}
