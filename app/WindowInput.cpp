/*
 * Turns key presses and mouse events into calls on the playback, note and caption flows, or into
 * changes of the window itself. Keys arrive through KeyPressed, while events over the player area
 * come through the event filter to OnPlayerArea; a result of true means the event was used and
 * should go no further. Press, move and release share one drag state: a left press arms it, moves
 * act on it, and a release or the window system taking over ends it.
 */
#include "app/WindowInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include "app/CaptionFlow.h"
#include "app/KeyOverview.h"
#include "app/NoteFlow.h"
#include "app/PlaybackFlow.h"
#include "player/WMain.h"

// The window becomes the QObject parent and so deletes this object. The parts are borrowed
// pointers that must stay valid as long as events arrive; the player area is used at once and must
// not be null.
WindowInput::WindowInput(const Parts& parts, QWidget* window) : QObject(window), parts_(parts), window_(window) {
    parts_.playerArea->installEventFilter(this);
}

bool WindowInput::KeyPressed(QKeyEvent* event) {
    PlaybackFlow* playback = parts_.playback;
    // Comes before the switch, so even a key that is not handled here wakes the player area.
    parts_.playerArea->Wake(true);
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        playback->SetPlaying(Decoder::PlayMode::Toggle);
        return true;
    case Qt::Key_BracketLeft:
        playback->StepRate(-1);
        return true;
    case Qt::Key_BracketRight:
        playback->StepRate(1);
        return true;
    case Qt::Key_Up:
        playback->StepVolume(1);
        return true;
    case Qt::Key_Down:
        playback->StepVolume(-1);
        return true;
    case Qt::Key_Left:
        playback->Step(-1);
        return true;
    case Qt::Key_Right:
        playback->Step(1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ToggleFullScreen();
        return true;
    case Qt::Key_Escape:
        // Escape counts as handled even outside full screen, where it does nothing.
        if (window_->isFullScreen()) window_->showNormal();
        return true;
    case Qt::Key_N:
        parts_.notes->OpenField();
        return true;
    case Qt::Key_C:
        parts_.captions->Cycle();
        return true;
    case Qt::Key_F1:
    case Qt::Key_Question:
        // One overview at a time; a second press brings it to the front.
        if (auto* open = window_->findChild<KeyOverview*>()) open->raise();
        else new KeyOverview(window_);
        return true;
    default:
        return false;
    }
}

// Reached from the window for releases elsewhere and from OnPlayerArea for those over the player
// area.
bool WindowInput::MouseReleased(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) parts_.playback->Step(-1);
    else if (event->button() == Qt::ForwardButton) parts_.playback->Step(1);
    else return false;
    return true;
}

bool WindowInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parts_.playerArea) return OnPlayerArea(event);
    return QObject::eventFilter(watched, event);
}

bool WindowInput::OnPlayerArea(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        QWindow* handle = window_->windowHandle();
        // A frameless window has no border to take: a press at its edge resizes through the window system.
        if (mouse->button() == Qt::LeftButton && !window_->isFullScreen() && !window_->isMaximized() && handle) {
            // The event's own position is relative to the player area, but the edges are the
            // window's, so the point goes through global coordinates.
            const Qt::Edges edges = ResizeEdges(window_->mapFromGlobal(mouse->globalPos()));
            // If the window system declines the resize, the press falls through and begins a drag
            // instead.
            if (edges && handle->startSystemResize(edges)) return true;
        }
        dragging_ = mouse->button() == Qt::LeftButton && !window_->isFullScreen();
        if (dragging_) dragOrigin_ = mouse->globalPos();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        dragging_ = false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The filter consumes releases over the area, so the window would not see the side buttons
        // there; they are passed on by hand.
        if (mouse->button() == Qt::MiddleButton) ToggleFullScreen();
        else MouseReleased(mouse);
        return true;
    }
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        parts_.playback->SetPlaying(Decoder::PlayMode::Toggle);
        return true;
    case QEvent::MouseMove: {
        if (!dragging_) return false;
        // The window system moves the window (the only way under Wayland, and it snaps to edges);
        // moving it by hand is the fallback where the system does not offer that.
        if (window_->windowHandle() && window_->windowHandle()->startSystemMove()) {
            // The window system may keep the release to itself once it moves the window; a flag
            // left set would start another move with no button held.
            dragging_ = false;
            return true;
        }
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPos();
        // With the window at (100, 100), a drag from (400, 300) to (410, 295) moves it to (110,
        // 95). The origin then follows the pointer, so the next move adds only the new distance.
        window_->move(window_->pos() + now - dragOrigin_);
        dragOrigin_ = now;
        return true;
    }
    case QEvent::Wheel:
        parts_.playback->StepVolume(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1);
        return true;
    case QEvent::HoverMove:
        parts_.playerArea->Wake(true);
        return true;
    case QEvent::Resize:
        parts_.playback->SendVideoSize();
        // Not consumed: the player area still has to handle its own resize.
        return false;
    default:
        return false;
    }
}

// In a window 800 wide, x from 0 to 4 is the left edge and 795 upward the right. Two edges combine
// at a corner, (2, 3) giving left and top; a point further in gives none, which tests as false.
Qt::Edges WindowInput::ResizeEdges(QPoint at) const {
    constexpr int kBorder = 5;
    Qt::Edges edges;
    if (at.x() < kBorder) edges |= Qt::LeftEdge;
    if (at.x() >= window_->width() - kBorder) edges |= Qt::RightEdge;
    if (at.y() < kBorder) edges |= Qt::TopEdge;
    if (at.y() >= window_->height() - kBorder) edges |= Qt::BottomEdge;
    return edges;
}

void WindowInput::ToggleFullScreen() {
    if (window_->isFullScreen()) window_->showNormal();
    else window_->showFullScreen();
}
