/*
 * Turns a window's rectangle and two flags into one line of text in the settings and back. Store
 * writes that line; Restore and StoredSidePanel read it through the same Parse, so a text Parse
 * refuses counts for both as nothing stored.
 */
#include "desktop/WindowPlace.h"

#include <QGuiApplication>
#include <QList>
#include <QScreen>
#include <QWidget>

#include "core/Settings.h"
#include "core/SettingsKeys.h"

namespace {
// Enough of the window to take hold of it and drag it back.
constexpr int kVisibleEdge = 48;
}  // namespace

QByteArray WindowPlace::Text() const {
    return QByteArray::number(rect.x()) + ' ' + QByteArray::number(rect.y()) + ' ' + QByteArray::number(rect.width()) +
           ' ' + QByteArray::number(rect.height()) + ' ' + (maximized ? '1' : '0') + ' ' + (sidePanel ? '1' : '0');
}

// `out` is written only after every check has passed, so a refused text leaves it as it was. Runs
// of spaces count as one, and a flag other than 0 or 1 refuses the whole text.
bool WindowPlace::Parse(const QByteArray& text, const QSize& minimum, WindowPlace& out) {
    const QList<QByteArray> parts = text.simplified().split(' ');
    if (parts.size() != 6) return false;
    int v[6];
    for (int i = 0; i < 6; ++i) {
        bool ok = false;
        v[i] = parts.at(i).toInt(&ok);
        if (!ok) return false;
    }
    if (v[2] < minimum.width() || v[3] < minimum.height() || v[4] < 0 || v[4] > 1 || v[5] < 0 || v[5] > 1) return false;
    out.rect = QRect(v[0], v[1], v[2], v[3]);
    out.maximized = v[4] == 1;
    out.sidePanel = v[5] == 1;
    return true;
}

QRect WindowPlace::OnScreen(const QList<QRect>& screens) const {
    if (screens.isEmpty()) return rect;
    // One screen alone must show 48 pixels both ways; parts seen on two screens are not added up.
    for (const QRect& screen : screens) {
        const QRect seen = screen.intersected(rect);
        if (seen.width() >= kVisibleEdge && seen.height() >= kVisibleEdge) return rect;
    }
    const QRect& screen = screens.first();
    QRect moved = rect;
    // Shrinking comes first: a window larger than the screen would give qBound an upper limit
    // below its lower one.
    moved.setSize(rect.size().boundedTo(screen.size()));
    // right() is the last pixel inside, hence the + 1. With a 1920 wide screen at 0, a window 800
    // wide at 2500 moves to 1120.
    moved.moveLeft(qBound(screen.left(), rect.left(), screen.right() + 1 - moved.width()));
    moved.moveTop(qBound(screen.top(), rect.top(), screen.bottom() + 1 - moved.height()));
    return moved;
}

void WindowPlace::Restore(QWidget* window) {
    WindowPlace place;
    if (!Parse(Settings::Shared().wplace, window->minimumSize(), place)) return;
    QList<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    window->setGeometry(place.OnScreen(screens));
    // Maximised only after the geometry is set, so that leaving that state returns to the stored
    // rectangle.
    if (place.maximized) window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

bool WindowPlace::StoredSidePanel(const QSize& minimum) {
    WindowPlace place;
    return !Parse(Settings::Shared().wplace, minimum, place) || place.sidePanel;
}

void WindowPlace::Store(const QWidget* window, bool sidePanel) {
    WindowPlace place;
    const bool normal = !window->isMaximized() && !window->isFullScreen();
    place.rect = normal ? window->geometry() : window->normalGeometry();
    // The normal geometry can be invalid, and Parse would refuse its size at the next start; the
    // current geometry stands in.
    if (!place.rect.isValid()) place.rect = window->geometry();
    place.maximized = window->isMaximized();
    place.sidePanel = sidePanel;
    Settings& settings = Settings::Shared();
    settings.wplace = place.Text();
    settings.Store(SettingsKeys::wplace, settings.wplace);
}
