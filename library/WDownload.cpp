#include "library/WDownload.h"

#include "ui/BButton.h"
#include "ui/WLoad.h"

#include <QColor>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <cmath>

WDownload::WDownload(const QueuedDownload& download, QWidget* parent) : QWidget(parent), id(download.id) {
    rowLayout = new QHBoxLayout(this);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    deleteButton = new BButton(QStringLiteral("close"), tr("Download Delete"), 10, 14, 0, 0, this);
    rowLayout->addWidget(deleteButton);
    nameLabel = new QLabel(this);
    nameLabel->setText(nameLabel->fontMetrics().elidedText(download.name, Qt::ElideRight, 200));
    nameLabel->setToolTip(download.name);
    rowLayout->addWidget(nameLabel);
    rowLayout->addStretch();
    percentLabel = new QLabel(this);
    rowLayout->addWidget(percentLabel);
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

void WDownload::MakeErrorMark() {
    if (errorMark) return;
    errorMark = new QLabel(this);
    errorMark->setPixmap(QIcon(QStringLiteral(":/img/error.svg")).pixmap(16, 16));
    errorMark->setContentsMargins(0, 0, 0, 2);
    errorMark->hide();
    rowLayout->addWidget(errorMark);
}

void WDownload::MakeSpinner() {
    if (spinner) return;
    spinner = new WLoad(this, 14, 3, 0, QColor(QStringLiteral("#FFF")));
    rowLayout->addWidget(spinner);
}

void WDownload::ShowWorking() {
    if (errorMark) errorMark->hide();
    MakeSpinner();
    spinner->SetValue(0);
}

void WDownload::SetState(int newState, int code) {
    if (spinner) spinner->SetValue(1);
    if (errorMark) errorMark->hide();
    state = newState;
    if (state <= 0) return;
    MakeErrorMark();
    errorMark->setToolTip(StateText(state, code));
    errorMark->show();
}

void WDownload::SetPercent(double fraction) {
    percentLabel->setText(QString::number(int(std::trunc(fraction * 100))) + QLatin1Char('%'));
}
