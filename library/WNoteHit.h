#pragma once
#include <QLabel>

#include "model/Note.h"

// A search hit of the course page that comes from a note: it says "note", its time and its text,
// and activating it (a click, or Enter while focused) opens the item at the note's moment.
// GUI thread only.
class WNoteHit : public QLabel {
    Q_OBJECT
public:
    WNoteHit(const Note& note, const QString& itemName, QWidget* parent);
    const Note& Value() const { return note_; }

signals:
    void Activated(const Note& note);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Note note_;
};
