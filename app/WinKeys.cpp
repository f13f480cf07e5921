// The keyboard and mouse tables of the main window.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>
#include <QWindow>

#include "app/KeyOverview.h"
#include "app/Win.h"
#include "player/WFoot.h"
#include "player/WGain.h"
#include "player/WMain.h"
#include "player/WRate.h"

void Win::keyPressEvent(QKeyEvent* event) {
    playerArea_->Wake(true);
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        SetPlaying(Decoder::PlayMode::Toggle);
        break;
    case Qt::Key_BracketLeft:
        StepRate(-1);
        break;
    case Qt::Key_BracketRight:
        StepRate(1);
        break;
    case Qt::Key_Up:
        StepVolume(1);
        break;
    case Qt::Key_Down:
        StepVolume(-1);
        break;
    case Qt::Key_Left:
        Seek(playerArea_->Foot()->Second() - 10, 1);
        break;
    case Qt::Key_Right:
        Seek(playerArea_->Foot()->Second() + 10, 16);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ToggleFullScreen();
        break;
    case Qt::Key_Escape:
        if (isFullScreen()) showNormal();
        break;
    case Qt::Key_N:
        OpenNoteField();
        break;
    case Qt::Key_C:
        CycleCaptions();
        break;
    case Qt::Key_F1:
    case Qt::Key_Question:
        // One overview at a time; a second press brings it to the front.
        if (auto* open = findChild<KeyOverview*>()) open->raise();
        else new KeyOverview(this);
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

void Win::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton) Seek(playerArea_->Foot()->Second() - 10, 1);
    else if (event->button() == Qt::ForwardButton) Seek(playerArea_->Foot()->Second() + 10, 16);
    else QFrame::mouseReleaseEvent(event);
}

bool Win::eventFilter(QObject* watched, QEvent* event) {
    if (watched == playerArea_) return FilterPlayerArea(event);
    return QFrame::eventFilter(watched, event);
}

// True when the event is consumed before the player area sees it.
bool Win::FilterPlayerArea(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A frameless window has no border to take: a press at its edge resizes through the window system.
        if (mouse->button() == Qt::LeftButton && !isFullScreen() && !isMaximized() && windowHandle()) {
            const Qt::Edges edges = ResizeEdges(mapFromGlobal(mouse->globalPos()));
            if (edges && windowHandle()->startSystemResize(edges)) return true;
        }
        dragging_ = mouse->button() == Qt::LeftButton && !isFullScreen();
        if (dragging_) dragOrigin_ = mouse->globalPos();
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) ToggleFullScreen();
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        SetPlaying(Decoder::PlayMode::Toggle);
        return true;
    case QEvent::MouseMove: {
        if (!dragging_) return false;
        // The window system moves the window (the only way under Wayland, and it snaps to edges);
        // moving it by hand is the fallback where the system does not offer that.
        if (windowHandle() && windowHandle()->startSystemMove()) {
            dragging_ = false;
            return true;
        }
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPos();
        move(pos() + now - dragOrigin_);
        dragOrigin_ = now;
        return true;
    }
    case QEvent::Wheel:
        StepVolume(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1);
        return true;
    case QEvent::HoverMove:
        playerArea_->Wake(true);
        return true;
    case QEvent::Resize:
        SendVideoSize();
        return false;
    default:
        return false;
    }
}

Qt::Edges Win::ResizeEdges(QPoint at) const {
    constexpr int kBorder = 5;
    Qt::Edges edges;
    if (at.x() < kBorder) edges |= Qt::LeftEdge;
    if (at.x() >= width() - kBorder) edges |= Qt::RightEdge;
    if (at.y() < kBorder) edges |= Qt::TopEdge;
    if (at.y() >= height() - kBorder) edges |= Qt::BottomEdge;
    return edges;
}

void Win::ToggleFullScreen() {
    if (isFullScreen()) showNormal();
    else showFullScreen();
}

// The decoder ignores a seek while nothing is open, and clamps a target below 0 to the start.
void Win::Seek(int seconds, int flags) {
    emit SeekRequested(seconds, flags);
}

void Win::StepVolume(int delta) {
    WGain* gain = playerArea_->Foot()->Gain();
    gain->SetValue(gain->Value() + delta);
}

void Win::StepRate(int delta) {
    WRate* rate = playerArea_->Foot()->Rate();
    rate->SetValue(rate->Value() + delta);
}

void Win::SendVideoSize() {
    emit VideoSizeRequested(playerArea_->size() * QGuiApplication::primaryScreen()->devicePixelRatio());
}
