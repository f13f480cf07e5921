#pragma once
#include <QPushButton>
#include <QString>

// The flat icon button of pane headers, the player's bars and other panels. Users connect its
// clicked signal. It is reached with Tab (a click does not take the focus from the window's keys),
// shows a ring while focused, and its tooltip is its accessible name. GUI thread only.
class BButton : public QPushButton {
    Q_OBJECT
public:
    // icon: a picture name under ":/img/" without ".svg"; height 0 makes the button square;
    // bottomPadding 0 leaves the padding to the style sheet.
    BButton(const QString& icon, const QString& tooltip, int iconSize, int width, int height = 0, int bottomPadding = 0,
            QWidget* parent = nullptr);

    // Replaces the picture, keeping the size (pinned/unpinned, play/pause, side panel states).
    void SetIconName(const QString& icon);
    const QString& IconName() const { return iconName_; }
    // What the button does, for screen readers, beyond its name.
    void SetDescription(const QString& text) { setAccessibleDescription(text); }

protected:
    bool event(QEvent* event) override;

private:
    QString iconName_;
};
