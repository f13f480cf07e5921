/*
 * A loading panel with a progress ring, an optional message and a help button that opens a web
 * page. It starts hidden; SetProgress shows and updates it, and HideLoading, called directly or by
 * a fraction of 1 or more, stops the ring and hides it again.
 */
#include "ui/MLoad.h"

#include "app/core/BuildProfile.h"
#include "app/core/Startup.h"
#include "ui/WLoad.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

MLoad::MLoad(QWidget* parent) : QFrame(parent) {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // With a maximum size and no alignment the layout centres the box in the panel.
    auto* box = new QWidget(this);
    box->setMaximumSize(350, 210);
    // Ignored drops the contents' size hint, so the box takes the room it is offered, up to 350 by
    // 210.
    box->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    outer->addWidget(box);

    auto* column = new QVBoxLayout(box);
    column->setSpacing(15);
    column->setContentsMargins(8, 8, 8, 8);
    column->addStretch();

    ring = new WLoad(box, 80, 9, 14, QColor(QLatin1String(kBuild.accentColor)));
    column->addWidget(ring, 0, Qt::AlignCenter);

    message = new QLabel(box);
    message->setStyleSheet(QStringLiteral("font-size: 14px"));
    message->setAlignment(Qt::AlignCenter);
    // Plain text keeps any markup in a message from being interpreted.
    message->setTextFormat(Qt::PlainText);
    message->hide();
    column->addWidget(message);

    helpButton = new QPushButton(tr("Network Help"), box);
    helpButton->setCursor(Qt::PointingHandCursor);
    helpButton->hide();
    column->addWidget(helpButton);
    column->addStretch();

    connect(helpButton, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://") + Startup::HelpSiteBase() + QStringLiteral("/player/")));
    });
    hide();
}

void MLoad::SetProgress(double fraction, const QString& text) {
    // A finished load drops its text: SetProgress(1, "x") hides the panel without showing "x".
    if (fraction >= 1) {
        HideLoading();
        return;
    }
    hidden = false;
    ring->SetValue(fraction);
    message->setText(text);
    message->setVisible(!text.isEmpty());
    // The help button comes and goes with the message, so plain progress shows the ring alone.
    helpButton->setVisible(!text.isEmpty());
    show();
}

void MLoad::HideLoading() {
    // Repeated calls do nothing until SetProgress clears the flag, so the ring is stopped once per
    // showing.
    if (hidden) return;
    hidden = true;
    ring->Stop();
    hide();
}
