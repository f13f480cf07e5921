#pragma once
#include <QWidgetAction>

class QLabel;

// A menu entry drawn as a label, so that the style sheet's "QMenu QLabel" rules give every entry the
// same look. Releasing the mouse over the label closes the menu and triggers the action.
// GUI thread only.
class WAction : public QWidgetAction {
    Q_OBJECT
public:
    WAction(const QString& text, QObject* parent);

    QLabel* Label() const { return label_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* label_;
};
