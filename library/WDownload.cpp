/*
 * Shows the progress of one queued download, driven entirely by calls from outside. ShowWorking
 * starts the spinner, SetPercent updates the figure, and SetState ends the spinning and shows an
 * error if there is one. The spinner and the error mark are created on demand, so each use of them
 * elsewhere checks for null first.
 */
#include "library/WDownload.h"

#include <QColor>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QTextDocument>
#include <cmath>

#include "ui/BButton.h"
#include "ui/WLoad.h"

WDownload::WDownload(const QueuedDownload& download, QWidget* parent) : QWidget(parent), id_(download.id) {
    rowLayout_ = new QHBoxLayout(this);
    rowLayout_->setContentsMargins(0, 0, 0, 0);
    deleteButton_ = new BButton(QStringLiteral("close"), tr("Download Delete"), 10, 14, 0, 0, this);
    rowLayout_->addWidget(deleteButton_);
    nameLabel_ = new QLabel(this);
    // The name is the server's text: shown as it is, never read as markup.
    nameLabel_->setTextFormat(Qt::PlainText);
    // Cut to 200 pixels in the label's font; the tooltip carries the full name.
    nameLabel_->setText(nameLabel_->fontMetrics().elidedText(download.name, Qt::ElideRight, 200));
    // A tooltip takes anything that looks like markup as markup.
    nameLabel_->setToolTip(Qt::mightBeRichText(download.name)
                               ? Qt::convertFromPlainText(download.name, Qt::WhiteSpaceNormal)
                               : download.name);
    rowLayout_->addWidget(nameLabel_);
    rowLayout_->addStretch();
    percentLabel_ = new QLabel(this);
    rowLayout_->addWidget(percentLabel_);
}

QString WDownload::StateText(int state, int code) {
    switch (state) {
    case 1:
        return tr("File Space.");
    case 2:
        return tr("File Open %1.").arg(code);
    case 3:
        return tr("File Write %1.").arg(code);
    default:
        return QString();
    }
}

// Does nothing once the mark exists, so SetState can call it for every error. The new mark starts
// hidden and goes to the end of the row.
void WDownload::MakeErrorMark() {
    if (errorMark_) return;
    errorMark_ = new QLabel(this);
    errorMark_->setPixmap(QIcon(QStringLiteral(":/img/error.svg")).pixmap(16, 16));
    errorMark_->setContentsMargins(0, 0, 0, 2);
    errorMark_->hide();
    rowLayout_->addWidget(errorMark_);
}

void WDownload::MakeSpinner() {
    if (spinner_) return;
    spinner_ = new WLoad(this, 14, 3, 0, QColor(QStringLiteral("#FFF")));
    rowLayout_->addWidget(spinner_);
}

void WDownload::ShowWorking() {
    if (errorMark_) errorMark_->hide();
    MakeSpinner();
    spinner_->SetValue(0);
}

// Both marks are reset before the state is looked at, so a state of 0 or below leaves the row
// without an error. A state above 3 still shows the mark, but with an empty tooltip.
void WDownload::SetState(int newState, int code) {
    if (spinner_) spinner_->SetValue(1);
    if (errorMark_) errorMark_->hide();
    state_ = newState;
    if (state_ <= 0) return;
    MakeErrorMark();
    errorMark_->setToolTip(StateText(state_, code));
    errorMark_->show();
}

void WDownload::SetPercent(double fraction) {
    // Cutting keeps 100% for a finished download: 0.999 gives 99.9 and shows as 99%.
    percentLabel_->setText(QString::number(int(std::trunc(fraction * 100))) + QLatin1Char('%'));
}
