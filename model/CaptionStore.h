#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "model/CueIndex.h"

// The caption tracks each item has (the `captions` table of core/CaptionTables), one named
// function per statement with bound values, as model/Store. A track's row says which file holds it
// and whether it can be shown; its cues are in CueIndex, and the two go together.
//
// Thread: GUI thread only, on the default connection.
class CaptionStore {
public:
    CaptionStore() = delete;

    struct Row {
        CueIndex::Track track;
        QString file;   // the name under <storage>/captions/
        int state = 0;  // 0: usable; else the CaptionReader::Fault that refused it
    };

    // Adds the track or replaces its file and state.
    static bool SetTrack(const Row& row);
    // The item's tracks, the publisher's first, each by language.
    static QList<Row> Tracks(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid);
    // The file names every track of the course keeps (for removing the course's files).
    static QStringList Files(const QByteArray& lid, const QByteArray& cid);
    // The track's row and its cues, all or nothing.
    static bool RemoveTrack(const CueIndex::Track& track);
    // Every track row and cue of the course, all or nothing: its files are gone.
    static bool RemoveCourse(const QByteArray& lid, const QByteArray& cid);

    // The learner's caption choice for a course: a language, or empty for off. `chosen` is false (and
    // the result empty) when the learner never chose for the course.
    static QString Choice(const QByteArray& lid, const QByteArray& cid, bool* chosen);
    static bool SetChoice(const QByteArray& lid, const QByteArray& cid, const QString& lang);
    // The course goes: its choice with it (its files' going keeps the choice).
    static bool RemoveChoice(const QByteArray& lid, const QByteArray& cid);
};
