#include "player/WRate.h"

#include "player/WSlider.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr int kClosedWidth = 36;
constexpr int kOpenWidth = 170;
}  // namespace

WRate::WRate(QWidget* parent) : QWidget(parent) {
    setFixedSize(kClosedWidth, 40);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 14);
    slider = new WSlider(this);
    slider->setRange(0, 35);
    slider->setAccessibleName(tr("Playback Speed"));
    slider->setValue(5);
    slider->hide();
    row->addWidget(slider);
    label = new QLabel(RateText(5), this);
    label->setAlignment(Qt::AlignRight);
    label->setFixedSize(36, 16);
    label->setStyleSheet(QStringLiteral(
        "background: #DDD; color: #111; border-radius: 3px; font-size: 12px; padding: 2px 3px; font-weight: bold"));
    row->addWidget(label);

    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        label->setText(RateText(v));
        emit ValueChanged(v);
    });
}

void WRate::SetValue(int step) {
    slider->setValue(step);
}

int WRate::Value() const {
    return slider->value();
}

QString WRate::RateText(int step) {
    return QString::asprintf("%01.1fx", Rate(step));
}

void WRate::enterEvent(QEvent*) {
    setFixedWidth(kOpenWidth);
    slider->show();
}

void WRate::leaveEvent(QEvent*) {
    slider->hide();
    setFixedWidth(kClosedWidth);
}
