#include "model/ExamState.h"

ExamState::ExamState(const CourseItem& item, const QString& title, bool passed, QObject* parent)
    : QObject(parent), item(item), title(title), passed(passed) {}
