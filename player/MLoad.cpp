/*
 * Builds a hidden column of ring, message and help button, then shows or hides it according to the
 * progress reported. The message and the button appear together, only when there is text. A flag
 * of its own tracks the state, so repeated hide calls return at once.
 */
#include "player/MLoad.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/BuildProfile.h"
#include "core/HelpSite.h"
#include "player/CentredBox.h"
#include "ui/WLoad.h"

MLoad::MLoad(QWidget* parent) : QFrame(parent) {
    QVBoxLayout* column = MakeCentredBox(this);
    QWidget* box = column->parentWidget();

    ring_ = new WLoad(box, 80, 9, 14, QColor(QLatin1String(kBuild.accentColor)));
    column->addWidget(ring_, 0, Qt::AlignCenter);

    message_ = new QLabel(box);
    message_->setStyleSheet(QStringLiteral("font-size: 14px"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setTextFormat(Qt::PlainText);
    message_->hide();
    column->addWidget(message_);

    helpButton_ = new QPushButton(tr("Network Help"), box);
    helpButton_->setCursor(Qt::PointingHandCursor);
    helpButton_->hide();
    column->addWidget(helpButton_);
    column->addStretch();

    connect(helpButton_, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(HelpSite::Url(QStringLiteral("/player/")))); });
    // Matches the initial hidden_ = true; the first SetProgress below 1 shows the panel.
    hide();
}

// A fraction of 0.4 with empty text shows the ring alone.
void MLoad::SetProgress(double fraction, const QString& text) {
    if (fraction >= 1) {
        HideLoading();
        return;
    }
    hidden_ = false;
    ring_->SetValue(fraction);
    message_->setText(text);
    message_->setVisible(!text.isEmpty());
    helpButton_->setVisible(!text.isEmpty());
    show();
}

void MLoad::HideLoading() {
    // Without this flag each call would stop the ring and hide the panel again.
    if (hidden_) return;
    hidden_ = true;
    ring_->Stop();
    hide();
}
