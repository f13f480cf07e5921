#pragma once
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QSqlError>

#include "model/Note.h"
#include "model/WatchedSpans.h"

// The statements on the learner's own tables (core/LearnerTables): notes, the watched stretches of
// each media item and each course's place. One named function each, every value bound. Kept beside
// Store so that the package and course statements stay one list and these another.
//
// Thread: GUI thread only, on the default connection. Each write is a single statement, so SQLite's
// journal keeps it whole: a kill leaves the row as it was before or as it is after, never half.
class LearnerStore {
public:
    LearnerStore() = delete;

    // ---- notes ----------------------------------------------------------------------------------
    // The new row's id; 0 when it could not be written (`error` says why when given).
    static qint64 AddNote(const QByteArray& lid, const QByteArray& cid, const Note& note, QSqlError* error = nullptr);
    static bool EditNote(qint64 id, const QString& body, qint64 changed);
    static bool DeleteNote(qint64 id);
    // By moment (notes without one first), then by id.
    static QList<Note> ItemNotes(const QByteArray& lid, const QByteArray& cid, const QByteArray& item);
    static QList<Note> CourseNotes(const QByteArray& lid, const QByteArray& cid);
    static bool DeleteCourseNotes(const QByteArray& lid, const QByteArray& cid);

    // ---- watched stretches ----------------------------------------------------------------------
    // Every media item's stored stretches of a course, with the length stored beside them.
    static QHash<QByteArray, WatchedSpans> CourseWatched(const QByteArray& lid, const QByteArray& cid);
    static WatchedSpans ItemWatched(const QByteArray& lid, const QByteArray& cid, const QByteArray& item);
    static bool SetItemWatched(const QByteArray& lid, const QByteArray& cid, const QByteArray& item,
                               const WatchedSpans& spans);

    // ---- the course's place ---------------------------------------------------------------------
    struct Place {
        QByteArray item;    // the item last played; empty without one
        int rate = 0;       // playback rate in hundredths; 0 when none is stored
        int perMille = -1;  // the completion last worked out; -1 when never
    };
    static Place CoursePlace(const QByteArray& lid, const QByteArray& cid);
    // Every course's completion, per mille, keyed by lid + cid.
    static QHash<QByteArray, int> Completions();
    static bool SetLastItem(const QByteArray& lid, const QByteArray& cid, const QByteArray& item);
    static bool SetCourseRate(const QByteArray& lid, const QByteArray& cid, int rate);
    static bool SetCompletion(const QByteArray& lid, const QByteArray& cid, int perMille);
    // The course's place and watched stretches (its notes stay until DeleteCourseNotes).
    static bool DeleteCourseProgress(const QByteArray& lid, const QByteArray& cid);
};
