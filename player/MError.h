#pragma once
#include <QFrame>
#include <QString>
#include <cstdint>

class QLabel;
class QPushButton;

// The panel over the player area that turns an error value into a message, an icon, a help link and
// action buttons. The player area owns it and hides its other panels before calling ShowError; the
// main window connects the action signals. GUI thread only.
class MError : public QFrame {
    Q_OBJECT
public:
    explicit MError(QWidget* parent = nullptr);

    // The one entry point: kind 0 only hides the panel.
    void ShowError(int32_t kind, int32_t code, const QString& message);

    // Shows the text with a button set (ErrorView::Button bits) and no help button.
    void SetMessage(const QString& text, int buttons);
    // As SetMessage with the foot row forced on, plus a help button with that caption and anchor.
    void SetMessageWithHelp(const QString& text, const QString& anchor, int buttons, const QString& caption);
    void ShowUpdateOffer(const QString& text);

    const QString& HelpAnchor() const { return helpAnchor_; }
    const QString& IconSource() const { return iconSource_; }
    QLabel* Icon() const { return icon_; }
    QLabel* Message() const { return message_; }
    QFrame* Foot() const { return foot_; }
    QPushButton* HelpButton() const { return helpButton_; }
    QPushButton* RetryButton() const { return retryButton_; }
    QPushButton* RedownloadButton() const { return redownloadButton_; }
    QPushButton* ExamButton() const { return examButton_; }

signals:
    void RetryClicked();
    void RedownloadClicked();
    void ExamClicked();

private:
    void SetIcon(const QString& source);
    void OpenHelp();

    QString helpAnchor_;
    QString iconSource_;
    QLabel* icon_;
    QLabel* message_;
    QFrame* foot_;
    QPushButton* redownloadButton_;
    QPushButton* retryButton_;
    QPushButton* examButton_;
    QPushButton* helpButton_;
};
