#include "ui/BLoad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "ui/WLoad.h"

BLoad::BLoad(const QString& text, QWidget* parent) : QFrame(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 7);
    row->setSpacing(6);
    row->addStretch();
    ring_ = new WLoad(this, 12, 2, 0, QColor(QStringLiteral("#FFF")));
    row->addWidget(ring_);
    caption_ = new QLabel(text, this);
    row->addWidget(caption_);
    row->addStretch();
}

void BLoad::SetBusy(bool on) {
    busy_ = on;
    ring_->SetValue(on ? 0 : 1);
}

void BLoad::mousePressEvent(QMouseEvent* event) {
    // Taken here so that the press does not travel on to the page below.
    event->accept();
}

void BLoad::mouseReleaseEvent(QMouseEvent* event) {
    // The release arrives here after a press on the button wherever the pointer has gone since.
    event->accept();
    if (!busy_) emit Clicked();
}
