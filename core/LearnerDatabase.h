#pragma once
#include <QSqlDatabase>
#include <QString>

// The learner's own file, "learner.db" beside the program's "vx5.db", attached to the default
// connection as the schema "learner": notes, watched stretches, each course's place, caption tracks
// and choices, and the cues' full-text index. Its tables are reached by their plain names, since the
// program's file has none of them. A reset of the program's file leaves it alone, so what the
// learner made outlives a broken library.
//
// It is written ahead of a log: a note or a stretch costs one small sync, and a kill or a power cut
// keeps every transaction that returned.
//
// GUI thread only, on the default connection.
namespace LearnerDatabase {

// Attaches the file at `path` (creating it), creates its tables and moves the rows an older release
// kept in the program's file. A file that is not a database is renamed (never deleted), its name
// given in `setAside`, and a new one made. False when no file can be attached at all.
bool Attach(QSqlDatabase& db, const QString& path, QString* setAside);

}  // namespace LearnerDatabase
