#include "library/WContent.h"

#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "ui/Theme.h"
#include "library/RowText.h"
#include "library/SCourse.h"
#include "library/WSegHead.h"
#include "library/WSegment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

WContent::WContent(const CourseItem& item, int number, WSegment* segment, WExam* gate, SCourse* page,
                   QWidget* parent)
    : WSearch(parent), item(item), number(number), seconds(item.Seconds()), segment(segment), gate(gate),
      page(page) {
    searchName = item.Name().toLower();
    searchDesc = item.Desc().toLower();
    const QString mark = RowText::DirectionMark(Settings::Shared().leftToRight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 6, 15, 6);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    top->setCursor(Qt::PointingHandCursor);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    name = new QLabel(mark + QString::number(number) + QStringLiteral(". ") + Theme::Elide(item.Name()), top);
    name->setObjectName(QStringLiteral("name"));
    name->setToolTip(item.Name());
    topLayout->addWidget(name);
    topLayout->addStretch();
    if (seconds != 0) {
        time = new QLabel(RowText::ClockText(seconds), top);
        time->setObjectName(QStringLiteral("time"));
        time->setContentsMargins(4, 3, 4, 0);
        topLayout->addWidget(time);
    }
    auto* icon = new QLabel(top);
    icon->setPixmap(Theme::Icon(item.Type()));
    topLayout->addWidget(icon);
    layout->addWidget(top);
}

QLabel* WContent::DescLabel() {
    // Only the current row shows its description: the label is made the first time it is wanted,
    // which keeps opening a segment of many rows quick.
    if (!descChecked) {
        descChecked = true;
        if (RowText::HasVisibleText(item.Desc())) {
            desc = new QLabel(RowText::DescriptionHtml(item.Desc(), RowText::DirectionMark(Settings::Shared().leftToRight)),
                              this);
            desc->setObjectName(QStringLiteral("desc"));
            desc->setContentsMargins(0, 5, 0, 0);
            desc->setWordWrap(true);
            desc->setOpenExternalLinks(true);
            desc->hide();
            layout()->addWidget(desc);
        }
    }
    return desc;
}

bool WContent::Search(const QString& text) {
    const bool visible = text.isEmpty() || searchName.contains(text) || searchDesc.contains(text);
    // Showing a widget polishes it even inside a closed segment; leave rows alone that are right already.
    if (isHidden() == visible) setVisible(visible);
    return visible;
}

void WContent::SetCurrent(bool on) {
    current = on;
    setStyleSheet(on ? QStringLiteral("WContent {background: ") + QLatin1String(kBuild.currentRowColor) +
                           QStringLiteral("} #name {font-weight: bold} #desc, #time, #name {color: ") +
                           QLatin1String(kBuild.currentRowTextColor) + QStringLiteral("}")
                     : QString());
    if (QLabel* label = on ? DescLabel() : desc) label->setVisible(on);
    if (segment) {
        // The segment of the current row stays open: its header ignores clicks meanwhile.
        segment->Head()->SetClickable(!on);
        segment->Head()->SetArrowOpacity(on ? 0.3 : 0.999);
        if (on) segment->SetExpanded(true);
    }
}

void WContent::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && page) page->RowClicked(this);
    WSearch::mouseReleaseEvent(event);
}
