// The keyboard and mouse tables of the main window.
#include "app/Win.h"

#include "player/WFoot.h"
#include "player/WGain.h"
#include "player/WMain.h"
#include "player/WRate.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

void Win::keyPressEvent(QKeyEvent* event) {
    playerArea->Wake(true);
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaTogglePlayPause:
        SetPlaying(-1);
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
        Seek(Position() - 10, 1);
        break;
    case Qt::Key_Right:
        Seek(Position() + 10, 16);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ToggleFullScreen();
        break;
    case Qt::Key_Escape:
        if (isFullScreen()) showNormal();
        break;
    default:
        QFrame::keyPressEvent(event);
    }
}

void Win::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::BackButton)
        Seek(Position() - 10, 1);
    else if (event->button() == Qt::ForwardButton)
        Seek(Position() + 10, 16);
    else
        QFrame::mouseReleaseEvent(event);
}

bool Win::eventFilter(QObject* watched, QEvent* event) {
    if (watched == playerArea) return FilterPlayerArea(event);
    return QFrame::eventFilter(watched, event);
}

// True when the event is consumed before the player area sees it.
bool Win::FilterPlayerArea(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        dragging = mouse->button() == Qt::LeftButton && !isFullScreen();
        if (dragging) dragOrigin = mouse->globalPos();
        return true;
    }
    case QEvent::MouseButtonRelease:
        dragging = false;
        if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) ToggleFullScreen();
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return false;
        SetPlaying(-1);
        return true;
    case QEvent::MouseMove: {
        if (!dragging) return false;
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPos();
        move(pos() + now - dragOrigin);
        dragOrigin = now;
        return true;
    }
    case QEvent::Wheel:
        StepVolume(static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 ? 1 : -1);
        return true;
    case QEvent::HoverMove:
        playerArea->Wake(true);
        return true;
    case QEvent::Resize:
        SendVideoSize();
        return false;
    default:
        return false;
    }
}

void Win::ToggleFullScreen() {
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

// The decoder ignores a seek while nothing is open, and clamps a target below 0 to the start.
void Win::Seek(int seconds, int flags) {
    emit SeekRequested(seconds, flags);
}

void Win::StepVolume(int delta) {
    WGain* gain = playerArea->Foot()->Gain();
    gain->SetValue(gain->Value() + delta);
}

void Win::StepRate(int delta) {
    WRate* rate = playerArea->Foot()->Rate();
    rate->SetValue(rate->Value() + delta);
}

void Win::SendVideoSize() {
    emit VideoSizeRequested(playerArea->size() * QGuiApplication::primaryScreen()->devicePixelRatio());
}
