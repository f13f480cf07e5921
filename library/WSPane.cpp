/*
 * Adds a search row to the pane's header and puts off the search while the user types. An edit
 * hides the content, resets the spinner and restarts one timer; when that runs out, RunSearch
 * hands the text to the page's Search and brings the content back. The title row and the search
 * row take turns in the header, and EndTyping is the common way out of the waiting state.
 */
#include "library/WSPane.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/BButton.h"
#include "ui/WLoad.h"

namespace {
constexpr int kSearchDelayMs = 1500;
}

WSPane::WSPane(QWidget* parent) : WPane(parent) {
    searchRow_ = new QWidget(header_);
    searchRow_->setObjectName(QStringLiteral("search"));
    auto* searchLayout = new QHBoxLayout(searchRow_);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    field_ = new QLineEdit(searchRow_);
    field_->setPlaceholderText(tr("Search"));
    // The field takes a direction key as the order to lay out its text right to left.
    QKeyEvent direction(QEvent::KeyPress, Qt::Key_Direction_R, Qt::NoModifier);
    QApplication::sendEvent(field_, &direction);
    searchLayout->addWidget(field_);
    closeButton_ = new BButton(QStringLiteral("close"), tr("Close Search"), 18, 30, 0, 0, searchRow_);
    searchLayout->addWidget(closeButton_);
    headerLayout_->addWidget(searchRow_);
    searchRow_->hide();

    searchButton_ = new BButton(QStringLiteral("search"), tr("Search"), 18, 30, 0, 0, titleRow_);
    // Placed after the title row's stretch, so the button sits at the far end.
    titleLayout_->addWidget(searchButton_);

    spinner_ = new WLoad(this, 50, 8, 22, QColor(QStringLiteral("#61D")));
    // With the size limit lifted, the stretch of 1 lets the spinner fill the room the hidden
    // scroll area leaves.
    spinner_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mainLayout_->addWidget(spinner_, 1);

    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    delay_->setInterval(kSearchDelayMs);

    connect(searchButton_, &QPushButton::clicked, this, &WSPane::OpenSearch);
    connect(closeButton_, &QPushButton::clicked, this, &WSPane::CloseSearch);
    // Only the user's edits count; setting the text from code does not start a search.
    connect(field_, &QLineEdit::textEdited, this, &WSPane::Edited);
    connect(delay_, &QTimer::timeout, this, &WSPane::RunSearch);
}

void WSPane::OpenSearch() {
    field_->setFocus(Qt::OtherFocusReason);
    searchRow_->show();
    titleRow_->hide();
}

void WSPane::Edited() {
    scroll_->hide();
    spinner_->SetValue(0);
    // start() on a running timer begins the countdown again: keys at 0 and 1.0 s give one search
    // at 2.5 s.
    delay_->start();
}

void WSPane::RunSearch() {
    // The search runs before EndTyping shows the content, so the rows change out of sight.
    Search(field_->text().toLower());
    EndTyping();
}

void WSPane::EndTyping() {
    delay_->stop();
    spinner_->Stop();
    scroll_->show();
}

void WSPane::CloseSearch() {
    // A countdown still running would search again for text that is no longer there.
    EndTyping();
    Search(QString());
    // clear() does not emit textEdited, so no new countdown begins.
    field_->clear();
    titleRow_->show();
    searchRow_->hide();
}

void WSPane::ResetSearch() {
    // No Search runs here, so rows hidden by the last one stay hidden until the caller rebuilds
    // them.
    EndTyping();
    field_->clear();
    titleRow_->show();
    searchRow_->hide();
}
