/*
 * Lets the user pick a playback rate in tenths on a slider that unfolds on hover beside a
 * permanent label. The slider's integer step is the sole state, and each change of it rewrites the
 * label before being reported.
 */
#include "player/WRate.h"

#include <QHBoxLayout>
#include <QLabel>

#include "player/WSlider.h"

namespace {
constexpr int kClosedWidth = 36;
constexpr int kOpenWidth = 170;
}  // namespace

WRate::WRate(QWidget* parent) : QWidget(parent) {
    setFixedSize(kClosedWidth, 40);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 14);
    slider_ = new WSlider(this);
    slider_->setRange(0, 35);
    slider_->setAccessibleName(tr("Playback Speed"));
    slider_->setValue(5);
    slider_->hide();
    row->addWidget(slider_);
    // The label is filled by hand because the slider received step 5 before the signal was
    // connected.
    label_ = new QLabel(RateText(5), this);
    label_->setAlignment(Qt::AlignRight);
    label_->setFixedSize(36, 16);
    label_->setStyleSheet(QStringLiteral(
        "background: #DDD; color: #111; border-radius: 3px; font-size: 12px; padding: 2px 3px; font-weight: bold"));
    row->addWidget(label_);

    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        label_->setText(RateText(v));
        emit ValueChanged(v);
    });
}

void WRate::SetValue(int step) {
    slider_->setValue(step);
}

int WRate::Value() const {
    return slider_->value();
}

QString WRate::RateText(int step) {
    // Step 7 gives (7 + 5) / 10, shown as "1.2x".
    return QString::asprintf("%01.1fx", Rate(step));
}

void WRate::enterEvent(QEvent*) {
    setFixedWidth(kOpenWidth);
    slider_->show();
}

void WRate::leaveEvent(QEvent*) {
    // Hidden before narrowing, which leaves just the label's 36 pixels.
    slider_->hide();
    setFixedWidth(kClosedWidth);
}
