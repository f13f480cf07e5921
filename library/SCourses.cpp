/*
 * Shows the list of courses, last opened first, and fills it in steps so that a long list does not
 * hold up the window. Reload reads the records, makes the first rows at once and leaves the rest
 * to a chain of short timers. The records and a count of rows made carry the work from one batch
 * to the next. A search, or any other call for the rows, finishes the list first.
 */
#include "library/SCourses.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>

#include "core/Database.h"
#include "library/WCourse.h"
#include "model/CourseInfo.h"
#include "model/LearnerStore.h"
#include "model/Store.h"
#include "ui/BButton.h"
#include "ui/DatabaseError.h"

namespace {
// Enough to fill the tallest side panel; the rest follow in batches.
constexpr int kFirstRows = 16;
// With 50 courses, 16 rows are made at once, then 20, then the last 14.
constexpr int kBatchRows = 20;
constexpr int kBatchPauseMs = 5;  // lets a paint or a click in between batches
}  // namespace

SCourses::SCourses(QWidget* parent) : WSPane(parent) {
    title_->setText(tr("Courses List"));
    backButton_->hide();  // the first page has nowhere to go back to
    downloads_ = new BButton(QStringLiteral("download"), tr("Scheduled Downloads"), 18, 30, 0, 0, titleRow_);
    settings_ = new BButton(QStringLiteral("setting"), tr("Settings"), 18, 30, 0, 0, titleRow_);
    titleLayout_->addWidget(downloads_);
    titleLayout_->addWidget(settings_);
    add_ = new BButton(QStringLiteral("add"), tr("Add Course…"), 18, 30, 0, 0, titleRow_);
    titleLayout_->addWidget(add_);
    connect(add_, &QPushButton::clicked, this, &SCourses::AddCourseClicked);
    connect(downloads_, &QPushButton::clicked, this, &SCourses::DownloadsClicked);
    connect(settings_, &QPushButton::clicked, this, &SCourses::SettingsClicked);
}

// False means there are no rows to show, for either of two reasons: after a database error the
// page is hidden, while an empty list leaves it visible with a hint.
bool SCourses::Reload() {
    ResetSearch();
    // Reloads can start inside a row's own handler (a menu action): the old rows are deleted later.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(15, 15, 15, 15);
    layout->setSpacing(15);
    // The new list goes into the scroll area before any row is made, because MakeRows finds it
    // there.
    scroll_->setWidget(list);

    QSqlError error;
    const QList<CourseRecord> rows = Store::CoursesByLastOpened(&error);
    if (error.isValid()) {
        hide();
        ReportDatabaseError(this, error);
        return false;
    }
    // One statement for every course's figure, kept as each course's progress changed.
    completions_ = LearnerStore::Completions();
    pending_ = rows;
    made_ = 0;
    // Timers started for an earlier list compare this number and stop, so they add nothing to the
    // new one.
    ++generation_;
    const int count = rows.size();
    emptyHint_ = nullptr;
    if (count == 0) {
        // A first start has nothing to list: the page stays, so that the way to add a course is in sight.
        emptyHint_ = new QWidget(list);
        auto* hintLayout = new QVBoxLayout(emptyHint_);
        hintLayout->setContentsMargins(0, 0, 0, 0);
        hintLayout->setSpacing(15);
        auto* text = new QLabel(tr("No Courses"), emptyHint_);
        text->setObjectName(QStringLiteral("desc"));
        text->setWordWrap(true);
        hintLayout->addWidget(text);
        auto* button = new QPushButton(tr("Add Course…"), emptyHint_);
        button->setObjectName(QStringLiteral("submit"));
        button->setStyleSheet(QStringLiteral("color: #FFF; font-weight: bold; padding: 6px 12px"));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, &SCourses::AddCourseClicked);
        hintLayout->addWidget(button, 0, Qt::AlignLeft);
        layout->addWidget(emptyHint_);
        layout->addStretch();
        show();
        return false;
    }
    // The stretch must come before the rows: MakeRows inserts each one just ahead of the layout's
    // last item.
    layout->addStretch();
    MakeRows(kFirstRows);
    if (PendingRows() > 0) MakeLaterRows();
    show();
    // If the page was disabled on entry, clicks still waiting are delivered and ignored here;
    // enabling it first would let them act.
    QApplication::processEvents();
    setEnabled(true);
    return true;
}

// Goes on from made_ and stops at the end of the records: with 36 of 50 made, a count of 20 adds
// 14.
void SCourses::MakeRows(int count) {
    QWidget* list = scroll_->widget();
    auto* layout = list ? qobject_cast<QVBoxLayout*>(list->layout()) : nullptr;
    if (!layout) return;
    for (const int end = std::min(made_ + count, int(pending_.size())); made_ < end; ++made_) {
        const CourseRecord& row = pending_.at(made_);
        auto* course = new WCourse(this, row.lid, row.cid, row.path, CourseInfo::Parse(row.info), list);
        // The key is both course keys joined, lid first; a course without a stored figure gets -1.
        course->SetCompletion(completions_.value(row.lid + row.cid, -1));
        layout->insertWidget(layout->count() - 1, course);  // before the stretch
    }
}

// Each timer fires once and starts the next while rows remain. Having the pane as context, it does
// not fire after the pane is gone.
void SCourses::MakeLaterRows() {
    const quint64 generation = generation_;
    QTimer::singleShot(kBatchPauseMs, this, [this, generation] {
        // A search may have made the remaining rows during the pause, which leaves nothing to do.
        if (generation != generation_ || PendingRows() <= 0) return;
        MakeRows(kBatchRows);
        if (PendingRows() > 0) MakeLaterRows();
    });
}

void SCourses::Search(const QString& text) {
    for (WCourse* row : Rows()) row->Search(text);
}

// Makes the waiting rows first, so callers get the whole list and not just the batches made so
// far.
QList<WCourse*> SCourses::Rows() {
    MakeRows(PendingRows());
    QWidget* list = scroll_->widget();
    return list ? list->findChildren<WCourse*>(QString(), Qt::FindDirectChildrenOnly) : QList<WCourse*>();
}

void SCourses::RowClicked(WCourse* row) {
    emit CourseClicked(row->Lid(), row->Cid());
}

void SCourses::CourseRemoved() {
    // The short delay lets the handler that reported the removal return before a reload replaces
    // the rows.
    QTimer::singleShot(1, this, &SCourses::ReloadRequested);
}
