#include "player/MLoad.h"
#include "core/HelpSite.h"

#include "player/CentredBox.h"
#include "core/BuildProfile.h"
#include "ui/WLoad.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

MLoad::MLoad(QWidget* parent) : QFrame(parent) {
    QVBoxLayout* column = MakeCentredBox(this);
    QWidget* box = column->parentWidget();

    ring = new WLoad(box, 80, 9, 14, QColor(QLatin1String(kBuild.accentColor)));
    column->addWidget(ring, 0, Qt::AlignCenter);

    message = new QLabel(box);
    message->setStyleSheet(QStringLiteral("font-size: 14px"));
    message->setAlignment(Qt::AlignCenter);
    message->setTextFormat(Qt::PlainText);
    message->hide();
    column->addWidget(message);

    helpButton = new QPushButton(tr("Network Help"), box);
    helpButton->setCursor(Qt::PointingHandCursor);
    helpButton->hide();
    column->addWidget(helpButton);
    column->addStretch();

    connect(helpButton, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(HelpSite::Url(QStringLiteral("/player/"))));
    });
    hide();
}

void MLoad::SetProgress(double fraction, const QString& text) {
    if (fraction >= 1) {
        HideLoading();
        return;
    }
    hidden = false;
    ring->SetValue(fraction);
    message->setText(text);
    message->setVisible(!text.isEmpty());
    helpButton->setVisible(!text.isEmpty());
    show();
}

void MLoad::HideLoading() {
    if (hidden) return;
    hidden = true;
    ring->Stop();
    hide();
}
