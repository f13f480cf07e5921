#pragma once
#include <QWidget>

#include "model/QueuedDownload.h"

class BButton;
class QHBoxLayout;
class QLabel;
class WLoad;

// One row of the download list: a delete button, the item's name, the percentage done and, once
// needed, an error mark and a spinner (appended in the order they are first needed). The queue says
// what to show; the row keeps nothing of the download but its id. GUI thread only.
class WDownload : public QWidget {
    Q_OBJECT
public:
    WDownload(const QueuedDownload& download, QWidget* parent = nullptr);

    // The worker has the row: the spinner turns, the error mark goes.
    void ShowWorking();
    // The spinner stops; a state above 0 shows the error mark with its reason as the tooltip.
    void SetState(int state, int code);
    // "<whole per cent>%", cut rather than rounded.
    void SetPercent(double fraction);

    qint64 Id() const { return id_; }
    int State() const { return state_; }
    BButton* DeleteButton() const { return deleteButton_; }
    QLabel* NameLabel() const { return nameLabel_; }
    QLabel* PercentLabel() const { return percentLabel_; }
    QLabel* ErrorMark() const { return errorMark_; }  // null until first needed
    WLoad* Spinner() const { return spinner_; }       // null until first needed

    // The tooltip of the error mark for a state; empty for the server's statuses.
    static QString StateText(int state, int code);

private:
    void MakeErrorMark();
    void MakeSpinner();

    qint64 id_;
    int state_ = 0;
    QHBoxLayout* rowLayout_;
    BButton* deleteButton_;
    QLabel* nameLabel_;
    QLabel* percentLabel_;
    QLabel* errorMark_ = nullptr;
    WLoad* spinner_ = nullptr;
};
