#pragma once
#include "model/CourseItem.h"
#include "library/WSearch.h"

class QLabel;
class SCourse;
class WExam;
class WSegment;

// A content row of the course page: number, name, duration, kind icon and, while current, the
// description. A left click asks the page to open the item. GUI thread only.
class WContent : public WSearch {
    Q_OBJECT
public:
    // page may be null (a row on its own); segment and gate are none when null.
    WContent(const CourseItem& item, int number, WSegment* segment, WExam* gate, SCourse* page, QWidget* parent);

    const CourseItem& Item() const { return item; }
    const QByteArray& Id() const { return item.Id(); }
    ItemKind Kind() const { return item.Kind(); }
    int Number() const { return number; }
    qint64 Seconds() const { return seconds; }
    WSegment* Segment() const { return segment; }
    WExam* Gate() const { return gate; }
    SCourse* Page() const { return page; }

    bool Search(const QString& text) override;
    void SetCurrent(bool on);
    bool IsCurrent() const { return current; }

    QLabel* NameLabel() const { return name; }
    QLabel* TimeLabel() const { return time; }   // null when the row has no duration
    QLabel* DescLabel();  // null when the description has no visible text

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

    CourseItem item;
    int number;
    qint64 seconds;
    WSegment* segment;
    WExam* gate;
    SCourse* page;
    bool current = false;
    QLabel* name;
    QLabel* time = nullptr;
    QLabel* desc = nullptr;
    bool descChecked = false;
};
