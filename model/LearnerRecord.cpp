/*
 * Holds one course's stretches, last item and rate in memory between Open and Close, in front of
 * the LearnerStore tables; notes are not held but read from the store at each call. A closed
 * playing or a mark goes through StoreSpans: memory, table, completion, then the signal.
 * KeepPlaying stops after the table. Stretches still being played are merged in on reading, by
 * ItemSpans and Progress, through the `live` callback.
 */
#include "model/LearnerRecord.h"

#include <QDateTime>

#include "model/LearnerStore.h"
#include "model/NotesExport.h"

LearnerRecord::LearnerRecord(Questions questions, QObject* parent) : QObject(parent), ask_(std::move(questions)) {}

void LearnerRecord::Open(const QByteArray& lid, const QByteArray& cid, const QVector<ListedRow>& listing) {
    lid_ = lid;
    cid_ = cid;
    listing_ = listing;
    rowOf_.clear();
    // Segments stay out of the index, so Item() gives null for their ids and no note or stretch
    // can be kept on one.
    for (int i = 0; i < listing_.size(); ++i)
        if (!listing_.at(i).item.IsSegment()) rowOf_.insert(listing_.at(i).item.Id(), i);
    spans_ = LearnerStore::CourseWatched(lid, cid);
    const LearnerStore::Place place = LearnerStore::CoursePlace(lid, cid);
    lastItem_ = place.item;
    courseRate_ = place.rate;
}

void LearnerRecord::Close() {
    lid_.clear();
    cid_.clear();
    listing_.clear();
    // AddPlayed, KeepPlaying and MarkWatched test only Item(), not IsOpen(); the empty index is
    // what stops them from writing while no course is open.
    rowOf_.clear();
    spans_.clear();
    lastItem_.clear();
    courseRate_ = 0;
}

// The pointer leads into listing_ and holds only until the next Open or Close.
const CourseItem* LearnerRecord::Item(const QByteArray& id) const {
    const auto found = rowOf_.constFind(id);
    return found == rowOf_.constEnd() ? nullptr : &listing_.at(*found).item;
}

// ---- notes ----------------------------------------------------------------------------------------

Note LearnerRecord::KeepNote(const QByteArray& item, qint64 at, const QString& body) {
    Note note;
    if (!IsOpen() || !Item(item) || body.trimmed().isEmpty()) return note;
    note.item = item;
    note.at = at < 0 ? Note::kNoMoment : at;
    note.body = body.trimmed();
    // One clock reading for both, so that equal times mean a note never edited.
    note.made = note.changed = QDateTime::currentMSecsSinceEpoch();
    note.id = LearnerStore::AddNote(lid_, cid_, note);
    // After a failed write the caller still gets the filled note, but with id 0 and without a
    // signal.
    if (note.id != 0) emit NotesChanged(item);
    return note;
}

bool LearnerRecord::EditNote(qint64 id, const QString& body) {
    if (!IsOpen()) return false;
    if (body.trimmed().isEmpty()) return DeleteNote(id);
    // The item is looked up first, so that the list that shows it is told.
    for (const Note& n : CourseNotes()) {
        // Only the open course's notes are searched: the id of another course's note ends in
        // false, with nothing written.
        if (n.id != id) continue;
        if (!LearnerStore::EditNote(id, body.trimmed(), QDateTime::currentMSecsSinceEpoch())) return false;
        emit NotesChanged(n.item);
        return true;
    }
    return false;
}

bool LearnerRecord::DeleteNote(qint64 id) {
    if (!IsOpen()) return false;
    for (const Note& n : CourseNotes()) {
        if (n.id != id) continue;
        if (!LearnerStore::DeleteNote(id)) return false;
        emit NotesChanged(n.item);
        return true;
    }
    return false;
}

QList<Note> LearnerRecord::ItemNotes(const QByteArray& item) const {
    return IsOpen() ? LearnerStore::ItemNotes(lid_, cid_, item) : QList<Note>();
}

QList<Note> LearnerRecord::CourseNotes() const {
    return IsOpen() ? LearnerStore::CourseNotes(lid_, cid_) : QList<Note>();
}

QString LearnerRecord::NotesMarkdown(const QString& courseName) const {
    return NotesExport::Markdown(courseName, listing_, CourseNotes());
}

// ---- watched stretches and completion ---------------------------------------------------------------

WatchedSpans LearnerRecord::ItemSpans(const QByteArray& item) const {
    const CourseItem* found = Item(item);
    if (!found) return WatchedSpans();
    WatchedSpans spans = CourseProgress::SpansFor(*found, spans_);
    if (ask_.live) spans.AddUploadPairs(ask_.live(item));
    return spans;
}

void LearnerRecord::AddPlayed(const QByteArray& item, const QList<QPair<qint16, qint16>>& pairs) {
    const CourseItem* found = Item(item);
    if (!found || pairs.isEmpty()) return;
    // Starts from spans_, not from ItemSpans, so that only the pairs handed in are added and not
    // what `live` answers at this moment.
    WatchedSpans spans = CourseProgress::SpansFor(*found, spans_);
    spans.AddUploadPairs(pairs);
    StoreSpans(item, spans);
}

void LearnerRecord::KeepPlaying(const QByteArray& item, const QList<QPair<qint16, qint16>>& soFar) {
    const CourseItem* found = Item(item);
    if (!found || soFar.isEmpty()) return;
    WatchedSpans spans = CourseProgress::SpansFor(*found, spans_);
    spans.AddUploadPairs(soFar);
    // Memory follows at once, so the next AddPlayed or KeepPlaying builds on these stretches and
    // does not write an older set over them.
    spans_.insert(item, spans);
    // One small write; the completion and the screens follow when the playing closes.
    LearnerStore::SetItemWatched(lid_, cid_, item, spans);
}

void LearnerRecord::MarkWatched(const QByteArray& item, bool watched) {
    const CourseItem* found = Item(item);
    if (!found || found->Kind() != ItemKind::Media) return;
    // Must come before StoreSpans: the completion worked out there asks `live` again, and pairs
    // from before the mark would count in an item just marked unwatched.
    if (ask_.marked) ask_.marked(item);
    // Begins empty with the item's length; left so for "unwatched", it replaces the stored
    // stretches with none.
    WatchedSpans spans(CourseProgress::LengthMs(*found));
    if (watched) spans.MarkWatched();
    StoreSpans(item, spans);
}

void LearnerRecord::ExamPassed(const QByteArray& exam) {
    if (!IsOpen()) return;
    // The result itself is not kept here. Progress asks `passed` again, so that callback must
    // already answer true for this exam.
    StoreCompletion();
    emit ProgressChanged(exam);
}

void LearnerRecord::StoreSpans(const QByteArray& item, const WatchedSpans& spans) {
    // StoreCompletion reads spans_ through Progress, so the new stretches go in first; the signal
    // comes last, when listeners can read the new state.
    spans_.insert(item, spans);
    LearnerStore::SetItemWatched(lid_, cid_, item, spans);
    StoreCompletion();
    emit ProgressChanged(item);
}

CourseProgress LearnerRecord::Progress() const {
    // A copy, so that live stretches count in this answer without entering spans_.
    QHash<QByteArray, WatchedSpans> all = spans_;
    // The item playing now counts with what it has played so far.
    for (const ListedRow& row : listing_) {
        if (row.item.IsSegment() || row.item.Kind() != ItemKind::Media) continue;
        if (ask_.live && !ask_.live(row.item.Id()).isEmpty()) all.insert(row.item.Id(), ItemSpans(row.item.Id()));
    }
    return CourseProgress(listing_, all, [this](const QByteArray& exam) { return ask_.passed && ask_.passed(exam); });
}

void LearnerRecord::StoreCompletion() {
    if (IsOpen()) LearnerStore::SetCompletion(lid_, cid_, Progress().PerMille());
}

// ---- the course's place -----------------------------------------------------------------------------

void LearnerRecord::SetLastItem(const QByteArray& item) {
    // lastItem_ moves only after a successful write, so a failed one is tried again at the next
    // call with the same item.
    if (IsOpen() && lastItem_ != item && LearnerStore::SetLastItem(lid_, cid_, item)) lastItem_ = item;
}

ContinueChoice LearnerRecord::ContinueTarget() const {
    // The first function tells whether a row is done, the second whether it is locked. Without
    // their callbacks, exams count as not passed and items as not locked.
    return ContinueChoice::Choose(
        listing_, lastItem_,
        [this](const ListedRow& row) {
            switch (row.item.Kind()) {
            case ItemKind::Media:
                return ItemWatched(row.item.Id());
            case ItemKind::Exam:
                return ask_.passed && ask_.passed(row.item.Id());
            case ItemKind::Text:
                // A page carries no progress: once opened it counts as read.
                return row.item.Id() == lastItem_;
            }
            return false;
        },
        [this](const ListedRow& row) { return ask_.locked && ask_.locked(row.item.Id()); });
}

void LearnerRecord::SetCourseRate(int hundredths) {
    if (!IsOpen() || hundredths == courseRate_) return;
    if (LearnerStore::SetCourseRate(lid_, cid_, hundredths)) courseRate_ = hundredths;
}
