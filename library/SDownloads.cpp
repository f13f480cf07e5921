/*
 * Keeps one row widget per queued download in step with the queue. Buttons only ask the queue to
 * act, and the page changes when the queue's signals come back, so the queue alone decides what is
 * shown. Two structures hold the rows and must change together: the layout list_ keeps the order,
 * and rows_ finds a row by id. AddRow and TakeRow are where both are updated.
 */
#include "library/SDownloads.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include "core/BuildProfile.h"
#include "core/HelpSite.h"
#include "library/WDownload.h"
#include "ui/BButton.h"

SDownloads::SDownloads(DownloadQueue* shown, QWidget* parent) : WPane(parent), queue_(shown) {
    title_->setText(tr("Download List"));
    resetButton_ = new BButton(QStringLiteral("refresh"), tr("Reset Errors"), 18, 30, 0, 0, titleRow_);
    pauseButton_ = new BButton(QStringLiteral("pause"), tr("Pause/Download"), 18, 30, 0, 0, titleRow_);
    helpButton_ = new BButton(QStringLiteral("help"), tr("Downloads Help"), 18, 30, 0, 0, titleRow_);
    resetButton_->hide();
    titleLayout_->addWidget(resetButton_);
    titleLayout_->addWidget(pauseButton_);
    titleLayout_->addWidget(helpButton_);

    // Both go in right under the header, the later one on top.
    emptyNotice_ = MakeNotice(tr("Downloads Empty."));
    offNotice_ = MakeNotice(tr("Downloads Off."));

    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(15, 15, 15, 15);
    // Rows go into this inner layout and the stretch stays in the outer one, so an appended row
    // lands above the stretch and a short list stays at the top.
    list_ = new QVBoxLayout;
    list_->setSpacing(15);
    outer->addLayout(list_);
    outer->addStretch();
    scroll_->setWidget(content);

    connect(queue_, &DownloadQueue::RowAdded, this, &SDownloads::AddRow);
    connect(queue_, &DownloadQueue::RowRemoved, this, &SDownloads::TakeRow);
    // For an id without a row, value() gives null and the signal is dropped; the two handlers
    // below rely on the same.
    connect(queue_, &DownloadQueue::RowWorking, this, [this](qint64 id) {
        if (WDownload* row = rows_.value(id)) row->ShowWorking();
    });
    connect(queue_, &DownloadQueue::RowPercent, this, [this](qint64 id, double fraction) {
        if (WDownload* row = rows_.value(id)) row->SetPercent(fraction);
    });
    connect(queue_, &DownloadQueue::RowState, this, [this](qint64 id, int state, int code) {
        if (WDownload* row = rows_.value(id)) row->SetState(state, code);
    });
    connect(queue_, &DownloadQueue::EmptyChanged, emptyNotice_, &QWidget::setVisible);
    connect(queue_, &DownloadQueue::ErrorsShown, resetButton_, &QWidget::setVisible);
    connect(queue_, &DownloadQueue::PauseShown, this, &SDownloads::ShowPause);
    // The notice and the pause button swap places: with scheduling off there is nothing to pause,
    // so just one of them is shown.
    connect(queue_, &DownloadQueue::ScheduleOff, this, [this](bool off) {
        offNotice_->setVisible(off);
        pauseButton_->setVisible(!off);
    });
    // Until the settings give a window, scheduled downloading is off.
    offNotice_->show();
    pauseButton_->hide();

    connect(resetButton_, &QPushButton::clicked, queue_, &DownloadQueue::ResetErrors);
    connect(pauseButton_, &QPushButton::clicked, queue_, &DownloadQueue::TogglePause);
    connect(helpButton_, &QPushButton::clicked, this,
            [] { QDesktopServices::openUrl(QUrl(HelpSite::HelpUrl(QStringLiteral("downloads")))); });

    // Rows the queue loaded before this page existed were announced to nobody here, so they are
    // added by hand, and the empty notice gets its first state the same way.
    for (const QueuedDownload& row : queue_->Rows()) AddRow(row);
    emptyNotice_->setVisible(queue_->Rows().isEmpty());
}

// The text is read as markup, so pass fixed wording, not a file's name.
QLabel* SDownloads::MakeNotice(const QString& text) {
    auto* notice = new QLabel(this);
    notice->setTextFormat(Qt::RichText);
    notice->setText(text);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setContentsMargins(15, 15, 15, 15);
    notice->setStyleSheet(QStringLiteral("background: #402; border-top: 1px solid #102;"));
    mainLayout_->insertWidget(1, notice);
    return notice;
}

// Walks the layout because the hash has no order.
QList<WDownload*> SDownloads::Rows() const {
    QList<WDownload*> ordered;
    for (int i = 0; i < list_->count(); ++i)
        if (auto* row = qobject_cast<WDownload*>(list_->itemAt(i)->widget())) ordered << row;
    return ordered;
}

// The content widget must already be in the scroll area, as it becomes the row's parent. An id may
// come in only once: a second insert would replace the entry in rows_ and leave the first widget
// in the layout.
void SDownloads::AddRow(const QueuedDownload& download) {
    auto* row = new WDownload(download, scroll_->widget());
    list_->addWidget(row);
    rows_.insert(download.id, row);
    const qint64 id = download.id;
    // The id is captured by value since the lambda outlives the reference. The row itself goes
    // later, through TakeRow.
    connect(row->DeleteButton(), &QPushButton::clicked, this, [this, id] { queue_->RemoveDownload(id); });
}

// Taking the row out of rows_ first means later signals for this id no longer reach it. It is
// hidden at once because removeWidget leaves it visible and the deletion waits for the event loop.
void SDownloads::TakeRow(qint64 id) {
    WDownload* row = rows_.take(id);
    if (!row) return;
    row->hide();
    list_->removeWidget(row);
    // The click that removes a row may come from its own button.
    row->deleteLater();
}

// The icon shows what a click would do, not the present state: paused outside the window gives
// "play", running inside it gives "pause_on".
void SDownloads::ShowPause(bool paused, bool inWindow) {
    if (inWindow) pauseButton_->SetIconName(paused ? QStringLiteral("play_on") : QStringLiteral("pause_on"));
    else pauseButton_->SetIconName(paused ? QStringLiteral("play") : QStringLiteral("pause"));
}
