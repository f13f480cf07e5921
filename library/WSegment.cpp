#include "library/WSegment.h"

#include "library/CourseItem.h"
#include "library/RowText.h"
#include "library/WSegHead.h"

#include <QLabel>
#include <QVBoxLayout>

WSegment::WSegment(const CourseItem& item, QWidget* parent) : WSearch(parent) {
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
    expanded = on;
    body->setVisible(on);
    head->SetExpanded(on);
}

void WSegment::Toggle() {
    SetExpanded(!expanded);
}

bool WSegment::Search(const QString& text) {
    bool any = false;
    for (WSearch* child : body->findChildren<WSearch*>(QString(), Qt::FindDirectChildrenOnly))
        any = child->Search(text) || any;  // every child, also after a match
    const bool visible =
        text.isEmpty() || any || searchName.contains(text) || searchDesc.contains(text);
    setVisible(visible);
    return visible;
}
