#pragma once
#include "library/WContent.h"

// A text page row. Its text has every "/img" turned into the storage folder's "data" path.
class WText : public WContent {
    Q_OBJECT
public:
    WText(const CourseItem& item, int number, WSegment* segment, WExam* gate, const QString& folder, SCourse* page,
          QWidget* parent);

    const QString& Text() const { return text_; }

private:
    QString text_;
};
