/*
 * Draws a progress ring from one stored value and one looping animation. SetValue stores the
 * progress, announces a change to assistive tools, then starts or stops the animation. Each tick
 * saves the phase and asks for a repaint, where paintEvent turns it into an arc. A new ring stays
 * hidden until SetValue gets a value below 1.
 */
#include "ui/WLoad.h"

#include <QAccessible>
#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

#include "ui/WLoadAccessible.h"

WLoad::WLoad(QWidget* parent, int diameter, int penWidth, int textPixelSize, const QColor& arcColor,
             const QColor& backgroundColor)
    : QWidget(parent),
      diameter_(diameter),
      penWidth_(penWidth),
      textPixelSize_(textPixelSize),
      arcColor_(arcColor),
      backgroundColor_(backgroundColor),
      animation_(new QVariantAnimation(this)) {
    static const bool accessible = [] {
        QAccessible::installFactory(&WLoadAccessible::Factory);
        return true;
    }();
    Q_UNUSED(accessible);
    // Half the pen falls outside the arc's square: diameter 40 with pen 4 gives a 46-pixel widget
    // and a 3-pixel inset, of which the stroke takes 2.
    setFixedSize(diameter + penWidth + 2, diameter + penWidth + 2);
    animation_->setStartValue(0.0);
    animation_->setEndValue(2.0);
    animation_->setDuration(2000);
    animation_->setLoopCount(-1);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        phase_ = v.toDouble();
        update();
    });
    hide();
}

void WLoad::SetValue(double v) {
    const bool changed = value_ != v;
    value_ = v;
    // Announced before the ring can hide, so a final 1 is still reported as 100.
    if (changed && QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, int(std::floor(qBound(0.0, v, 1.0) * 100 + 0.5)));
        QAccessible::updateAccessibility(&event);
    }
    if (v >= 1) {
        Stop();
        return;
    }
    if (animation_->state() != QAbstractAnimation::Running) animation_->start();
    show();
    update();
}

// Keeps value_, so Value and Label still report the last progress afterwards.
void WLoad::Stop() {
    animation_->stop();
    hide();
}

bool WLoad::Spinning() const {
    return animation_->state() == QAbstractAnimation::Running;
}

QString WLoad::Label() const {
    if (!(value_ > 0)) return QString();
    return QStringLiteral("%1%").arg(static_cast<int>(std::floor(value_ * 100 + 0.5)));
}

void WLoad::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (backgroundColor_.isValid()) painter.fillRect(rect(), backgroundColor_);

    painter.setPen(QPen(arcColor_, penWidth_, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // The arc grows from 45 to 315 degrees in the first half of each loop and shrinks back in the
    // second, while the whole turns clockwise with the elapsed time.
    const double t = phase_;
    // Rotation reaches 225 degrees at phase 1 and 720 at phase 2, two whole turns, so this term
    // restarts without a jump.
    const double rotation = t <= 1 ? 225 * t : 225 + 495 * (t - 1);
    const double span = t <= 1 ? 45 + 270 * t : 315 - 270 * (t - 1);
    // Qt measures arcs in sixteenths of a degree, negative meaning clockwise. The elapsed time
    // runs on across loops and adds 1000 units, 62.5 degrees, per loop.
    const int start = -(animation_->currentTime() / 2) - static_cast<int>(std::trunc(16 * rotation));
    const int spanAngle = static_cast<int>(std::trunc(-16 * span));
    const QRect square((width() - diameter_) / 2, (height() - diameter_) / 2, diameter_, diameter_);
    painter.drawArc(square, start, spanAngle);

    const QString label = Label();
    if (label.isEmpty()) return;
    painter.setPen(QPen(QColor(QStringLiteral("#FFF")), penWidth_));
    QFont font = painter.font();
    if (textPixelSize_ > 0) font.setPixelSize(textPixelSize_);
    font.setWeight(75);
    painter.setFont(font);
    painter.drawText(rect(), Qt::AlignCenter, label);
}
