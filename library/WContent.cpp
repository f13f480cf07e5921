/*
 * Draws one course item as a row and switches it between its states: kept or hidden by the search,
 * current or not, locked or open. The constructor builds only the line every row needs; the lock
 * and the description are added when first wanted. Making a row current also changes its segment's
 * header, so the order in which rows are switched matters. A click is handed to the page; the row
 * opens nothing itself.
 */
#include "library/WContent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/BuildProfile.h"
#include "core/Settings.h"
#include "library/RowText.h"
#include "library/SCourse.h"
#include "library/WSegHead.h"
#include "library/WSegment.h"
#include "ui/Theme.h"

namespace {
// A padlock drawn once in the row text's grey: the icon set has none.
const QPixmap& LockPixmap() {
    // Painted on the first call and then kept: a QPixmap needs the running QGuiApplication, so it
    // must not be built during static initialisation.
    static const QPixmap lock = [] {
        const qreal ratio = 2.0;
        QPixmap pixmap(QSize(14, 16) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor grey(QStringLiteral("#AAA"));
        p.setPen(QPen(grey, 1.6));
        // Angles count in sixteenths of a degree, so this is the upper half of an ellipse centred
        // at y = 1.5 + 9 / 2 = 6. The two legs start there, and their ends at y = 8 disappear
        // under the body, whose top is at 7.5.
        p.drawArc(QRectF(3.5, 1.5, 7, 9), 0, 180 * 16);
        p.drawLine(QPointF(3.5, 6), QPointF(3.5, 8));
        p.drawLine(QPointF(10.5, 6), QPointF(10.5, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(grey);
        p.drawRoundedRect(QRectF(1.5, 7.5, 11, 8), 1.5, 1.5);
        return pixmap;
    }();
    return lock;
}
}  // namespace

WContent::WContent(const CourseItem& item, int number, WSegment* segment, WExam* gate, SCourse* page, QWidget* parent)
    : WSearch(parent),
      item_(item),
      number_(number),
      seconds_(item.Seconds()),
      segment_(segment),
      gate_(gate),
      page_(page) {
    // Lowered once here because Search compares case-sensitively; the text given to Search must
    // therefore be in lower case already.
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
    topLayout_ = topLayout;
    layout->addWidget(top);
}

void WContent::SetLocked(const QString& examName) {
    if (examName.isEmpty()) {
        if (lock_) lock_->hide();
        return;
    }
    if (!lock_) {
        lock_ = new QLabel(name_->parentWidget());
        lock_->setPixmap(LockPixmap());
        lock_->setContentsMargins(4, 0, 4, 0);
        // Index 1 lies between the name and the stretch, so the lock stays beside the name instead
        // of moving to the duration's end of the row.
        static_cast<QHBoxLayout*>(topLayout_)->insertWidget(1, lock_);
    }
    lock_->setToolTip(tr("Opens once the exam \"%1\" is passed").arg(examName));
    lock_->setAccessibleName(lock_->toolTip());
    lock_->show();
}

QLabel* WContent::DescLabel() {
    // Only the current row shows its description: the label is made the first time it is wanted,
    // which keeps opening a segment of many rows quick.
    if (!descChecked_) {
        // Kept apart from desc_, which also stays null when the description has no visible text;
        // that result is remembered too, and the text is not tested again.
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

// Affects this row only, so the caller must switch the former row off. Within one segment that has
// to come first: an off call made after the new row's on call would make the header clickable
// again under a current row.
void WContent::SetCurrent(bool on) {
    current_ = on;
    setStyleSheet(on ? QStringLiteral("WContent {background: ") + QLatin1String(kBuild.currentRowColor) +
                           QStringLiteral("} #name {font-weight: bold} #desc, #time, #name {color: ") +
                           QLatin1String(kBuild.currentRowTextColor) + QStringLiteral("}")
                     : QString());
    // Switching off reads desc_ directly, so a row that was never current does not get a label
    // just to hide it.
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

// isHidden() tells only whether the lock itself was hidden. isVisible() would also be false for a
// locked row inside a closed segment.
bool WContent::IsLocked() const {
    return lock_ && !lock_->isHidden();
}
