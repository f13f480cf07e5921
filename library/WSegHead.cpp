/*
 * Lays out a segment's header and passes a left-button release on to the segment's Toggle, unless
 * clicks are switched off. The header keeps no open state of its own: the segment calls
 * SetExpanded, which just swaps the arrow's picture.
 */
#include "library/WSegHead.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "core/BuildProfile.h"
#include "library/WSegment.h"
#include "ui/Theme.h"

WSegHead::WSegHead(WSegment* segment, const QString& text) : QWidget(segment), segment_(segment) {
    setObjectName(QStringLiteral("head"));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 0);
    layout->setSpacing(0);
    name_ = new QLabel(Theme::Elide(text), this);
    name_->setObjectName(QStringLiteral("name"));
    // The label may hold a shortened name, so the tooltip carries the full one.
    name_->setToolTip(text);
    layout->addWidget(name_);
    layout->addStretch();
    // The arrow has no picture until SetExpanded is first called.
    arrow_ = new QLabel(this);
    opacity_ = new QGraphicsOpacityEffect(arrow_);
    opacity_->setOpacity(1);
    arrow_->setGraphicsEffect(opacity_);
    layout->addWidget(arrow_);
}

void WSegHead::SetExpanded(bool on) {
    arrow_->setPixmap(Theme::Icon(QLatin1String(on ? "d" : "u") + QLatin1String(kBuild.iconTone)));
}

void WSegHead::SetArrowOpacity(double value) {
    opacity_->setOpacity(value);
}

double WSegHead::ArrowOpacity() const {
    return opacity_->opacity();
}

void WSegHead::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && clickable_) segment_->Toggle();
    QWidget::mouseReleaseEvent(event);
}
