/*
 * Puts a note into one plain-text label of two parts, a heading line and the note's body, and
 * turns a left-button release or a press of Return or Enter into Activated with the stored copy of
 * the note.
 */
#include "library/WNoteHit.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "core/Settings.h"
#include "library/RowText.h"
#include "ui/Theme.h"

WNoteHit::WNoteHit(const Note& note, const QString& itemName, QWidget* parent) : QLabel(parent), note_(note) {
    const QString mark = RowText::DirectionMark(Settings::Shared().leftToRight);
    const QString time = note.HasMoment() ? QStringLiteral(" · ") + Note::Time(note.at) : QString();
    setTextFormat(Qt::PlainText);
    // The mark is repeated after the line break because text direction is settled afresh for each
    // paragraph.
    setText(mark + tr("note") + time + QStringLiteral(" · ") + Theme::Elide(itemName) + QLatin1Char('\n') + mark +
            note.body);
    setObjectName(QStringLiteral("desc"));
    setWordWrap(true);
    setContentsMargins(15, 6, 15, 6);
    setCursor(Qt::PointingHandCursor);
    // A QLabel takes no focus by default, and without focus keyPressEvent would get no keys.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(tr("note") + time + QStringLiteral(": ") + note.body);
}

void WNoteHit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) emit Activated(note_);
    QLabel::mouseReleaseEvent(event);
}

void WNoteHit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) emit Activated(note_);
    else QLabel::keyPressEvent(event);
}
