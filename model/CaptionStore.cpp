/*
 * Keeps caption track rows and each course's chosen language in SQL tables on the default database
 * connection. Removing tracks also clears them from the cue index, with both deletions run through
 * Together so that they succeed or fail as one. Failed reads come back as an empty list or as not
 * chosen, failed writes as false. RemoveCourse leaves the language choice in place; RemoveChoice
 * deletes it.
 */
#include "model/CaptionStore.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

namespace {
bool Run(QSqlQuery& q, const char* sql, const QVariantList& values) {
    // Values bind by position, so their order must follow the question marks in the statement.
    q.prepare(QString::fromLatin1(sql));
    for (const QVariant& v : values) q.addBindValue(v);
    return q.exec();
}

// `work` inside one transaction; without one (a transaction already runs) it still runs, unwrapped.
template <typename Work>
bool Together(Work work) {
    QSqlDatabase db = QSqlDatabase::database();
    const bool whole = db.transaction();
    const bool ok = work();
    // On false nothing has been rolled back here: that falls to whoever opened the outer
    // transaction.
    if (!whole) return ok;
    if (ok && db.commit()) return true;
    // Reached when either the work or the commit failed.
    db.rollback();
    return false;
}
}  // namespace

bool CaptionStore::SetTrack(const Row& row) {
    QSqlQuery q;
    const CueIndex::Track& t = row.track;
    return Run(q,
               "INSERT OR REPLACE INTO captions (lid, cid, mid, lang, file, origin, state) "
               "VALUES (?, ?, ?, ?, ?, ?, ?)",
               {t.lid, t.cid, t.mid, t.lang, row.file, t.origin, row.state});
}

QList<CaptionStore::Row> CaptionStore::Tracks(const QByteArray& lid, const QByteArray& cid, const QByteArray& mid) {
    QList<Row> rows;
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!Run(q,
             "SELECT lang, file, origin, state FROM captions WHERE lid = ? AND cid = ? AND mid = ? "
             "ORDER BY origin, lang",
             {lid, cid, mid}))
        return rows;
    while (q.next()) {
        Row r;
        // The select order differs from the order of Track's fields: origin is column 2, file is
        // column 1.
        r.track = {lid, cid, mid, q.value(0).toString(), q.value(2).toInt()};
        r.file = q.value(1).toString();
        r.state = q.value(3).toInt();
        rows << r;
    }
    return rows;
}

QStringList CaptionStore::Files(const QByteArray& lid, const QByteArray& cid) {
    QStringList files;
    QSqlQuery q;
    q.setForwardOnly(true);
    // Several tracks may name the same file; DISTINCT lists it once.
    if (!Run(q, "SELECT DISTINCT file FROM captions WHERE lid = ? AND cid = ? ORDER BY file", {lid, cid})) return files;
    while (q.next()) files << q.value(0).toString();
    return files;
}

bool CaptionStore::RemoveTrack(const CueIndex::Track& t) {
    return Together([&t] {
        QSqlQuery q;
        // A delete that matches no row still succeeds, so the index is cleared even then; a failed
        // delete leaves the index untouched.
        return Run(q, "DELETE FROM captions WHERE lid = ? AND cid = ? AND mid = ? AND lang = ? AND origin = ?",
                   {t.lid, t.cid, t.mid, t.lang, t.origin}) &&
               CueIndex::RemoveTrack(t);
    });
}

bool CaptionStore::RemoveCourse(const QByteArray& lid, const QByteArray& cid) {
    return Together([&lid, &cid] {
        QSqlQuery q;
        return Run(q, "DELETE FROM captions WHERE lid = ? AND cid = ?", {lid, cid}) && CueIndex::RemoveCourse(lid, cid);
    });
}

QString CaptionStore::Choice(const QByteArray& lid, const QByteArray& cid, bool* chosen) {
    QSqlQuery q;
    q.setForwardOnly(true);
    *chosen = Run(q, "SELECT lang FROM caption_choice WHERE lid = ? AND cid = ?", {lid, cid}) && q.next();
    // The flag tells captions turned off (a stored empty text) from no choice made, as both return
    // an empty string.
    return *chosen ? q.value(0).toString() : QString();
}

bool CaptionStore::SetChoice(const QByteArray& lid, const QByteArray& cid, const QString& lang) {
    QSqlQuery q;
    // An empty QString binds as NULL; off is stored as an empty text, which reads back as "chosen".
    return Run(q, "INSERT OR REPLACE INTO caption_choice (lid, cid, lang) VALUES (?, ?, ?)",
               {lid, cid, lang.isNull() ? QStringLiteral("") : lang});
}

bool CaptionStore::RemoveChoice(const QByteArray& lid, const QByteArray& cid) {
    QSqlQuery q;
    return Run(q, "DELETE FROM caption_choice WHERE lid = ? AND cid = ?", {lid, cid});
}
