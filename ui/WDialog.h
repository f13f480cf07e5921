#pragma once
#include <QDialog>
#include <QPoint>
#include <functional>

class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The program's one message, confirmation and choice dialog: frameless and dark, an optional title,
// a body and a row of equal buttons. Every button closes the dialog and then runs its action.
// GUI thread only.
class WDialog : public QDialog {
    Q_OBJECT
public:
    explicit WDialog(QWidget* parent = nullptr);

    // The caption of the button that only closes a dialog, translated here for every folder that
    // shows one, so that the words stand in the dialog's own translations.
    static QString CloseText();

    void SetTitle(const QString& text);
    WDialog* SetBody(const QString& text, bool open);
    void SetContent(QWidget* content);
    WDialog* AddButton(const QString& text, std::function<void()> action = {});

    QLabel* Title() const { return title_; }
    QWidget* Body() const { return body_; }
    QFrame* ButtonRow() const { return buttons_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void ReplaceBody(QWidget* widget);

    bool dragging_ = false;
    QPoint dragOrigin_;
    QVBoxLayout* layout_;
    QLabel* title_;
    QWidget* body_;
    QFrame* buttons_;
    QHBoxLayout* buttonLayout_;
};
