#pragma once
#include <QWidget>

class BButton;
class QFrame;
class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

// The frame of every side-panel page: a header with a back button and a title above a scroll area
// that holds the page's content. The page connects the back button and sets the title. GUI thread only.
class WPane : public QWidget {
    Q_OBJECT
public:
    explicit WPane(QWidget* parent = nullptr);

    BButton* BackButton() const { return backButton_; }
    QLabel* Title() const { return title_; }
    QScrollArea* Scroll() const { return scroll_; }
    // The scroll area's widget; pages fill it or replace it through the scroll area.
    QWidget* Content() const;

protected:
    QVBoxLayout* mainLayout_;
    QFrame* header_;
    QVBoxLayout* headerLayout_;
    QWidget* titleRow_;
    QHBoxLayout* titleLayout_;
    BButton* backButton_;
    QLabel* title_;
    QScrollArea* scroll_;
};
