#pragma once
#include <QList>
#include <QSqlDatabase>

// Tables the learner's own data lives in: notes pinned to items and moments, the watched stretches
// of each media item, and each course's place (last item played, its stored speed). They are created
// on every open with IF NOT EXISTS in `schema`, the learner's own file attached to the connection.
void CreateLearnerTables(QSqlDatabase& db, const QString& schema);

// Runs CREATE statements with `schema` put before each name they create; the tables an index is made
// on stay named plainly, as SQLite wants them. Not checked: a missing table shows where it is used.
void CreateInSchema(QSqlDatabase& db, const QString& schema, const QList<const char*>& statements);
