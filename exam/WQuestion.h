#pragma once
#include <QDir>
#include <QList>
#include <QWidget>

#include "model/CourseItem.h"

class LImage;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QRadioButton;

// One question of the exam panel: its number and text, its picture when it has one, and its
// options in shuffled places of a two-column grid, one radio button each (button id = the option's
// index, 0 = the right answer). GUI thread only.
class WQuestion : public QWidget {
    Q_OBJECT
public:
    WQuestion(int number, const Question& question, const QDir& pictureFolder, QWidget* parent = nullptr);

    const QByteArray& Id() const { return id_; }
    QButtonGroup* Group() const { return group_; }
    int Chosen() const;  // the checked option's index, -1 when none
    void ClearChoice();

    // The grid cell (row, column) of option i, and the places drawn for this question.
    QPoint Cell(int option) const;
    const QList<int>& Places() const { return places_; }
    QGridLayout* Answers() const { return answers_; }
    LImage* Image() const { return image_; }  // null without `img`
    QLabel* Text() const { return text_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QByteArray id_;
    QButtonGroup* group_;
    QGridLayout* answers_;
    QList<int> places_;
    QLabel* text_;
    LImage* image_ = nullptr;
};
