#pragma once
#include <QFrame>

class BButton;
class QPushButton;

// The head bar over the top of the player area: the application name (a link to the product web
// site) and the window buttons. The main window connects the buttons and tells the bar the window's
// state. GUI thread only.
class WHead : public QFrame {
    Q_OBJECT
public:
    explicit WHead(QWidget* parent = nullptr);

    // "Normalize" shows when maximised or full screen, "Maximize" when not maximised, "Full Screen"
    // when not full screen.
    void SetWindowState(bool maximized, bool fullScreen);
    void SetPinned(bool pinned);

    QPushButton* SiteButton() const { return site; }
    BButton* PinButton() const { return pin; }
    BButton* MinimizeButton() const { return minimize; }
    BButton* MaximizeButton() const { return maximize; }
    BButton* NormalizeButton() const { return normalize; }
    BButton* FullScreenButton() const { return fullScreen; }
    BButton* ExitButton() const { return exit; }

private:
    QPushButton* site;
    BButton* pin;
    BButton* minimize;
    BButton* maximize;
    BButton* normalize;
    BButton* fullScreen;
    BButton* exit;
};
