/*
 * Shows the volume as a mute button with a live picture of the level, plus a slider that unfolds
 * on hover. The slider holds the one copy of the level: mute clicks and SetValue both write to it,
 * and its change signal redraws the icon and then reports the value to listeners. Setting the
 * level it already has therefore reports nothing.
 */
#include "player/WGain.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>

#include "player/WSlider.h"
#include "ui/BButton.h"
#include "ui/SVGIconEngine.h"

namespace {
constexpr int kClosedWidth = 42;
constexpr int kOpenWidth = 170;
constexpr int kUnmuted = 50;
}  // namespace

WGain::WGain(QWidget* parent) : QWidget(parent) {
    setFixedSize(kClosedWidth, 42);
    QFile file(QStringLiteral(":/img/volume.svg"));
    if (file.open(QIODevice::ReadOnly)) svg_ = file.readAll();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    muteButton_ = new BButton(QStringLiteral("volume"), tr("Mute/Unmute"), 24, 42, 0, 14, this);
    row->addWidget(muteButton_);
    slider_ = new WSlider(this);
    slider_->setRange(0, 100);
    slider_->setAccessibleName(tr("Volume"));
    muteButton_->SetDescription(tr("Turns the sound off or back on (Up and Down change the volume)"));
    slider_->setValue(kUnmuted);
    slider_->setFixedHeight(28);
    slider_->hide();
    row->addWidget(slider_, 0, Qt::AlignTop);

    // Unmuting returns to the middle, not to the level before muting.
    connect(muteButton_, &QPushButton::clicked, this,
            [this] { slider_->setValue(slider_->value() > 0 ? 0 : kUnmuted); });
    connect(slider_, &QSlider::valueChanged, this, [this](int v) {
        ShowLevel(v);
        emit ValueChanged(v);
    });
    // The slider got its first value before the connections were made, so the first icon is drawn
    // here and construction emits no ValueChanged.
    ShowLevel(slider_->value());
}

void WGain::SetValue(int value) {
    slider_->setValue(value);
}

int WGain::Value() const {
    return slider_->value();
}

QByteArray WGain::LevelSvg(const QByteArray& source, int value) {
    QByteArray text = source;
    // Level 25 writes 0.5 and -0.5, level 75 writes 1.5 and 0.5; SVG clamps opacity to 0..1, so
    // one wave fades while the other stays full or invisible.
    text.replace("opacity: 1;", QStringLiteral("opacity: %1;").arg(value / 50.0).toUtf8());
    text.replace("opacity: 0;", QStringLiteral("opacity: %1;").arg((value - 50) / 50.0).toUtf8());
    return text;
}

void WGain::ShowLevel(int value) {
    if (svg_.isEmpty()) return;  // no picture to draw from: the button keeps its plain icon
    muteButton_->setIcon(QIcon(new SVGIconEngine(LevelSvg(svg_, value))));
}

void WGain::enterEvent(QEvent*) {
    // Widened before the slider shows; leaving reverses the order, so the row need not fit the
    // slider into the closed width.
    setFixedWidth(kOpenWidth);
    slider_->show();
}

void WGain::leaveEvent(QEvent*) {
    slider_->hide();
    setFixedWidth(kClosedWidth);
}
