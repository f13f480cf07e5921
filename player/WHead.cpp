#include "player/WHead.h"

#include "core/BuildProfile.h"
#include "ui/BButton.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

WHead::WHead(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("HEAD"));
    setFixedHeight(70);
    setStyleSheet(QStringLiteral("#HEAD {background: QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                                 "stop: 0 rgba(0, 0, 0, 0.8), stop: 1 rgba(0, 0, 0, 0));}"));

    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    row->setContentsMargins(18, 15, 15, 23);

    site = new QPushButton(QString::fromLatin1(kAppName), this);
    site->setFlat(true);
    site->setFocusPolicy(Qt::TabFocus);
    site->setIcon(QIcon(QStringLiteral(":/skin/icon")));
    site->setIconSize(QSize(32, 32));
    site->setStyleSheet(QStringLiteral("color: #FFF; font-weight: bold; font-size: 16px; margin-right:5px;"));
    site->setCursor(Qt::PointingHandCursor);
    row->addWidget(site);
    row->addStretch();

    pin = new BButton(QStringLiteral("pin"), tr("Always on Top"), 16, 26, 0, 0, this);
    minimize = new BButton(QStringLiteral("min"), tr("Minimize"), 16, 26, 0, 0, this);
    maximize = new BButton(QStringLiteral("max"), tr("Maximize"), 16, 26, 0, 0, this);
    normalize = new BButton(QStringLiteral("norm"), tr("Normalize"), 16, 26, 0, 0, this);
    fullScreen = new BButton(QStringLiteral("full"), tr("Full Screen"), 16, 26, 0, 0, this);
    exit = new BButton(QStringLiteral("close"), tr("Exit"), 16, 26, 0, 0, this);
    for (BButton* button : {pin, minimize, maximize, normalize, fullScreen, exit}) row->addWidget(button);
    pin->SetDescription(tr("Keeps the window above other windows"));
    minimize->SetDescription(tr("Hides the window in the task bar"));
    maximize->SetDescription(tr("Lets the window fill the screen"));
    normalize->SetDescription(tr("Returns the window to its size"));
    fullScreen->SetDescription(tr("Shows the lesson on the whole screen (Enter)"));
    exit->SetDescription(tr("Closes the program"));
    normalize->hide();
}

void WHead::SetWindowState(bool maximized, bool full) {
    normalize->setVisible(maximized || full);
    maximize->setVisible(!maximized);
    fullScreen->setVisible(!full);
}

void WHead::SetPinned(bool pinned) {
    pin->SetIconName(pinned ? QStringLiteral("pin_on") : QStringLiteral("pin"));
}
