#pragma once
#include <QFrame>
#include <QString>

class QLabel;
class QPushButton;
class WLoad;

// The loading panel over the player area while a media item opens or waits for data: a large ring
// with the progress, the streaming download's current message and a "Network Help" button.
// The player area owns it and feeds it the decoder's loading reports. GUI thread only.
class MLoad : public QFrame {
    Q_OBJECT
public:
    explicit MLoad(QWidget* parent = nullptr);

    // A fraction of 1 or more hides the panel; anything below shows it with that progress.
    void SetProgress(double fraction, const QString& message);
    // Cheap when already hidden: the player area calls it on every first picture and panel change.
    void HideLoading();

    WLoad* Ring() const { return ring_; }
    QLabel* Message() const { return message_; }
    QPushButton* HelpButton() const { return helpButton_; }

private:
    bool hidden_ = true;
    WLoad* ring_;
    QLabel* message_;
    QPushButton* helpButton_;
};
