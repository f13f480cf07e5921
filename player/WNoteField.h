#pragma once
#include <QFrame>

class QLabel;
class QLineEdit;

// The small field a note is written in, over the player area above the foot bar. It opens at a
// moment (or at none, for a text page or an exam); Enter keeps the text, Escape drops it. Its owner
// opens it again with the text when the text could not be kept, and the field says so. The field
// takes right-to-left text as typed: each line's direction follows its first strong letter.
// GUI thread only.
class WNoteField : public QFrame {
    Q_OBJECT
public:
    explicit WNoteField(QWidget* parent);

    // Shows the field for a note at `at` milliseconds (Note::kNoMoment: none) holding `text`, and
    // takes the focus; `notSaved` says beside it that the text could not be stored.
    void Open(qint64 at, const QString& text = QString(), bool notSaved = false);
    void Close();
    // Open even while its window is hidden (a window that closes hides it first).
    bool IsOpen() const { return !isHidden(); }
    qint64 At() const { return at_; }
    QLineEdit* Field() const { return field_; }
    QLabel* TimeLabel() const { return time_; }
    // Keeps the field at the foot of its parent, `bottom` pixels above the parent's lower edge.
    void Place(int bottom);

signals:
    void Kept(qint64 at, const QString& text);
    void Dropped();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Finish(bool keep);

    qint64 at_ = -1;
    int bottom_ = 0;
    QLabel* time_;
    QLineEdit* field_;
    QLabel* notSaved_;
};
