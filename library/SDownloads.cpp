#include "library/SDownloads.h"

#include "core/BuildProfile.h"
#include "core/HelpSite.h"
#include "library/WDownload.h"
#include "ui/BButton.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

SDownloads::SDownloads(DownloadQueue* shown, QWidget* parent) : WPane(parent), queue(shown) {
    title->setText(tr("Download List"));
    resetButton = new BButton(QStringLiteral("refresh"), tr("Reset Errors"), 18, 30, 0, 0, titleRow);
    pauseButton = new BButton(QStringLiteral("pause"), tr("Pause/Download"), 18, 30, 0, 0, titleRow);
    helpButton = new BButton(QStringLiteral("help"), tr("Downloads Help"), 18, 30, 0, 0, titleRow);
    resetButton->hide();
    titleLayout->addWidget(resetButton);
    titleLayout->addWidget(pauseButton);
    titleLayout->addWidget(helpButton);

    // Both go in right under the header, the later one on top.
    emptyNotice = MakeNotice(tr("Downloads Empty."));
    offNotice = MakeNotice(tr("Downloads Off."));

    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(15, 15, 15, 15);
    list = new QVBoxLayout;
    list->setSpacing(15);
    outer->addLayout(list);
    outer->addStretch();
    scroll->setWidget(content);

    connect(queue, &DownloadQueue::RowAdded, this, &SDownloads::AddRow);
    connect(queue, &DownloadQueue::RowRemoved, this, &SDownloads::TakeRow);
    connect(queue, &DownloadQueue::RowWorking, this, [this](qint64 id) {
        if (WDownload* row = rows.value(id)) row->ShowWorking();
    });
    connect(queue, &DownloadQueue::RowPercent, this, [this](qint64 id, double fraction) {
        if (WDownload* row = rows.value(id)) row->SetPercent(fraction);
    });
    connect(queue, &DownloadQueue::RowState, this, [this](qint64 id, int state, int code) {
        if (WDownload* row = rows.value(id)) row->SetState(state, code);
    });
    connect(queue, &DownloadQueue::EmptyChanged, emptyNotice, &QWidget::setVisible);
    connect(queue, &DownloadQueue::ErrorsShown, resetButton, &QWidget::setVisible);
    connect(queue, &DownloadQueue::PauseShown, this, &SDownloads::ShowPause);
    connect(queue, &DownloadQueue::ScheduleOff, this, [this](bool off) {
        offNotice->setVisible(off);
        pauseButton->setVisible(!off);
    });
    // Until the settings give a window, scheduled downloading is off.
    offNotice->show();
    pauseButton->hide();

    connect(resetButton, &QPushButton::clicked, queue, &DownloadQueue::ResetErrors);
    connect(pauseButton, &QPushButton::clicked, queue, &DownloadQueue::TogglePause);
    connect(helpButton, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(QUrl(HelpSite::HelpUrl(QStringLiteral("downloads"))));
    });

    for (const QueuedDownload& row : queue->Rows()) AddRow(row);
    emptyNotice->setVisible(queue->Rows().isEmpty());
}

QLabel* SDownloads::MakeNotice(const QString& text) {
    auto* notice = new QLabel(this);
    notice->setTextFormat(Qt::RichText);
    notice->setText(text);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setContentsMargins(15, 15, 15, 15);
    notice->setStyleSheet(QStringLiteral("background: #402; border-top: 1px solid #102;"));
    mainLayout->insertWidget(1, notice);
    return notice;
}

QList<WDownload*> SDownloads::Rows() const {
    QList<WDownload*> ordered;
    for (int i = 0; i < list->count(); ++i)
        if (auto* row = qobject_cast<WDownload*>(list->itemAt(i)->widget())) ordered << row;
    return ordered;
}

void SDownloads::AddRow(const QueuedDownload& download) {
    auto* row = new WDownload(download, scroll->widget());
    list->addWidget(row);
    rows.insert(download.id, row);
    const qint64 id = download.id;
    connect(row->DeleteButton(), &QPushButton::clicked, this, [this, id] { queue->RemoveDownload(id); });
}

void SDownloads::TakeRow(qint64 id) {
    WDownload* row = rows.take(id);
    if (!row) return;
    row->hide();
    list->removeWidget(row);
    // The click that removes a row may come from its own button.
    row->deleteLater();
}

void SDownloads::ShowPause(bool paused, bool inWindow) {
    if (inWindow)
        pauseButton->SetIconName(paused ? QStringLiteral("play_on") : QStringLiteral("pause_on"));
    else
        pauseButton->SetIconName(paused ? QStringLiteral("play") : QStringLiteral("pause"));
}
