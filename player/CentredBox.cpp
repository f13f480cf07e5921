#include "player/CentredBox.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

QVBoxLayout* MakeCentredBox(QWidget* panel) {
    auto* outer = new QHBoxLayout(panel);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // With a maximum size and no alignment the layout centres the box in the panel.
    auto* box = new QWidget(panel);
    box->setMaximumSize(350, 210);
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    outer->addWidget(box);

    auto* column = new QVBoxLayout(box);
    column->setSpacing(15);
    column->setContentsMargins(8, 8, 8, 8);
    column->addStretch();
    return column;
}
