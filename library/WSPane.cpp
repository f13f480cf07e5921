#include "library/WSPane.h"

#include "ui/BButton.h"
#include "ui/WLoad.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kSearchDelayMs = 1500;
}

WSPane::WSPane(QWidget* parent) : WPane(parent) {
    searchRow = new QWidget(header);
    searchRow->setObjectName(QStringLiteral("search"));
    auto* searchLayout = new QHBoxLayout(searchRow);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    field = new QLineEdit(searchRow);
    field->setPlaceholderText(tr("Search"));
    // The field takes a direction key as the order to lay out its text right to left.
    QKeyEvent direction(QEvent::KeyPress, Qt::Key_Direction_R, Qt::NoModifier);
    QApplication::sendEvent(field, &direction);
    searchLayout->addWidget(field);
    closeButton = new BButton(QStringLiteral("close"), tr("Close Search"), 18, 30, 0, 0, searchRow);
    searchLayout->addWidget(closeButton);
    headerLayout->addWidget(searchRow);
    searchRow->hide();

    searchButton = new BButton(QStringLiteral("search"), tr("Search"), 18, 30, 0, 0, titleRow);
    titleLayout->addWidget(searchButton);

    spinner = new WLoad(this, 50, 8, 22, QColor(QStringLiteral("#61D")));
    spinner->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    mainLayout->addWidget(spinner, 1);

    delay = new QTimer(this);
    delay->setSingleShot(true);
    delay->setInterval(kSearchDelayMs);

    connect(searchButton, &QPushButton::clicked, this, &WSPane::OpenSearch);
    connect(closeButton, &QPushButton::clicked, this, &WSPane::CloseSearch);
    // Only the user's edits count; setting the text from code does not start a search.
    connect(field, &QLineEdit::textEdited, this, &WSPane::Edited);
    connect(delay, &QTimer::timeout, this, &WSPane::RunSearch);
}

void WSPane::OpenSearch() {
    field->setFocus(Qt::OtherFocusReason);
    searchRow->show();
    titleRow->hide();
}

void WSPane::Edited() {
    scroll->hide();
    spinner->SetValue(0);
    delay->start();
}

void WSPane::RunSearch() {
    Search(field->text().toLower());
    EndTyping();
}

void WSPane::EndTyping() {
    delay->stop();
    spinner->Stop();
    scroll->show();
}

void WSPane::CloseSearch() {
    // A countdown still running would search again for text that is no longer there.
    EndTyping();
    Search(QString());
    field->clear();
    titleRow->show();
    searchRow->hide();
}

void WSPane::ResetSearch() {
    EndTyping();
    field->clear();
    titleRow->show();
    searchRow->hide();
}
