#pragma once
#include <QSqlDatabase>

// Tables the learner's own data lives in: notes pinned to items and moments, the watched stretches
// of each media item, and each course's place (last item played, its stored speed). They are created
// on every open with IF NOT EXISTS and the version row stays as it is, so an older program that opens
// the same file still reads every table it knows and a newer one finds its own tables empty on the
// first start after an upgrade.
void CreateLearnerTables(QSqlDatabase& db);
