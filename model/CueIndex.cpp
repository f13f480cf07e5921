/*
 * Stores caption cues as rows of the full-text table `cues` and searches them. Each row carries
 * two tokens in `keys`, one for its course and one for its track, so removing either goes through
 * the full-text index just as a word search does. IndexTrack and RemoveTrack build the same track
 * token, and RemoveCourse uses the course token. Find is limited to the `words` column, so typed
 * text cannot match a key.
 */
#include "model/CueIndex.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "model/SearchFold.h"

namespace {
// Values are bound in list order to the question marks. The result of prepare is not tested,
// because exec fails after a failed prepare.
bool Run(QSqlQuery& q, const char* sql, const QVariantList& values) {
    q.prepare(QString::fromLatin1(sql));
    for (const QVariant& v : values) q.addBindValue(v);
    return q.exec();
}

// The `keys` column's tokens: letters and hexadecimal digits only, so that the tokenizer keeps each whole.
QString CourseKey(const QByteArray& lid, const QByteArray& cid) {
    return QStringLiteral("c") + QString::fromLatin1(lid.toHex() + cid.toHex());
}

QString TrackKey(const CueIndex::Track& t) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QByteArray& part : {t.lid, t.cid, t.mid, t.lang.toUtf8(), QByteArray::number(t.origin)}) {
        // Each part is preceded by its length, so that different splits hash differently: "ab",
        // "c" gives 2:ab1:c, while "a", "bc" gives 1:a2:bc.
        hash.addData(QByteArray::number(part.size()) + ':');
        hash.addData(part);
    }
    return QStringLiteral("t") + QString::fromLatin1(hash.result().toHex());
}

// A key as a query of the `keys` column alone: through the index, never a read of every row.
QString KeyQuery(const QString& key) {
    return QStringLiteral("keys : \"") + key + QLatin1Char('"');
}

bool DeleteTrack(QSqlQuery& q, const CueIndex::Track& t) {
    return Run(q, "DELETE FROM cues WHERE cues MATCH ?", {KeyQuery(TrackKey(t))});
}
}  // namespace

bool CueIndex::IndexTrack(const Track& track, const QVector<CaptionCue>& cues) {
    QSqlDatabase db = QSqlDatabase::database();
    if (!db.transaction()) return false;
    QSqlQuery q(db);
    // Inside the transaction, so a later failure brings the old cues back. With no new cues the
    // track is simply emptied and the call succeeds.
    bool ok = DeleteTrack(q, track);
    q.prepare(
        QStringLiteral("INSERT INTO cues (words, keys, shown, lid, cid, mid, lang, origin, start, stop) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString keys = CourseKey(track.lid, track.cid) + QLatin1Char(' ') + TrackKey(track);
    for (int i = 0; ok && i < cues.size(); ++i) {
        const CaptionCue& c = cues.at(i);
        // The folded text is what gets searched; the original goes into `shown` for display. The
        // statement is prepared once, and binding starts again at the first value after each exec.
        q.addBindValue(SearchFold::Fold(c.text));
        q.addBindValue(keys);
        q.addBindValue(c.text);
        q.addBindValue(track.lid);
        q.addBindValue(track.cid);
        q.addBindValue(track.mid);
        q.addBindValue(track.lang);
        q.addBindValue(track.origin);
        q.addBindValue(c.start);
        q.addBindValue(c.stop);
        ok = q.exec();
    }
    if (ok && db.commit()) return true;
    db.rollback();
    return false;
}

bool CueIndex::RemoveTrack(const Track& track) {
    QSqlQuery q;
    return DeleteTrack(q, track);
}

bool CueIndex::RemoveCourse(const QByteArray& lid, const QByteArray& cid) {
    QSqlQuery q;
    return Run(q, "DELETE FROM cues WHERE cues MATCH ?", {KeyQuery(CourseKey(lid, cid))});
}

QVector<CueIndex::Hit> CueIndex::Find(const QByteArray& lid, const QByteArray& cid, const QString& typed, int most,
                                      bool* ok) {
    if (ok) *ok = true;
    QVector<Hit> hits;
    const QString match = SearchFold::MatchExpression(typed);
    // Nothing to search for is not a failure: the list is empty and `ok` stays true.
    if (match.isEmpty() || most <= 0) return hits;
    QSqlQuery q;
    q.setForwardOnly(true);
    if (!Run(q,
             "SELECT mid, lang, start, stop, shown FROM cues WHERE cues MATCH ? AND lid = ? AND cid = ? "
             "ORDER BY rowid LIMIT ?",
             {QStringLiteral("words : (") + match + QLatin1Char(')'), lid, cid, most})) {
        if (ok) *ok = false;
        return hits;
    }
    while (q.next()) {
        Hit h;
        h.mid = q.value(0).toByteArray();
        h.lang = q.value(1).toString();
        h.start = q.value(2).toInt();
        h.stop = q.value(3).toInt();
        h.text = q.value(4).toString();
        // Worked out on the text as shown, not the folded form, so the positions fit what the
        // reader sees.
        h.marks = SearchFold::Marks(h.text, typed);
        hits.append(std::move(h));
    }
    return hits;
}
