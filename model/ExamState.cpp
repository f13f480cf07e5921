/*
 * Holds its own copies of item and title; starts inactive.
 */
#include "model/ExamState.h"

ExamState::ExamState(const CourseItem& item, const QString& title, bool passed, QObject* parent)
    : QObject(parent), item_(item), title_(title), passed_(passed) {}
