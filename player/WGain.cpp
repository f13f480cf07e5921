#include "player/WGain.h"

#include "ui/BButton.h"
#include "ui/SVGIconEngine.h"
#include "player/WSlider.h"

#include <QFile>
#include <QHBoxLayout>
#include <QIcon>

namespace {
constexpr int kClosedWidth = 42;
constexpr int kOpenWidth = 170;
constexpr int kUnmuted = 50;
}  // namespace

WGain::WGain(QWidget* parent) : QWidget(parent) {
    setFixedSize(kClosedWidth, 42);
    QFile file(QStringLiteral(":/img/volume.svg"));
    if (file.open(QIODevice::ReadOnly)) svg = file.readAll();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    muteButton = new BButton(QStringLiteral("volume"), tr("Mute/Unmute"), 24, 42, 0, 14, this);
    row->addWidget(muteButton);
    slider = new WSlider(this);
    slider->setRange(0, 100);
    slider->setAccessibleName(tr("Volume"));
    muteButton->SetDescription(tr("Turns the sound off or back on (Up and Down change the volume)"));
    slider->setValue(kUnmuted);
    slider->setFixedHeight(28);
    slider->hide();
    row->addWidget(slider, 0, Qt::AlignTop);

    // Unmuting returns to the middle, not to the level before muting.
    connect(muteButton, &QPushButton::clicked, this, [this] { slider->setValue(slider->value() > 0 ? 0 : kUnmuted); });
    connect(slider, &QSlider::valueChanged, this, [this](int v) {
        ShowLevel(v);
        emit ValueChanged(v);
    });
    ShowLevel(slider->value());
}

void WGain::SetValue(int value) {
    slider->setValue(value);
}

int WGain::Value() const {
    return slider->value();
}

QByteArray WGain::LevelSvg(const QByteArray& source, int value) {
    QByteArray text = source;
    text.replace("opacity: 1;", QStringLiteral("opacity: %1;").arg(value / 50.0).toUtf8());
    text.replace("opacity: 0;", QStringLiteral("opacity: %1;").arg((value - 50) / 50.0).toUtf8());
    return text;
}

void WGain::ShowLevel(int value) {
    if (svg.isEmpty()) return;  // no picture to draw from: the button keeps its plain icon
    muteButton->setIcon(QIcon(new SVGIconEngine(LevelSvg(svg, value))));
}

void WGain::enterEvent(QEvent*) {
    setFixedWidth(kOpenWidth);
    slider->show();
}

void WGain::leaveEvent(QEvent*) {
    slider->hide();
    setFixedWidth(kClosedWidth);
}
