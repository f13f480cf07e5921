#include "library/WContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "library/RowText.h"
#include "library/SCourse.h"
#include "library/WSegHead.h"
#include "library/WSegment.h"
#include "ui/Theme.h"

WContent::WContent(const CourseItem& item, int number, WSegment* segment, WExam* gate, SCourse* page, QWidget* parent)
    : WSearch(parent),
      item_(item),
      number_(number),
      seconds_(item.Seconds()),
      segment_(segment),
      gate_(gate),
      page_(page) {
    searchName_ = item.Name().toLower();
    searchDesc_ = item.Desc().toLower();
    const QString mark = RowText::DirectionMark(Settings::Shared().leftToRight);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 6, 15, 6);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    top->setCursor(Qt::PointingHandCursor);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    topLayout->setSpacing(0);
    name_ = new QLabel(mark + QString::number(number) + QStringLiteral(". ") + Theme::Elide(item.Name()), top);
    name_->setObjectName(QStringLiteral("name"));
    name_->setToolTip(item.Name());
    topLayout->addWidget(name_);
    topLayout->addStretch();
    if (seconds_ != 0) {
        time_ = new QLabel(RowText::ClockText(seconds_), top);
        time_->setObjectName(QStringLiteral("time"));
        time_->setContentsMargins(4, 3, 4, 0);
        topLayout->addWidget(time_);
    }
    auto* icon = new QLabel(top);
    icon->setPixmap(Theme::Icon(item.Type()));
    topLayout->addWidget(icon);
    layout->addWidget(top);
}

QLabel* WContent::DescLabel() {
    // Only the current row shows its description: the label is made the first time it is wanted,
    // which keeps opening a segment of many rows quick.
    if (!descChecked_) {
        descChecked_ = true;
        if (RowText::HasVisibleText(item_.Desc())) {
            desc_ = new QLabel(
                RowText::DescriptionHtml(item_.Desc(), RowText::DirectionMark(Settings::Shared().leftToRight)), this);
            desc_->setObjectName(QStringLiteral("desc"));
            desc_->setContentsMargins(0, 5, 0, 0);
            desc_->setWordWrap(true);
            desc_->setOpenExternalLinks(true);
            desc_->hide();
            layout()->addWidget(desc_);
        }
    }
    return desc_;
}

bool WContent::Search(const QString& text) {
    const bool visible = text.isEmpty() || searchName_.contains(text) || searchDesc_.contains(text);
    // Showing a widget polishes it even inside a closed segment; leave rows alone that are right already.
    if (isHidden() == visible) setVisible(visible);
    return visible;
}

void WContent::SetCurrent(bool on) {
    current_ = on;
    setStyleSheet(on ? QStringLiteral("WContent {background: ") + QLatin1String(kBuild.currentRowColor) +
                           QStringLiteral("} #name {font-weight: bold} #desc, #time, #name {color: ") +
                           QLatin1String(kBuild.currentRowTextColor) + QStringLiteral("}")
                     : QString());
    if (QLabel* label = on ? DescLabel() : desc_) label->setVisible(on);
    if (segment_) {
        // The segment of the current row stays open: its header ignores clicks meanwhile.
        segment_->Head()->SetClickable(!on);
        segment_->Head()->SetArrowOpacity(on ? 0.3 : 0.999);
        if (on) segment_->SetExpanded(true);
    }
}

void WContent::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && page_) page_->RowClicked(this);
    WSearch::mouseReleaseEvent(event);
}
