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
    };

    // A track file now in the course folder (fetched, imported): read, its cues indexed and its row
    // written with the reader's verdict. A refused file keeps a row that says why and no cues.
    static Taken TakeStored(const CueIndex::Track& track, const QString& folder, const QString& file);

    // The learner's own .vtt or .srt file for an item: read, written as WebVTT into the course folder
    // under CaptionFiles::LearnerName, indexed and recorded as origin 1. Nothing is kept of a file the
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

private:
    static QByteArray ReadBounded(const QString& path, bool* ok);
};
