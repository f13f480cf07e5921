#pragma once
#include <QLabel>
#include <QTimer>

// A short notice in words over the top of the player area, for things the user should know but that
// do not stop playback (the lecture plays without sound). It hides itself after a while and lets
// the mouse through to the video beneath. GUI thread only.
class MNotice : public QLabel {
    Q_OBJECT
public:
    static constexpr int kShownMs = 8000;

    explicit MNotice(QWidget* parent = nullptr);

    // Shows `text` for kShownMs; a second call shows the new text for the full time again.
    void Say(const QString& text);
    // Keeps the notice at the top centre of its parent, no wider than the parent allows.
    void Place();

private:
    QTimer timer_;
};
