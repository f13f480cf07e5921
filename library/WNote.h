#pragma once
#include <QWidget>

#include "model/Note.h"

class QLabel;
class QLineEdit;
class QPushButton;

// One note on the notes page: its time (a link that seeks there; none for a note without a moment),
// its text, and "Edit" and "Delete". Editing turns the text into a field: Enter keeps, Escape goes
// back. The row only asks; the page passes the requests on. GUI thread only.
class WNote : public QWidget {
    Q_OBJECT
public:
    WNote(const Note& note, QWidget* parent);

    const Note& Value() const { return note_; }
    QLabel* TimeLabel() const { return time_; }
    QLabel* BodyLabel() const { return body_; }
    QLineEdit* EditField() const { return edit_; }
    QPushButton* EditButton() const { return editButton_; }
    QPushButton* DeleteButton() const { return deleteButton_; }

    void StartEditing();

signals:
    void SeekRequested(const Note& note);
    void EditRequested(qint64 id, const QString& body);
    void DeleteRequested(qint64 id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EndEditing(bool keep);

    Note note_;
    QLabel* time_ = nullptr;
    QLabel* body_;
    QLineEdit* edit_;
    QPushButton* editButton_;
    QPushButton* deleteButton_;
};
