#pragma once
#include <QByteArray>
#include <QList>
#include <QRect>

class QWidget;

// Where the main window was when it last closed: its normal position and size, whether it was
// maximised, and whether the side panel was shown. Stored as one settings value, "x y w h m s".
// Full screen is not kept: a start always opens in a window.
struct WindowPlace {
    QRect rect;
    bool maximized = false;
    bool sidePanel = true;

    QByteArray Text() const;
    // False for a text that is not six whole numbers or a size below `minimum`.
    static bool Parse(const QByteArray& text, const QSize& minimum, WindowPlace& out);

    // The rect moved onto a screen when no screen shows enough of it (a monitor was unplugged, the
    // resolution went down): onto the first screen, as near its old place as fits.
    QRect OnScreen(const QList<QRect>& screens) const;

    // The stored place, if any, applied to the window: on a screen that shows it, maximised again.
    static void Restore(QWidget* window);
    // Whether the side panel was shown when the window last closed (shown when nothing is stored).
    static bool StoredSidePanel(const QSize& minimum);
    // The window's place stored: its normal geometry (what a maximised or full-screen window returns to).
    static void Store(const QWidget* window, bool sidePanel);
};
