#pragma once
#include "library/WSearch.h"

class CourseItem;
class QLabel;
class QVBoxLayout;
class SCourse;
class WContent;
class WSegHead;

// A segment block of the course page: a header and a body holding the segment's rows. Built
// collapsed, its rows not made yet; opened by a header click or when one of its rows becomes
// current. GUI thread only.
class WSegment : public WSearch {
    Q_OBJECT
public:
    // The segment's rows are the page's listing entries [first, end); page may be null (no rows).
    WSegment(const CourseItem& item, SCourse* page, int first, int end, QWidget* parent);

    bool Search(const QString& text) override;

    void Toggle();              // a header click
    void SetExpanded(bool on);  // body visibility and arrow follow; opening makes the rows
    bool Expanded() const { return expanded_; }

    WSegHead* Head() const { return head_; }
    QWidget* Body() const { return body_; }
    QLabel* DescLabel() const { return desc_; }
    int FirstIndex() const { return first_; }
    int EndIndex() const { return end_; }

    // Places a newly made row among the rows made before it, in display order.
    void InsertRow(WContent* row);

private:
    SCourse* page_;
    int first_, end_;
    QString searchText_;  // the last search, applied to rows made after it
    WSegHead* head_;
    QWidget* body_;
    QVBoxLayout* bodyLayout_;
    QLabel* desc_ = nullptr;
    bool expanded_ = false;
};
