#pragma once
#include "library/WSearch.h"

class CourseItem;
class QLabel;
class QVBoxLayout;
class WSegHead;

// A segment block of the course page: a header and a body holding the segment's rows. Built
// collapsed; opened by a header click or when one of its rows becomes current. GUI thread only.
class WSegment : public WSearch {
    Q_OBJECT
public:
    WSegment(const CourseItem& item, QWidget* parent);

    bool Search(const QString& text) override;

    void Toggle();                // a header click
    void SetExpanded(bool on);    // body visibility and arrow follow
    bool Expanded() const { return expanded; }

    WSegHead* Head() const { return head; }
    QWidget* Body() const { return body; }
    QVBoxLayout* BodyLayout() const { return bodyLayout; }
    QLabel* DescLabel() const { return desc; }

private:
    WSegHead* head;
    QWidget* body;
    QVBoxLayout* bodyLayout;
    QLabel* desc = nullptr;
    bool expanded = false;
};
