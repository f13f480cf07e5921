#include "library/WSegment.h"

#include "model/CourseItem.h"
#include "library/RowText.h"
#include "library/SCourse.h"
#include "library/WContent.h"
#include "library/WSegHead.h"

#include <QLabel>
#include <QVBoxLayout>

WSegment::WSegment(const CourseItem& item, SCourse* page, int first, int end, QWidget* parent)
    : WSearch(parent), page(page), first(first), end(end) {
    // Segments keep their texts as stored: the search text arrives lowered, so a segment matches on
    // lower-case words only.
    searchName = item.Name();
    searchDesc = item.Desc();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    head = new WSegHead(this, item.Name());
    layout->addWidget(head);

    body = new QWidget(this);
    bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 7, 0, 7);
    bodyLayout->setSpacing(0);
    if (RowText::HasVisibleText(item.Desc())) {
        desc = new QLabel(RowText::DescriptionHtml(item.Desc(), QString()), body);
        desc->setObjectName(QStringLiteral("desc"));
        desc->setContentsMargins(15, 0, 15, 7);
        desc->setOpenExternalLinks(true);
        desc->setWordWrap(true);
        bodyLayout->addWidget(desc);
    }
    layout->addWidget(body);
    SetExpanded(false);
}

void WSegment::SetExpanded(bool on) {
    if (on && page) page->MakeRows(this);
    expanded = on;
    body->setVisible(on);
    head->SetExpanded(on);
}

void WSegment::Toggle() {
    SetExpanded(!expanded);
}

void WSegment::InsertRow(WContent* row) {
    int at = desc ? 1 : 0;
    for (int i = 0; i < bodyLayout->count(); ++i) {
        auto* other = qobject_cast<WContent*>(bodyLayout->itemAt(i)->widget());
        if (other && other->Number() < row->Number()) at = i + 1;
    }
    bodyLayout->insertWidget(at, row);
    // The last search decides whether the row shows; this also shows a row added to an open body.
    row->Search(searchText);
}

bool WSegment::Search(const QString& text) {
    searchText = text;
    bool any = false;
    if (page)
        for (int i = first; i < end; ++i) any = page->SearchRow(i, text) || any;  // every row, also after a match
    const bool visible = text.isEmpty() || any || searchName.contains(text) || searchDesc.contains(text);
    if (isHidden() == visible) setVisible(visible);
    return visible;
}
