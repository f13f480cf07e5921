/*
 * Builds a note's row with both a label and a line edit for the text, and swaps them by hiding one
 * and showing the other. The labels and the field send no signals for a click or Escape, so the
 * row watches them through eventFilter. note_ is a copy that stays unchanged here: a kept edit
 * goes out as a signal with the note's id, and the label still holds the old text afterwards.
 */
#include "library/WNote.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/Settings.h"
#include "library/RowText.h"

namespace {
QPushButton* SmallButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click on it does not take the focus.
    button->setFocusPolicy(Qt::TabFocus);
    button->setStyleSheet(QStringLiteral("QPushButton {padding: 0 6px; color: #AAA} QPushButton:hover {color: #FFF}"));
    return button;
}
}  // namespace

WNote::WNote(const Note& note, QWidget* parent) : QWidget(parent), note_(note) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 6, 15, 6);
    layout->setSpacing(2);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    // A note without a moment leaves time_ null, so code that uses it must check first.
    if (note.HasMoment()) {
        time_ = new QLabel(Note::Time(note.at), this);
        time_->setObjectName(QStringLiteral("time"));
        time_->setCursor(Qt::PointingHandCursor);
        time_->setToolTip(tr("Go to This Moment"));
        time_->installEventFilter(this);
        top->addWidget(time_);
    }
    top->addStretch();
    editButton_ = SmallButton(tr("Edit"), this);
    deleteButton_ = SmallButton(tr("Delete"), this);
    top->addWidget(editButton_);
    top->addWidget(deleteButton_);
    layout->addLayout(top);

    // Plain text: a note is the learner's own words, never markup. The direction mark makes a line
    // that starts with a Latin word still read from the side the program's language reads from.
    body_ = new QLabel(RowText::DirectionMark(Settings::Shared().leftToRight) + note.body, this);
    body_->setObjectName(QStringLiteral("desc"));
    body_->setTextFormat(Qt::PlainText);
    body_->setWordWrap(true);
    body_->setCursor(note.HasMoment() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    body_->installEventFilter(this);
    layout->addWidget(body_);
    edit_ = new QLineEdit(note.body, this);
    edit_->hide();
    edit_->installEventFilter(this);
    layout->addWidget(edit_);

    connect(editButton_, &QPushButton::clicked, this, &WNote::StartEditing);
    connect(deleteButton_, &QPushButton::clicked, this, [this] { emit DeleteRequested(note_.id); });
    connect(edit_, &QLineEdit::returnPressed, this, [this] { EndEditing(true); });
}

void WNote::StartEditing() {
    // Starting from the stored text drops whatever a cancelled edit left in the field.
    edit_->setText(note_.body);
    body_->hide();
    edit_->show();
    edit_->setFocus();
    edit_->selectAll();
}

void WNote::EndEditing(bool keep) {
    edit_->hide();
    body_->show();
    // Unchanged text sends nothing. A field the user has emptied counts as a change and goes out
    // as an empty body.
    if (keep && edit_->text() != note_.body) emit EditRequested(note_.id, edit_->text());
}

bool WNote::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        EndEditing(false);
        // Consumed, so that Escape does not travel on to a parent widget that might act on it too.
        return true;
    }
    // The body is watched even without a moment, so HasMoment is tested here as well; such a click
    // falls through to the default handling.
    if ((watched == time_ || watched == body_) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && note_.HasMoment()) {
        emit SeekRequested(note_);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
