#include "ui/BButton.h"

#include <QIcon>

BButton::BButton(const QString& icon, const QString& tooltip, int iconSize, int width, int height,
                 int bottomPadding, QWidget* parent)
    : QPushButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    setToolTip(tooltip);
    setFixedSize(width, height ? height : width);
    SetIconName(icon);
    setIconSize(QSize(iconSize, iconSize));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    if (bottomPadding)
        setStyleSheet(QStringLiteral("QPushButton {padding-bottom: ") + QString::number(bottomPadding) +
                      QStringLiteral("}"));
}

void BButton::SetIconName(const QString& icon) {
    iconName = icon;
    setIcon(QIcon(QStringLiteral(":/img/") + icon + QStringLiteral(".svg")));
}
