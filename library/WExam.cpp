#include "library/WExam.h"

WExam::WExam(const CourseItem& item, int number, WSegment* segment, WExam* gate, bool passed, SCourse* page,
             QWidget* parent)
    : WContent(item, number, segment, gate, page, parent), passed(passed) {}
