#include "core/CaptionTables.h"

#include <QString>

#include "core/LearnerTables.h"

void CreateCaptionTables(QSqlDatabase& db, const QString& schema) {
    CreateInSchema(
        db, schema,
        {
            // origin: 0 the publisher's track, 1 a file the learner loaded; state: 0 usable, else why not
            "CREATE TABLE IF NOT EXISTS captions (lid BLOB, cid BLOB, mid BLOB, lang TEXT, file TEXT, origin INTEGER, "
            "state INTEGER, PRIMARY KEY (lid, cid, mid, lang, origin))",
            // words: the cue's text folded for search (model/SearchFold); keys: two tokens naming the course and
            // the track, so that a track's or a course's rows are found through the index rather than by
            // reading every row; shown: the text as the learner reads it; origin as in captions, so that the
            // learner's own track goes without the publisher's; start and stop in milliseconds. Every query is
            // of single words (model/SearchFold), unranked: the index keeps no positions or lengths, so a
            // track is written with fewer pages.
            "CREATE VIRTUAL TABLE IF NOT EXISTS cues USING fts5(words, keys, shown UNINDEXED, lid UNINDEXED, "
            "cid UNINDEXED, mid UNINDEXED, lang UNINDEXED, origin UNINDEXED, start UNINDEXED, stop UNINDEXED, "
            "columnsize = 0, detail = column, tokenize = 'unicode61 remove_diacritics 2')",
            // The track the learner chose for a course: a language code, or empty for captions off. A course
            // without a row shows the interface language's track when an item has one.
            "CREATE TABLE IF NOT EXISTS caption_choice (lid BLOB, cid BLOB, lang TEXT, PRIMARY KEY (lid, cid))",
        });
}
