#pragma once
#include "library/WSearch.h"
#include "model/CourseItem.h"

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

    const CourseItem& Item() const { return item_; }
    const QByteArray& Id() const { return item_.Id(); }
    ItemKind Kind() const { return item_.Kind(); }
    int Number() const { return number_; }
    qint64 Seconds() const { return seconds_; }
    WSegment* Segment() const { return segment_; }
    WExam* Gate() const { return gate_; }
    SCourse* Page() const { return page_; }

    bool Search(const QString& text) override;
    void SetCurrent(bool on);
    bool IsCurrent() const { return current_; }

    QLabel* NameLabel() const { return name_; }
    QLabel* TimeLabel() const { return time_; }  // null when the row has no duration
    QLabel* DescLabel();                         // null when the description has no visible text

    // The exam that must be passed before the item opens; empty when it opens now. A locked row
    // shows a lock whose tooltip names the exam.
    void SetLocked(const QString& examName);
    bool IsLocked() const;
    QLabel* LockLabel() const { return lock_; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

    CourseItem item_;
    int number_;
    qint64 seconds_;
    WSegment* segment_;
    WExam* gate_;
    SCourse* page_;
    bool current_ = false;
    QLabel* name_;
    QLabel* time_ = nullptr;
    QLabel* desc_ = nullptr;
    QLabel* lock_ = nullptr;  // made when the row is first locked
    QLayout* topLayout_ = nullptr;
    bool descChecked_ = false;
};
