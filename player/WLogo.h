#pragma once
#include <QWidget>

// The start screen of the player area: the logo, the application name and its version on black.
// GUI thread only.
class WLogo : public QWidget {
    Q_OBJECT
public:
    explicit WLogo(QWidget* parent = nullptr);
};
