#include "library/WSegment.h"

#include <QLabel>
#include <QVBoxLayout>

#include "library/RowText.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WSegHead.h"
#include "model/CourseItem.h"

WSegment::WSegment(const CourseItem& item, SCourse* page, int first, int end, QWidget* parent)
    : WSearch(parent), page_(page), first_(first), end_(end) {
    // Segments keep their texts as stored: the search text arrives lowered, so a segment matches on
    // lower-case words only.
    searchName_ = item.Name();
    searchDesc_ = item.Desc();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    head_ = new WSegHead(this, item.Name());
    layout->addWidget(head_);

    body_ = new QWidget(this);
    bodyLayout_ = new QVBoxLayout(body_);
    bodyLayout_->setContentsMargins(0, 7, 0, 7);
    bodyLayout_->setSpacing(0);
    if (RowText::HasVisibleText(item.Desc())) {
        desc_ = new QLabel(RowText::DescriptionHtml(item.Desc(), QString()), body_);
        desc_->setObjectName(QStringLiteral("desc"));
        desc_->setContentsMargins(15, 0, 15, 7);
        desc_->setOpenExternalLinks(true);
        desc_->setWordWrap(true);
        bodyLayout_->addWidget(desc_);
    }
    layout->addWidget(body_);
    SetExpanded(false);
}

void WSegment::SetExpanded(bool on) {
    if (on && page_) page_->MakeRows(this);
    expanded_ = on;
    body_->setVisible(on);
    head_->SetExpanded(on);
}

void WSegment::Toggle() {
    SetExpanded(!expanded_);
}

void WSegment::InsertRow(WContent* row) {
    int at = desc_ ? 1 : 0;
    for (int i = 0; i < bodyLayout_->count(); ++i) {
        auto* other = qobject_cast<WContent*>(bodyLayout_->itemAt(i)->widget());
        if (other && other->Number() < row->Number()) at = i + 1;
    }
    bodyLayout_->insertWidget(at, row);
    // The last search decides whether the row shows; this also shows a row added to an open body.
    row->Search(searchText_);
}

bool WSegment::Search(const QString& text) {
    searchText_ = text;
    bool any = false;
    if (page_)
        for (int i = first_; i < end_; ++i) any = page_->SearchRow(i, text) || any;  // every row, also after a match
    const bool visible = text.isEmpty() || any || searchName_.contains(text) || searchDesc_.contains(text);
    if (isHidden() == visible) setVisible(visible);
    return visible;
}
