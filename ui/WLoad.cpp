#include "ui/WLoad.h"

#include "ui/WLoadAccessible.h"

#include <QAccessible>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

WLoad::WLoad(QWidget* parent, int diameter, int penWidth, int textPixelSize, const QColor& arcColor,
             const QColor& backgroundColor)
    : QWidget(parent),
      diameter(diameter),
      penWidth(penWidth),
      textPixelSize(textPixelSize),
      arcColor(arcColor),
      backgroundColor(backgroundColor),
      animation(new QVariantAnimation(this)) {
    static const bool accessible = [] {
        QAccessible::installFactory(&WLoadAccessible::Factory);
        return true;
    }();
    Q_UNUSED(accessible);
    setFixedSize(diameter + penWidth + 2, diameter + penWidth + 2);
    animation->setStartValue(0.0);
    animation->setEndValue(2.0);
    animation->setDuration(2000);
    animation->setLoopCount(-1);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase = v.toDouble();
        update();
    });
    hide();
}

void WLoad::SetValue(double v) {
    const bool changed = value != v;
    value = v;
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, int(std::floor(qBound(0.0, v, 1.0) * 100 + 0.5)));
        QAccessible::updateAccessibility(&event);
    }
    if (v >= 1) {
        Stop();
        return;
    }
    if (animation->state() != QAbstractAnimation::Running) animation->start();
    show();
    update();
}

void WLoad::Stop() {
    animation->stop();
    hide();
}

bool WLoad::Spinning() const {
    return animation->state() == QAbstractAnimation::Running;
}

QString WLoad::Label() const {
    if (!(value > 0)) return QString();
    return QStringLiteral("%1%").arg(static_cast<int>(std::floor(value * 100 + 0.5)));
}

void WLoad::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (backgroundColor.isValid()) painter.fillRect(rect(), backgroundColor);

    painter.setPen(QPen(arcColor, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The arc grows from 45 to 315 degrees in the first half of each loop and shrinks back in the
    // second, while the whole turns clockwise with the elapsed time.
    const double t = phase;
    const double rotation = t <= 1 ? 225 * t : 225 + 495 * (t - 1);
    const double span = t <= 1 ? 45 + 270 * t : 315 - 270 * (t - 1);
    const int start = -(animation->currentTime() / 2) - static_cast<int>(std::trunc(16 * rotation));
    const int spanAngle = static_cast<int>(std::trunc(-16 * span));
    const QRect square((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    painter.drawArc(square, start, spanAngle);

    const QString label = Label();
    if (label.isEmpty()) return;
    painter.setPen(QPen(QColor(QStringLiteral("#FFF")), penWidth));
    QFont font = painter.font();
    if (textPixelSize > 0) font.setPixelSize(textPixelSize);
    font.setWeight(75);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, label);
}
