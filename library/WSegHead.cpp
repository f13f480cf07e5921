#include "library/WSegHead.h"

#include "core/BuildProfile.h"
#include "ui/Theme.h"
#include "library/WSegment.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

WSegHead::WSegHead(WSegment* segment, const QString& text) : QWidget(segment), segment(segment) {
    setObjectName(QStringLiteral("head"));
    setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 0);
    layout->setSpacing(0);
    name = new QLabel(Theme::Elide(text), this);
    name->setObjectName(QStringLiteral("name"));
    name->setToolTip(text);
    layout->addWidget(name);
    layout->addStretch();
    arrow = new QLabel(this);
    opacity = new QGraphicsOpacityEffect(arrow);
    opacity->setOpacity(1);
    arrow->setGraphicsEffect(opacity);
    layout->addWidget(arrow);
}

void WSegHead::SetExpanded(bool on) {
    arrow->setPixmap(Theme::Icon(QLatin1String(on ? "d" : "u") + QLatin1String(kBuild.iconTone)));
}

void WSegHead::SetArrowOpacity(double value) {
    opacity->setOpacity(value);
}

double WSegHead::ArrowOpacity() const {
    return opacity->opacity();
}

void WSegHead::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && clickable) segment->Toggle();
    QWidget::mouseReleaseEvent(event);
}
