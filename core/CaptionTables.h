#pragma once
#include <QSqlDatabase>

// Tables of the caption tracks an item has and of their cues' words for the full-text search.
// Created on every open with IF NOT EXISTS, beside the version row, which stays as it is: a
// database from before captions keeps every row and finds these tables empty.
void CreateCaptionTables(QSqlDatabase& db);
