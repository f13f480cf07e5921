// The main window's place across starts: restored while it is built, stored when it closes.
#include <QGuiApplication>
#include <QScreen>

#include "app/Win.h"
#include "app/WindowPlace.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "library/WSide.h"
#include "player/WMain.h"

void Win::RestorePlace() {
    WindowPlace place;
    if (!WindowPlace::Parse(Settings::Shared().wplace, minimumSize(), place)) return;
    QList<QRect> screens;
    for (QScreen* screen : QGuiApplication::screens()) screens << screen->availableGeometry();
    setGeometry(place.OnScreen(screens));
    if (place.maximized) setWindowState(windowState() | Qt::WindowMaximized);
}

// After the player area has made its buttons, which show the panel's state.
void Win::RestoreSidePanel() {
    WindowPlace place;
    if (WindowPlace::Parse(Settings::Shared().wplace, minimumSize(), place) && !place.sidePanel &&
        !sidePanel_->isHidden())
        ToggleSidePanel();
}

void Win::StorePlace() {
    WindowPlace place;
    // The normal geometry is what a maximised or full-screen window returns to.
    place.rect = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    if (!place.rect.isValid()) place.rect = geometry();
    place.maximized = isMaximized();
    place.sidePanel = !sidePanel_->isHidden();
    Settings& settings = Settings::Shared();
    settings.wplace = place.Text();
    settings.Store(SettingsKeys::wplace, settings.wplace);
}
