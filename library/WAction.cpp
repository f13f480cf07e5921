#include "library/WAction.h"

#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

WAction::WAction(const QString& text, QObject* parent) : QWidgetAction(parent) {
    setText(text);
    label_ = new QLabel(text);
    label_->installEventFilter(this);
    setDefaultWidget(label_);  // the action owns the label until a menu takes it
}

bool WAction::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // The menu goes first: the action may open a dialog or rebuild the page the menu came from.
        if (auto* menu = qobject_cast<QMenu*>(label_->parentWidget())) menu->hide();
        trigger();
        return true;
    }
    return QWidgetAction::eventFilter(watched, event);
}
