#pragma once
#include <QJsonArray>
#include <QVector>

#include "model/CourseItem.h"

// The rows a course page shows, in order: the listing rule (unknown types, `stat` 0 and media
// without hosts are left out; segments take no number, every other row the next number from 1)
// and the prerequisite chain (every row records the gate current when it is reached; an exam
// records the gate before itself and then becomes the gate when it is a prerequisite).
struct ListedRow {
    CourseItem item;
    int index = 0;     // position in the content array
    int number = 0;    // display number; 0 for segments
    int segment = -1;  // position in the listing of the segment the row belongs to; -1 none
    int gate = -1;     // position in the listing of the exam that gates the row; -1 none
};

namespace CourseListing {
QVector<ListedRow> Build(const QJsonArray& content);
}
