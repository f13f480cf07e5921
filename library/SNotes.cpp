/*
 * Builds the list of notes afresh on each Show and passes the rows' requests on as the page's own
 * signals, changing no note itself. The scope button only flips wholeCourse_ and reports it; Show
 * goes by its item argument and never reads that flag, so the caller has to call Show again with a
 * matching item, empty for the whole course.
 */
#include "library/SNotes.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/Settings.h"
#include "library/RowText.h"
#include "library/WNote.h"
#include "model/NotesExport.h"
#include "ui/BButton.h"
#include "ui/Theme.h"

namespace {
QPushButton* HeaderButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton {padding: 2px 6px}"));
    return button;
}

QLabel* Heading(const QString& text, bool segment, QWidget* parent) {
    auto* label = new QLabel(RowText::DirectionMark(Settings::Shared().leftToRight) + Theme::Elide(text), parent);
    label->setObjectName(QStringLiteral("name"));
    label->setTextFormat(Qt::PlainText);  // a name is shown as it is written, never as markup
    label->setContentsMargins(15, segment ? 12 : 6, 15, 0);
    label->setStyleSheet(segment ? QStringLiteral("font-weight: bold; font-size: 15px")
                                 : QStringLiteral("font-weight: bold"));
    return label;
}
}  // namespace

SNotes::SNotes(QWidget* parent) : WPane(parent) {
    title_->setText(tr("Notes"));
    backButton_->setToolTip(tr("Back to Course"));
    backButton_->setAccessibleName(tr("Back to Course"));
    scope_ = HeaderButton(QString(), titleRow_);
    export_ = HeaderButton(tr("Export Notes…"), titleRow_);
    titleLayout_->addWidget(scope_);
    titleLayout_->addWidget(export_);
    UpdateScopeText();
    // The flag changes before the signal goes out, so a listener that asks WholeCourse() gets the
    // new scope.
    connect(scope_, &QPushButton::clicked, this, [this] {
        wholeCourse_ = !wholeCourse_;
        UpdateScopeText();
        emit ScopeChanged(wholeCourse_);
    });
    connect(export_, &QPushButton::clicked, this, &SNotes::ExportRequested);
}

// The button names the scope a click leads to: while one item's notes are listed it reads "Whole
// Course".
void SNotes::UpdateScopeText() {
    scope_->setText(wholeCourse_ ? tr("This Item") : tr("Whole Course"));
}

void SNotes::Show(const QVector<ListedRow>& listing, const QList<Note>& notes, const QByteArray& item) {
    // Rebuilt from inside a row's own handler (an edit or a deletion): the old rows go later.
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    auto* list = new QWidget;
    auto* layout = new QVBoxLayout(list);
    layout->setContentsMargins(0, 5, 0, 10);
    layout->setSpacing(0);

    // Only groups the notes by item; the order of the items comes from walking the listing below.
    QHash<QByteArray, QList<Note>> byItem;
    for (const Note& n : notes)
        if (item.isEmpty() || n.item == item) byItem[n.item].append(n);
    // By time, then by id where times are equal: notes (at 5000, id 7), (at 2000, id 9) and (at
    // 5000, id 3) come out as ids 9, 3, 7.
    for (QList<Note>& group : byItem)
        std::stable_sort(group.begin(), group.end(),
                         [](const Note& a, const Note& b) { return a.at != b.at ? a.at < b.at : a.id < b.id; });

    // A row hands over its whole note for a seek, which is cut down here to item and time; edits
    // and deletions pass through unchanged.
    auto addRow = [&](const Note& n) {
        auto* row = new WNote(n, list);
        connect(row, &WNote::SeekRequested, this, [this](const Note& note) { emit SeekRequested(note.item, note.at); });
        connect(row, &WNote::EditRequested, this, &SNotes::EditRequested);
        connect(row, &WNote::DeleteRequested, this, &SNotes::DeleteRequested);
        layout->addWidget(row);
    };
    int count = 0;
    // No segment has index -1, so the first one met gets its heading.
    int shownSegment = -1;
    for (const ListedRow& row : listing) {
        // A segment's heading waits for its first item with notes, so a segment without any leaves
        // no empty heading.
        if (row.item.IsSegment()) continue;
        const auto found = byItem.constFind(row.item.Id());
        if (found == byItem.constEnd()) continue;
        // The whole course reads like its page: segment, then item, then the item's notes.
        if (item.isEmpty()) {
            // row.segment is an index into listing, negative for an item under no segment. Items
            // with notes whose segments are 0, 0 and 3 give a segment heading before the first and
            // the third.
            if (row.segment >= 0 && row.segment != shownSegment) {
                shownSegment = row.segment;
                layout->addWidget(Heading(listing.at(row.segment).item.Name(), true, list));
            }
            layout->addWidget(
                Heading(QString::number(row.number) + QStringLiteral(". ") + row.item.Name(), false, list));
        }
        for (const Note& n : *found) addRow(n);
        // Counts notes, not headings, because zero is what brings up the hint.
        count += found->size();
    }
    // Notes of items the course no longer lists stay the learner's: the whole course shows them last.
    if (item.isEmpty()) {
        const QList<Note> gone = NotesExport::GoneNotes(listing, notes);
        if (!gone.isEmpty()) layout->addWidget(Heading(NotesExport::GoneHeading(), true, list));
        for (const Note& n : gone) addRow(n);
        count += gone.size();
    }
    // The previous hint belonged to the list just discarded, so the pointer must not outlive it.
    emptyHint_ = nullptr;
    if (count == 0) {
        auto* hint = new QLabel(item.isEmpty() ? tr("No notes in this course yet.")
                                               : tr("No notes here yet. Press N while a lesson plays to write one."),
                                list);
        hint->setObjectName(QStringLiteral("desc"));
        hint->setWordWrap(true);
        hint->setContentsMargins(15, 10, 15, 0);
        emptyHint_ = hint;
        layout->addWidget(hint);
    }
    layout->addStretch();
    // The scroll area now owns the list. setWidget deletes a widget still in place at once, hence
    // the takeWidget at the top.
    scroll_->setWidget(list);
    // Goes by all the notes passed in, not by count, so export stays enabled when the open item
    // has none but the course does.
    export_->setEnabled(!notes.isEmpty());
}

// Children come in the order they were made, which is the order shown. Old rows awaiting deletion
// hang under their former list and are not returned.
QList<WNote*> SNotes::Rows() const {
    QWidget* list = scroll_->widget();
    return list ? list->findChildren<WNote*>(QString(), Qt::FindDirectChildrenOnly) : QList<WNote*>();
}
