#pragma once
#include <QSqlDatabase>

// Tables of the caption tracks an item has, the learner's choice among them and their cues' words for
// the full-text search. Created on every open with IF NOT EXISTS in `schema`, the learner's own file
// attached to the connection.
void CreateCaptionTables(QSqlDatabase& db, const QString& schema);
