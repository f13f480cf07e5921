/*
 * Turns the session's signals into redraws of the course page and the seek bar, each time reading
 * the learner's record afresh. A finished course page gets one bulk pass over the record's
 * listing; after that, a change to one item updates that row alone, and the seek bar too when the
 * item is the open one. Clicks on the page travel the other way, into the record or the session,
 * and a changed mark shows up through the record's own ProgressChanged signal.
 */
#include "app/ProgressView.h"

#include <QHash>
#include <QPushButton>

#include "app/CourseSession.h"
#include "library/SCourse.h"
#include "library/WMedia.h"
#include "library/WSide.h"
#include "player/WFoot.h"
#include "player/WMain.h"
#include "player/WSlider.h"

ProgressView::ProgressView(CourseSession* session, WMain* playerArea, WSide* sidePanel, QObject* parent)
    : QObject(parent), session_(session), playerArea_(playerArea), sidePanel_(sidePanel) {
    // Made after the handlers that build the course page and reset the bar, so it finds them done.
    connect(session_, &CourseSession::CourseReady, this, &ProgressView::ShowCourseProgress);
    connect(session_, &CourseSession::MediaStarted, this, &ProgressView::ShowItemMarks);
    connect(session_, &CourseSession::ItemClosed, this, &ProgressView::ShowProgress);
    // A seek closes the running stretch: the bar shows it as watched from then on.
    connect(session_, &CourseSession::SecondPlayed, this, [this](int, bool afterSeek) {
        if (afterSeek) ShowItemMarks();
    });
    // These connections stay with the record object found here, so the session has to keep the
    // same one for as long as the view lives.
    const LearnerRecord* record = &session_->Record();
    connect(record, &LearnerRecord::ProgressChanged, this, &ProgressView::ShowProgress);
    connect(record, &LearnerRecord::NotesChanged, this, [this](const QByteArray& item) {
        if (item == session_->OpenItemId()) ShowItemMarks();
    });

    SCourse* page = sidePanel_->CoursePage();
    connect(page, &SCourse::MarkWatchedRequested, this, [this](WMedia* row, bool watched) {
        // A null row, or one belonging to a page other than the course page, is dropped: its id
        // would mark an item in this course's record.
        if (row && row->Page() == sidePanel_->CoursePage()) session_->Record().MarkWatched(row->Id(), watched);
    });
    connect(page, &SCourse::ContinueClicked, this, [this] { session_->Continue(); });
}

void ProgressView::ShowCourseProgress() {
    SCourse* page = sidePanel_->CoursePage();
    const LearnerRecord& record = session_->Record();
    QHash<QByteArray, SCourse::RowProgress> all;
    for (const ListedRow& row : record.Listing()) {
        if (row.item.IsSegment() || row.item.Kind() != ItemKind::Media) continue;
        const WatchedSpans spans = record.ItemSpans(row.item.Id());
        // Unwatched rows are left out of the map, which replaces one call per row with a single
        // call for the page.
        if (spans.WatchedMs() > 0) all.insert(row.item.Id(), {spans.Fraction(), spans.IsWatched()});
    }
    page->SetAllProgress(all);
    page->SetNotes(record.CourseNotes());
    page->RefreshLocks();
    page->ContinueButton()->setEnabled(!record.ContinueTarget().id.isEmpty());
}

void ProgressView::ShowProgress(const QByteArray& item) {
    SCourse* page = sidePanel_->CoursePage();
    const LearnerRecord& record = session_->Record();
    const CourseItem* found = session_->Item(item);
    if (found && found->Kind() == ItemKind::Media) {
        const WatchedSpans spans = record.ItemSpans(item);
        // Sent even when nothing is watched, unlike in the bulk pass, so a row whose mark was
        // taken back loses its old progress.
        page->SetProgress(item, {spans.Fraction(), spans.IsWatched()});
        if (item == session_->OpenItemId()) ShowItemMarks();
    }
    if (found && found->Kind() == ItemKind::Exam) page->RefreshLocks();
    page->ContinueButton()->setEnabled(!record.ContinueTarget().id.isEmpty());
}

// Both lists start empty and are set whatever happens, so the bar is cleared when the session does
// not own what is open.
void ProgressView::ShowItemMarks() {
    WSlider* bar = playerArea_->Foot()->SeekBar();
    const QByteArray id = session_->OpenItemId();
    QVector<QPair<int, int>> watched;
    QList<WSlider::NoteMark> marks;
    if (session_->Owns(session_->OpenSerial())) {
        // Kept in a local: Spans() refers into the object, which a temporary would take with it.
        const WatchedSpans spans = session_->Record().ItemSpans(id);
        for (const WatchedSpans::Span& s : spans.Spans())
            watched.append({int(s.from / 1000), int((s.to + 999) / 1000)});
        for (const Note& n : session_->Record().ItemNotes(id))
            if (n.HasMoment()) marks.append({int(n.at / 1000), Note::Time(n.at) + QStringLiteral("  ") + n.body});
    }
    bar->SetWatched(watched);
    bar->SetNotes(marks);
}
