/*
 * Builds a flat, fixed-size icon button whose picture can be swapped later by name from the
 * ":/img/" resources. Tooltip changes pass through event(), which copies them to the accessible
 * name.
 */
#include "ui/BButton.h"

#include <QEvent>
#include <QIcon>

BButton::BButton(const QString& icon, const QString& tooltip, int iconSize, int width, int height, int bottomPadding,
                 QWidget* parent)
    : QPushButton(parent) {
    setFocusPolicy(Qt::TabFocus);
    setToolTip(tooltip);
    setAccessibleName(tooltip);
    setFixedSize(width, height ? height : width);
    SetIconName(icon);
    setIconSize(QSize(iconSize, iconSize));
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    QString sheet = QStringLiteral("QPushButton:focus {border: 1px solid #FFF; border-radius: 3px}");
    if (bottomPadding)
        sheet +=
            QStringLiteral(" QPushButton {padding-bottom: ") + QString::number(bottomPadding) + QStringLiteral("}");
    setStyleSheet(sheet);
}

// Buttons that change their tooltip with their state (play and pause) keep their name in step.
bool BButton::event(QEvent* event) {
    // Qt sends this event after storing the new text, so toolTip() already returns it. The event
    // still goes on to QPushButton afterwards.
    if (event->type() == QEvent::ToolTipChange) setAccessibleName(toolTip());
    return QPushButton::event(event);
}

void BButton::SetIconName(const QString& icon) {
    iconName_ = icon;
    setIcon(QIcon(QStringLiteral(":/img/") + icon + QStringLiteral(".svg")));
}
