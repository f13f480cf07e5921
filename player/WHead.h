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

    QPushButton* SiteButton() const { return site_; }
    BButton* PinButton() const { return pin_; }
    BButton* MinimizeButton() const { return minimize_; }
    BButton* MaximizeButton() const { return maximize_; }
    BButton* NormalizeButton() const { return normalize_; }
    BButton* FullScreenButton() const { return fullScreen_; }
    BButton* ExitButton() const { return exit_; }

private:
    QPushButton* site_;
    BButton* pin_;
    BButton* minimize_;
    BButton* maximize_;
    BButton* normalize_;
    BButton* fullScreen_;
    BButton* exit_;
};
