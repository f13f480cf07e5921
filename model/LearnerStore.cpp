/*
 * Runs bound statements on the default connection against three tables that carry lid and cid:
 * notes, watched and places. A `watched` row is replaced whole, while a `places` row holds three
 * independent values, so each setter first makes sure that the row exists and then updates its own
 * column. Reads report no errors: a failed query gives the same empty or default answer as a
 * course without rows.
 */
#include "model/LearnerStore.h"

#include <QSqlQuery>
#include <QVariant>

namespace {
// Values bind by position, so the list must follow the order of the question marks. The query
// stays the caller's, which can then read rows, the error, the new id or the affected count from
// it.
bool Run(QSqlQuery& q, const char* sql, const QVariantList& values) {
    q.prepare(QString::fromLatin1(sql));
    for (const QVariant& v : values) q.addBindValue(v);
    return q.exec();
}

QList<Note> Notes(const char* sql, const QVariantList& values) {
    QList<Note> notes;
    QSqlQuery q;
    // Rows are walked once with next(), so the driver need not cache the ones already passed.
    q.setForwardOnly(true);
    if (!Run(q, sql, values)) return notes;
    while (q.next()) {
        Note n;
        n.id = q.value(0).toLongLong();
        n.item = q.value(1).toByteArray();
        // A NULL would convert to 0, which is the very start of the item, so it is told apart
        // first. AddNote itself stores the -1 of kNoMoment; both sort before 0.
        n.at = q.value(2).isNull() ? Note::kNoMoment : q.value(2).toLongLong();
        n.body = q.value(3).toString();
        n.made = q.value(4).toLongLong();
        n.changed = q.value(5).toLongLong();
        notes.append(n);
    }
    return notes;
}

// A row of the places table made when missing, so that each setter below is one statement.
bool EnsurePlace(const QByteArray& lid, const QByteArray& cid) {
    // The values match the defaults of Place: a row made for a rate alone reads back with no item
    // and completion -1, and Completions skips it. A row already there keeps its values.
    QSqlQuery q;
    return Run(q, "INSERT OR IGNORE INTO places (lid, cid, mid, rate, done) VALUES (?, ?, NULL, 0, -1)", {lid, cid});
}
}  // namespace

// ---- notes --------------------------------------------------------------------------------------

qint64 LearnerStore::AddNote(const QByteArray& lid, const QByteArray& cid, const Note& note, QSqlError* error) {
    QSqlQuery q;
    if (!Run(q, "INSERT INTO notes (lid, cid, mid, at, body, made, changed) VALUES (?, ?, ?, ?, ?, ?, ?)",
             {lid, cid, note.item, note.at, note.body, note.made, note.changed})) {
        if (error) *error = q.lastError();
        return 0;
    }
    return q.lastInsertId().toLongLong();
}

bool LearnerStore::EditNote(qint64 id, const QString& body, qint64 changed) {
    QSqlQuery q;
    // An UPDATE that matches no row still succeeds in SQL; the count is what turns an unknown id
    // into false.
    return Run(q, "UPDATE notes SET body = ?, changed = ? WHERE id = ?", {body, changed, id}) &&
           q.numRowsAffected() == 1;
}

bool LearnerStore::DeleteNote(qint64 id) {
    QSqlQuery q;
    return Run(q, "DELETE FROM notes WHERE id = ?", {id}) && q.numRowsAffected() == 1;
}

QList<Note> LearnerStore::ItemNotes(const QByteArray& lid, const QByteArray& cid, const QByteArray& item) {
    return Notes(
        "SELECT id, mid, at, body, made, changed FROM notes WHERE lid = ? AND cid = ? AND mid = ? ORDER BY at, id",
        {lid, cid, item});
}

QList<Note> LearnerStore::CourseNotes(const QByteArray& lid, const QByteArray& cid) {
    return Notes("SELECT id, mid, at, body, made, changed FROM notes WHERE lid = ? AND cid = ? ORDER BY at, id",
                 {lid, cid});
}

bool LearnerStore::DeleteCourseNotes(const QByteArray& lid, const QByteArray& cid) {
    QSqlQuery q;
    // True even when the course had no notes, unlike DeleteNote, which needs its row to exist.
    return Run(q, "DELETE FROM notes WHERE lid = ? AND cid = ?", {lid, cid});
}

// ---- watched stretches --------------------------------------------------------------------------

QHash<QByteArray, WatchedSpans> LearnerStore::CourseWatched(const QByteArray& lid, const QByteArray& cid) {
    QHash<QByteArray, WatchedSpans> all;
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!Run(q, "SELECT mid, spans, length FROM watched WHERE lid = ? AND cid = ?", {lid, cid})) return all;
    while (q.next())
        all.insert(q.value(0).toByteArray(), WatchedSpans::Decode(q.value(1).toByteArray(), q.value(2).toLongLong()));
    return all;
}

WatchedSpans LearnerStore::ItemWatched(const QByteArray& lid, const QByteArray& cid, const QByteArray& item) {
    QSqlQuery q;
    // A failed query and an item without a row both end in default spans, with no stored length.
    if (!Run(q, "SELECT spans, length FROM watched WHERE lid = ? AND cid = ? AND mid = ?", {lid, cid, item}) ||
        !q.next())
        return WatchedSpans();
    return WatchedSpans::Decode(q.value(0).toByteArray(), q.value(1).toLongLong());
}

bool LearnerStore::SetItemWatched(const QByteArray& lid, const QByteArray& cid, const QByteArray& item,
                                  const WatchedSpans& spans) {
    QSqlQuery q;
    // Stretches and length are replaced together, so Decode later gets the length they were
    // encoded with. Pass the item's full set: pairs left out are lost.
    return Run(q, "INSERT OR REPLACE INTO watched (lid, cid, mid, spans, length) VALUES (?, ?, ?, ?, ?)",
               {lid, cid, item, spans.Encode(), spans.Length()});
}

// ---- the course's place -------------------------------------------------------------------------

LearnerStore::Place LearnerStore::CoursePlace(const QByteArray& lid, const QByteArray& cid) {
    Place place;
    QSqlQuery q;
    if (Run(q, "SELECT mid, rate, done FROM places WHERE lid = ? AND cid = ?", {lid, cid}) && q.next()) {
        place.item = q.value(0).toByteArray();
        place.rate = q.value(1).toInt();
        // NULL would read as 0, a completion worked out as nothing done; -1 keeps "never worked
        // out" apart.
        place.perMille = q.value(2).isNull() ? -1 : q.value(2).toInt();
    }
    return place;
}

QHash<QByteArray, int> LearnerStore::Completions() {
    QHash<QByteArray, int> all;
    QSqlQuery q;
    q.setForwardOnly(true);
    // The condition drops both -1 and NULL. The keys below join the two ids, lid first, and a
    // lookup must join them the same way.
    if (!Run(q, "SELECT lid, cid, done FROM places WHERE done >= 0", {})) return all;
    while (q.next()) all.insert(q.value(0).toByteArray() + q.value(1).toByteArray(), q.value(2).toInt());
    return all;
}

bool LearnerStore::SetLastItem(const QByteArray& lid, const QByteArray& cid, const QByteArray& item) {
    QSqlQuery q;
    // Two statements without a transaction: a stop between them leaves at most a default row,
    // which reads the same as no row.
    return EnsurePlace(lid, cid) && Run(q, "UPDATE places SET mid = ? WHERE lid = ? AND cid = ?", {item, lid, cid});
}

bool LearnerStore::SetCourseRate(const QByteArray& lid, const QByteArray& cid, int rate) {
    QSqlQuery q;
    return EnsurePlace(lid, cid) && Run(q, "UPDATE places SET rate = ? WHERE lid = ? AND cid = ?", {rate, lid, cid});
}

bool LearnerStore::SetCompletion(const QByteArray& lid, const QByteArray& cid, int perMille) {
    QSqlQuery q;
    return EnsurePlace(lid, cid) &&
           Run(q, "UPDATE places SET done = ? WHERE lid = ? AND cid = ?", {perMille, lid, cid});
}

bool LearnerStore::DeleteCourseProgress(const QByteArray& lid, const QByteArray& cid) {
    QSqlQuery q;
    // Kept in a variable so that the second delete runs even when this one fails; the result is
    // true only when both succeeded.
    const bool places = Run(q, "DELETE FROM places WHERE lid = ? AND cid = ?", {lid, cid});
    return Run(q, "DELETE FROM watched WHERE lid = ? AND cid = ?", {lid, cid}) && places;
}
