#pragma once
#include <QObject>
#include <QPoint>

class CaptionFlow;
class NoteFlow;
class PlaybackFlow;
class QKeyEvent;
class QMouseEvent;
class QWidget;
class WMain;

// The keyboard and the mouse of the main window. The window hands it its key presses and mouse
// releases; over the player area it watches the mouse itself: a press at the frameless window's edge
// resizes it, a drag moves it, a double click plays or pauses, the middle button and Enter switch
// full screen, the wheel steps the volume, the side buttons step ten seconds back or on.
//
// Owns only the drag in progress. GUI thread only.
class WindowInput : public QObject {
    Q_OBJECT
public:
    struct Parts {
        PlaybackFlow* playback;
        NoteFlow* notes;
        CaptionFlow* captions;
        WMain* playerArea;
    };
    // Installs itself on the player area.
    WindowInput(const Parts& parts, QWidget* window);

    bool KeyPressed(QKeyEvent* event);       // false when the key is not one of the window's
    bool MouseReleased(QMouseEvent* event);  // false when the button is not one of the window's

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnPlayerArea(QEvent* event);        // true when the event is consumed before the area sees it
    Qt::Edges ResizeEdges(QPoint at) const;  // the window edges within reach of a point
    void ToggleFullScreen();

    Parts parts_;
    QWidget* window_;
    bool dragging_ = false;
    QPoint dragOrigin_;
};
