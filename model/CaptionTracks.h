#pragma once
#include <QByteArray>
#include <QString>

#include "model/CaptionReader.h"
#include "model/CaptionStore.h"

// What happens to a caption track's file, kept together so that the file, its row and its cues never
// disagree: a stored file is read and indexed, a learner's file is copied in (SubRip as WebVTT), and a
// track or a course's tracks go with their files. No widgets: the caption menu and the course page
// call these.
//
// Thread: GUI thread only (the database's connection); the files are small and read at once.
class CaptionTracks {
public:
    CaptionTracks() = delete;

    struct Taken {
        CaptionReader::Fault fault = CaptionReader::Fault::None;
        int line = 0;
        QString path;  // the kept file; empty when nothing was kept
        int cues = 0;
        int skipped = 0;  // cues the reader left out (CaptionReader::Result::skipped), for "N cues skipped"
    };

    // A track file now in the course folder (fetched, imported): read, its cues indexed and its row
    // written with the reader's verdict. A refused file keeps a row that says why and no cues. A file in
    // a code page is rewritten as UTF-8 WebVTT, so that what is kept reads the same without the track's
    // language to tell the code page.
    static Taken TakeStored(const CueIndex::Track& track, const QString& folder, const QString& file);

    // The learner's own .vtt or .srt file for an item: read (in the code page its language suggests when
    // the file does not say), written as UTF-8 WebVTT into the course folder under CaptionFiles::LearnerName
    // (a UTF-8 WebVTT file as it is), indexed and recorded as origin 1. Nothing is kept of a file the
    // reader refuses (its fault is returned), nor of a file that cannot be written (fault None, no
    // path).
    static Taken AddLearnerFile(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid,
                                const QString& lang, const QString& folder, const QString& source);

    // The learner's track of that language: its file, row and cues. False when the file stayed.
    static bool RemoveLearnerTrack(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid,
                                   const QString& lang, const QString& folder);

    // Every track file of the course that its rows name, then the rows and cues, and the "captions"
    // folder when it is left empty. False when a file could not be removed.
    static bool RemoveCourse(const QByteArray& lid, const QByteArray& cid, const QString& folder);

    // A kept track's cues for showing: the file read as it was read when kept. A file gone or changed
    // since gives the fault it has now.
    static CaptionReader::Result ReadFile(const QString& folder, const QString& file);
    // The course folder's copy of a track in a code page, replaced by the same cues in UTF-8 WebVTT.
    static bool KeepAsUtf8(const QString& path, const CaptionReader::Result& read);

private:
    static QByteArray ReadBounded(const QString& path, bool* ok);
};
