/*
 * Builds the course page from the content array and keeps it in step with the learner's search,
 * progress and exam results. Load makes the segments and the rows above the first one; other rows
 * are made on demand by MakeRow, which catches up on locks and progress that arrived earlier. The
 * per-entry lists share the listing's index, so a row can be found or searched before its widget
 * exists. Search adds note and cue hits in a box above the rows.
 */
#include "library/SCourse.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "library/WCueHit.h"
#include "library/WExam.h"
#include "library/WNoteHit.h"
#include "library/WSegment.h"
#include "library/WText.h"
#include "model/CourseInfo.h"
#include "model/CueIndex.h"
#include "model/ExamState.h"
#include "ui/BButton.h"
#include "ui/Theme.h"

SCourse::SCourse(QWidget* parent) : WSPane(parent) {
    continue_ = new QPushButton(tr("Continue"), titleRow_);
    continue_->setObjectName(QStringLiteral("submit"));
    continue_->setCursor(Qt::PointingHandCursor);
    continue_->setStyleSheet(QStringLiteral("color: #FFF; font-weight: bold; padding: 3px 10px"));
    continue_->setToolTip(tr("Opens the lesson you were at, or the next one"));
    notesButton_ = new BButton(QStringLiteral("txt"), tr("Notes"), 18, 30, 0, 0, titleRow_);
    // The icon set has no picture of a transcript; the captions' mark stands for the words said.
    transcriptButton_ = new BButton(QStringLiteral("cc"), tr("Transcript"), 18, 30, 0, 0, titleRow_);
    // Beside the search button, which the pane puts at the end of the row.
    const int at = std::max(titleLayout_->count() - 1, 0);
    // The pane's last item moves behind the three buttons: with 4 items, at is 3, the buttons take
    // 3 to 5 and the last item ends at 6.
    titleLayout_->insertWidget(at, continue_);
    titleLayout_->insertWidget(at + 1, notesButton_);
    titleLayout_->insertWidget(at + 2, transcriptButton_);
    connect(continue_, &QPushButton::clicked, this, &SCourse::ContinueClicked);
    connect(notesButton_, &QPushButton::clicked, this, &SCourse::NotesClicked);
    connect(transcriptButton_, &QPushButton::clicked, this, &SCourse::TranscriptClicked);
}

void SCourse::SetCourseKeys(const QByteArray& lid, const QByteArray& cid) {
    lid_ = lid;
    cid_ = cid;
}

void SCourse::Load(const QString& path, const CourseInfo& info, const QJsonArray& data,
                   const PackageState& packageState) {
    // The folder and the package state are set before any row is made, because MakeRow hands them
    // to the new rows.
    folder_ = path;
    state_ = packageState;
    title_->setText(Theme::Elide(info.name));

    // The page may be rebuilt from inside one of its own rows' handlers; the old rows go later.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    content_ = new QWidget;
    contentLayout_ = new QVBoxLayout(content_);
    contentLayout_->setSpacing(0);
    contentLayout_->setContentsMargins(0, 0, 0, 10);

    // The old box belongs to the old content widget and is deleted with it, so the pointer must be
    // dropped here, not deleted by the next search.
    hits_ = nullptr;
    listing_ = CourseListing::Build(data);
    // Sized before the loop, since MakeRow already reads and fills it while the listing is being
    // walked.
    made_ = QVector<QWidget*>(listing_.size(), nullptr);
    numberIndex_.clear();
    idIndex_.clear();
    searchTexts_ = QVector<QString>(listing_.size());
    rowCount_ = 0;
    WSegment* segment = nullptr;
    for (int i = 0; i < listing_.size(); ++i) {
        const ListedRow& entry = listing_.at(i);
        if (entry.item.IsSegment()) {
            // The segment's rows follow it up to the next segment.
            int end = i + 1;
            while (end < listing_.size() && !listing_.at(end).item.IsSegment()) ++end;
            // The range is half open: with segments at 0 and 4, the first gets 1 to 4 and owns
            // entries 1, 2 and 3.
            segment = new WSegment(entry.item, this, i + 1, end, content_);
            contentLayout_->addWidget(segment);
            made_[i] = segment;
            continue;
        }
        numberIndex_.append(i);
        idIndex_.insert(entry.item.Id(), i);
        ++rowCount_;
        // Matching is a plain substring test on the lowered texts: "\n" keeps name and description apart.
        searchTexts_[i] = entry.item.Name().toLower() + QLatin1Char('\n') + entry.item.Desc().toLower();
        if (!segment) MakeRow(i);  // rows above the first segment are always in view
    }
    contentLayout_->addStretch();
    scroll_->setWidget(content_);
    show();
}

// Returns the existing row or makes it, so it may be called repeatedly. The index must be a row's,
// not a segment's: made_ holds both, and the cast does not check.
WContent* SCourse::MakeRow(int index) {
    if (made_.at(index)) return static_cast<WContent*>(made_.at(index));
    const ListedRow& entry = listing_.at(index);
    // The new row takes its gate in the constructor, so the gate is made first, by the same
    // method. The cast relies on a gate entry being an exam.
    WExam* gate = entry.gate >= 0 ? static_cast<WExam*>(MakeRow(entry.gate)) : nullptr;
    // Load makes a segment before it reaches that segment's rows, so the pointer is already there.
    auto* segment = entry.segment >= 0 ? static_cast<WSegment*>(made_.at(entry.segment)) : nullptr;
    QWidget* parent = segment ? segment->Body() : content_;
    WContent* row = nullptr;
    switch (entry.item.Kind()) {
    case ItemKind::Media:
        row = new WMedia(entry.item, entry.number, segment, gate, folder_, this, parent);
        break;
    case ItemKind::Text:
        row = new WText(entry.item, entry.number, segment, gate, folder_, this, parent);
        break;
    case ItemKind::Exam:
        row = new WExam(entry.item, entry.number, segment, gate, state_.IsPassed(entry.item), this, parent);
        break;
    }
    made_[index] = row;
    ApplyLock(row);
    if (auto* media = qobject_cast<WMedia*>(row)) {
        // Progress may have been set before this row existed; without this step the row would
        // start without its watched share and mark.
        const auto found = progress_.constFind(entry.item.Id());
        if (found != progress_.constEnd()) media->SetProgress(found->fraction, found->watched);
    }
    if (segment) {
        segment->InsertRow(row);
    } else {
        // Before the first segment: rows keep their order ahead of the segments and the stretch.
        int at = hits_ ? 1 : 0;
        // Counts the rows already made ahead of this one. With a hits box and entries 0 and 1
        // made, entry 2 goes in at 1 + 2 = 3.
        for (int i = 0; i < index; ++i) at += made_.at(i) ? 1 : 0;
        contentLayout_->insertWidget(at, row);
    }
    return row;
}

void SCourse::MakeRows(WSegment* segment) {
    for (int i = segment->FirstIndex(); i < segment->EndIndex(); ++i) MakeRow(i);
}

// The text must already be in lower case: the stored texts are lowered and the comparison is case
// sensitive. A made row answers for itself; for the others an empty text matches.
bool SCourse::SearchRow(int index, const QString& text) {
    if (made_.at(index)) return static_cast<WContent*>(made_.at(index))->Search(text);
    if (text.isEmpty()) return true;
    const QString& texts = searchTexts_.at(index);
    const int split = texts.indexOf(QLatin1Char('\n'));
    return texts.leftRef(split).contains(text) || texts.midRef(split + 1).contains(text);
}

// Segments take up listing entries but no numbers: for segment, row, row, segment, row, number 3
// is listing entry 4.
WContent* SCourse::Row(int number) {
    if (number < 1 || number > numberIndex_.size()) return nullptr;
    return MakeRow(numberIndex_.at(number - 1));
}

WContent* SCourse::RowById(const QByteArray& id) {
    const auto found = idIndex_.constFind(id);
    return found == idIndex_.constEnd() ? nullptr : MakeRow(*found);
}

// Null has two meanings here: the page does not list the item, or its row is not made yet.
WContent* SCourse::MadeRow(const QByteArray& id) const {
    const auto found = idIndex_.constFind(id);
    return found == idIndex_.constEnd() ? nullptr : static_cast<WContent*>(made_.at(*found));
}

// Makes what is still missing, so on a large course this gives up the saving of making rows late.
QList<WContent*> SCourse::Rows() {
    QList<WContent*> out;
    for (int index : numberIndex_) out << MakeRow(index);
    return out;
}

QList<WSegment*> SCourse::Segments() const {
    return content_ ? content_->findChildren<WSegment*>(QString(), Qt::FindDirectChildrenOnly) : QList<WSegment*>();
}

void SCourse::Search(const QString& text) {
    if (!content_) return;
    // Rows inside a segment have its body as parent, so they are not among these direct children.
    for (WSearch* child : content_->findChildren<WSearch*>(QString(), Qt::FindDirectChildrenOnly)) child->Search(text);
    // Deleting the box takes its hits along and removes it from the layout. It happens before the
    // test for an empty text, so clearing the search clears the hits too.
    delete hits_;
    hits_ = nullptr;
    if (text.isEmpty()) return;
    for (int i = 0; i < notes_.size(); ++i) {
        if (!noteTexts_.at(i).contains(text)) continue;
        const Note& note = notes_.at(i);
        const auto found = idIndex_.constFind(note.item);
        if (found == idIndex_.constEnd()) continue;  // an item the course no longer lists
        auto* hit = new WNoteHit(note, listing_.at(*found).item.Name(), HitsBox());
        connect(hit, &WNoteHit::Activated, this, [this](const Note& n) { emit NoteActivated(n.item, n.at); });
        hits_->layout()->addWidget(hit);
    }
    if (lid_.isEmpty() && cid_.isEmpty()) return;
    // A failed query shows no spoken hits; the rows and notes above still answer the search.
    for (const CueIndex::Hit& cue : CueIndex::Find(lid_, cid_, text, kMostCueHits)) {
        const auto found = idIndex_.constFind(cue.mid);
        if (found == idIndex_.constEnd()) continue;
        auto* hit = new WCueHit(cue, listing_.at(*found).item.Name(), HitsBox());
        connect(hit, &WCueHit::Activated, this, &SCourse::CueActivated);
        hits_->layout()->addWidget(hit);
    }
}

// The box sits at position 0 of the layout, which MakeRow allows for when it places a row above
// the first segment.
QWidget* SCourse::HitsBox() {
    if (!hits_) {
        hits_ = new QWidget(content_);
        hits_->setLayout(new QVBoxLayout);
        hits_->layout()->setContentsMargins(0, 0, 0, 0);
        hits_->layout()->setSpacing(0);
        contentLayout_->insertWidget(0, hits_);
    }
    return hits_;
}

// noteTexts_ must keep the order of notes_, as Search reads both by one index. Hits already shown
// stay as they are until the next search.
void SCourse::SetNotes(const QList<Note>& notes) {
    notes_ = notes;
    noteTexts_.clear();
    noteTexts_.reserve(notes.size());
    for (const Note& n : notes) noteTexts_.append(n.body.toLower());
}

QList<WCueHit*> SCourse::CueHits() const {
    return hits_ ? hits_->findChildren<WCueHit*>(QString(), Qt::FindDirectChildrenOnly) : QList<WCueHit*>();
}

QList<QWidget*> SCourse::NoteHits() const {
    QList<QWidget*> out;
    if (hits_)
        for (WNoteHit* hit : hits_->findChildren<WNoteHit*>(QString(), Qt::FindDirectChildrenOnly)) out << hit;
    return out;
}

// Stored first, made or not: a row made later picks the value up in MakeRow.
void SCourse::SetProgress(const QByteArray& id, const RowProgress& progress) {
    progress_.insert(id, progress);
    if (auto* media = qobject_cast<WMedia*>(MadeRow(id))) media->SetProgress(progress.fraction, progress.watched);
}

void SCourse::SetAllProgress(const QHash<QByteArray, RowProgress>& all) {
    progress_ = all;
    for (int i = 0; i < made_.size(); ++i)
        if (auto* media = qobject_cast<WMedia*>(made_.at(i))) {
            // An item missing from the map gets the default, 0.0 and not watched, so old figures
            // are cleared. The cast skips segments, other kinds of row and entries not made.
            const RowProgress p = all.value(media->Id());
            media->SetProgress(p.fraction, p.watched);
        }
}

// A gate counts as passed when either its own state or the package state says so. A row that is
// not locked and has no lock label is left alone.
void SCourse::ApplyLock(WContent* row) {
    WExam* gate = row->Gate();
    const bool locked = gate && !gate->State()->Passed() && !state_.IsPassed(gate->Item());
    if (locked || row->LockLabel()) row->SetLocked(locked ? gate->Item().Name() : QString());
}

// Rows not made yet need nothing here, since MakeRow applies the lock when it makes them.
void SCourse::RefreshLocks() {
    for (QWidget* made : made_)
        if (auto* row = qobject_cast<WContent*>(made)) ApplyLock(row);
}
