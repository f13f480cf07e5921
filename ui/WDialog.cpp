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

    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);

    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("head"));
    title_->hide();
    layout_->addWidget(title_);

    body_ = new QWidget(this);
    layout_->addWidget(body_);

    buttons_ = new QFrame(this);
    buttons_->setObjectName(QStringLiteral("btns"));
    buttonLayout_ = new QHBoxLayout(buttons_);
    buttonLayout_->setContentsMargins(0, 0, 0, 0);
    buttonLayout_->setSpacing(1);
    layout_->addWidget(buttons_);

    if (parent) {
        const QWidget* top = parent->window();
        QRect frame = geometry();
        frame.moveCenter(top->mapToGlobal(top->rect().center()));
        move(frame.topLeft());
    }
}

QString WDialog::CloseText() {
    return tr("Close");
}

void WDialog::SetTitle(const QString& text) {
    title_->setText(text);
    title_->show();
}

void WDialog::ReplaceBody(QWidget* widget) {
    // The layout hands back the old body's item, and it is ours to free.
    delete layout_->replaceWidget(body_, widget);
    body_->deleteLater();
    body_->hide();
    body_ = widget;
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
    auto* button = new QPushButton(text, buttons_);
    buttonLayout_->addWidget(button);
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
    dragging_ = event->button() == Qt::LeftButton;
    if (dragging_) dragOrigin_ = event->globalPos();
    QDialog::mousePressEvent(event);
}

void WDialog::mouseReleaseEvent(QMouseEvent* event) {
    dragging_ = false;
    QDialog::mouseReleaseEvent(event);
}

void WDialog::mouseMoveEvent(QMouseEvent* event) {
    if (dragging_) {
        move(pos() + event->globalPos() - dragOrigin_);
        dragOrigin_ = event->globalPos();
    }
    QDialog::mouseMoveEvent(event);
}
