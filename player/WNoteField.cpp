/*
 * Provides an inline editor that floats over its parent and reports each finished edit with one
 * signal. Open loads the moment and text, key presses caught by the event filter lead to Finish,
 * and Finish closes the field before emitting Kept or Dropped. Close on its own discards the text
 * without a signal. The filter also watches the parent, so an open field follows its resizing.
 */
#include "player/WNoteField.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "core/Settings.h"
#include "model/Note.h"

WNoteField::WNoteField(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("noteField"));
    setStyleSheet(
        QStringLiteral("#noteField {background: rgba(20, 20, 20, 0.92); border-radius: 6px}"
                       "QLineEdit {padding: 6px; font-size: 15px}"));
    setLayoutDirection(Settings::Shared().leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(8);
    time_ = new QLabel(this);
    time_->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(time_);
    field_ = new QLineEdit(this);
    field_->setPlaceholderText(tr("Write a note; Enter keeps it, Escape drops it"));
    field_->setAccessibleName(tr("Note"));
    // The limit also applies to text passed to Open, which is cut to 4000 characters.
    field_->setMaxLength(4000);
    layout->addWidget(field_, 1);
    notSaved_ = new QLabel(tr("Not saved. Enter tries again."), this);
    notSaved_->setObjectName(QStringLiteral("notSaved"));
    notSaved_->setStyleSheet(QStringLiteral("color: #F2994A"));
    notSaved_->hide();
    layout->addWidget(notSaved_);
    field_->installEventFilter(this);
    if (parent) parent->installEventFilter(this);
    // Hidden explicitly, since a child that is not would appear together with its parent.
    hide();
}

void WNoteField::Open(qint64 at, const QString& text, bool notSaved) {
    at_ = at;
    time_->setText(Note::Time(at));
    time_->setVisible(at >= 0);
    field_->setText(text);
    notSaved_->setVisible(notSaved);
    // Placed after the labels are set, because their visibility affects the size hint that gives
    // the height.
    Place(bottom_);
    show();
    raise();
    field_->setFocus();
}

void WNoteField::Close() {
    hide();
    field_->clear();
    notSaved_->hide();
}

void WNoteField::Place(int bottom) {
    bottom_ = bottom;
    if (!parentWidget()) return;
    // A parent 500 wide gives a width of 460 at x 20; one 1000 wide gives the maximum of 640 at x
    // 180.
    const int w = std::min(parentWidget()->width() - 40, 640);
    const int h = sizeHint().height();
    setGeometry((parentWidget()->width() - w) / 2, parentWidget()->height() - bottom - h, w, h);
}

void WNoteField::Finish(bool keep) {
    if (isHidden()) return;
    // Copied before Close clears it. Closing comes before the signal, so a receiver can call Open
    // again at once with the text without having the field closed under it.
    const QString text = field_->text();
    Close();
    // Enter on blank text counts as dropping; other text is passed on with its outer spaces
    // intact.
    if (keep && !text.trimmed().isEmpty()) emit Kept(at_, text);
    else emit Dropped();
}

bool WNoteField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Taken here: a line edit passes Enter on, and the window would go full screen.
            Finish(key != Qt::Key_Escape);
            return true;
        }
    }
    // The window's keys (Space, arrows, N) must not act while the learner types.
    if (watched == field_ && event->type() == QEvent::ShortcutOverride) {
        // Accepting makes Qt deliver the key as an ordinary press instead of a shortcut; returning
        // false still lets the line edit handle the event.
        event->accept();
        return false;
    }
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden()) Place(bottom_);
    return QFrame::eventFilter(watched, event);
}
