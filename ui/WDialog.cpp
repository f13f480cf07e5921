#include "ui/WDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

WDialog::WDialog(QWidget* parent) : QDialog(parent) {
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setMinimumSize(330, 100);

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    title = new QLabel(this);
    title->setObjectName(QStringLiteral("head"));
    title->hide();
    layout->addWidget(title);

    body = new QWidget(this);
    layout->addWidget(body);

    buttons = new QFrame(this);
    buttons->setObjectName(QStringLiteral("btns"));
    buttonLayout = new QHBoxLayout(buttons);
    buttonLayout->setContentsMargins(0, 0, 0, 0);
    buttonLayout->setSpacing(1);
    layout->addWidget(buttons);

    if (parent) {
        const QWidget* top = parent->window();
        QRect frame = geometry();
        frame.moveCenter(top->mapToGlobal(top->rect().center()));
        move(frame.topLeft());
    }
}

void WDialog::SetTitle(const QString& text) {
    title->setText(text);
    title->show();
}

void WDialog::ReplaceBody(QWidget* widget) {
    // The layout hands back the old body's item, and it is ours to free.
    delete layout->replaceWidget(body, widget);
    body->deleteLater();
    body->hide();
    body = widget;
}

WDialog* WDialog::SetBody(const QString& text, bool open) {
    auto* label = new QLabel(QStringLiteral("<div>") + text + QStringLiteral("</div>"), this);
    label->setTextFormat(Qt::RichText);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    label->setStyleSheet(QStringLiteral("font-size: 14px; margin: 0; padding: 20px; line-height: 2.5"));
    label->setWordWrap(true);
    label->setMinimumHeight(80);
    // The body is part of the drag handle: it must let presses through to the dialog.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    ReplaceBody(label);
    if (open) {
        QDialog::open();
        setFixedHeight(label->height() + 40);
    } else {
        // Not laid out yet: fit the dialog to the text at the minimum width so that it opens whole.
        const int width = qMax(minimumWidth(), sizeHint().width());
        setFixedHeight(qMax(label->heightForWidth(width), label->minimumHeight()) + 40);
    }
    return this;
}

void WDialog::SetContent(QWidget* content) {
    content->setParent(this);
    ReplaceBody(content);
}

WDialog* WDialog::AddButton(const QString& text, std::function<void()> action) {
    auto* button = new QPushButton(text, buttons);
    buttonLayout->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // The action may outlive the dialog (a reset quits, a page deletes itself): copy it first.
        const std::function<void()> run = action;
        deleteLater();
        close();
        if (run) run();
    });
    return this;
}

void WDialog::mousePressEvent(QMouseEvent* event) {
    dragging = event->button() == Qt::LeftButton;
    if (dragging) dragOrigin = event->globalPos();
    QDialog::mousePressEvent(event);
}

void WDialog::mouseReleaseEvent(QMouseEvent* event) {
    dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void WDialog::mouseMoveEvent(QMouseEvent* event) {
    if (dragging) {
        move(pos() + event->globalPos() - dragOrigin);
        dragOrigin = event->globalPos();
    }
    QDialog::mouseMoveEvent(event);
}
