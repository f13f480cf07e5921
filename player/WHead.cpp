/*
 * Builds the title row over the player area and reflects the window's state in its buttons. The
 * bar acts on nothing itself: its owner connects to the buttons and reports back through
 * SetWindowState and SetPinned, which just change what is shown. Construction matches a window
 * that is neither maximised, full screen nor pinned.
 */
#include "player/WHead.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QPushButton>

#include "core/BuildProfile.h"
#include "ui/BButton.h"

WHead::WHead(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("HEAD"));
    setFixedHeight(70);
    // The selector names this object, so the gradient does not spread to the child buttons.
    setStyleSheet(
        QStringLiteral("#HEAD {background: QLinearGradient(x1: 0, y1: 0, x2: 0, y2: 1, "
                       "stop: 0 rgba(0, 0, 0, 0.8), stop: 1 rgba(0, 0, 0, 0));}"));

    auto* row = new QHBoxLayout(this);
    row->setSpacing(0);
    // Of the fixed height of 70, the margins 15 and 23 leave 32 pixels, just the height of the
    // site icon.
    row->setContentsMargins(18, 15, 15, 23);

    site_ = new QPushButton(QString::fromLatin1(kAppName), this);
    site_->setFlat(true);
    // Tab reaches the button, but a click does not take the keyboard focus from where it was.
    site_->setFocusPolicy(Qt::TabFocus);
    site_->setIcon(QIcon(QStringLiteral(":/skin/icon")));
    site_->setIconSize(QSize(32, 32));
    site_->setStyleSheet(QStringLiteral("color: #FFF; font-weight: bold; font-size: 16px; margin-right:5px;"));
    site_->setCursor(Qt::PointingHandCursor);
    row->addWidget(site_);
    row->addStretch();

    pin_ = new BButton(QStringLiteral("pin"), tr("Always on Top"), 16, 26, 0, 0, this);
    minimize_ = new BButton(QStringLiteral("min"), tr("Minimize"), 16, 26, 0, 0, this);
    maximize_ = new BButton(QStringLiteral("max"), tr("Maximize"), 16, 26, 0, 0, this);
    normalize_ = new BButton(QStringLiteral("norm"), tr("Normalize"), 16, 26, 0, 0, this);
    fullScreen_ = new BButton(QStringLiteral("full"), tr("Full Screen"), 16, 26, 0, 0, this);
    exit_ = new BButton(QStringLiteral("close"), tr("Exit"), 16, 26, 0, 0, this);
    for (BButton* button : {pin_, minimize_, maximize_, normalize_, fullScreen_, exit_}) row->addWidget(button);
    pin_->SetDescription(tr("Keeps the window above other windows"));
    minimize_->SetDescription(tr("Hides the window in the task bar"));
    maximize_->SetDescription(tr("Lets the window fill the screen"));
    normalize_->SetDescription(tr("Returns the window to its size"));
    fullScreen_->SetDescription(tr("Shows the lesson on the whole screen (Enter)"));
    exit_->SetDescription(tr("Closes the program"));
    normalize_->hide();
}

void WHead::SetWindowState(bool maximized, bool full) {
    // Maximised and full screen are separate flags: with both set Normalize alone of the three
    // remains, with just maximised Normalize and Full Screen show.
    normalize_->setVisible(maximized || full);
    maximize_->setVisible(!maximized);
    fullScreen_->setVisible(!full);
}

void WHead::SetPinned(bool pinned) {
    pin_->SetIconName(pinned ? QStringLiteral("pin_on") : QStringLiteral("pin"));
}
