#include "library/WExam.h"

#include "model/ExamState.h"

WExam::WExam(const CourseItem& item, int number, WSegment* segment, WExam* gate, bool passed, SCourse* page,
             QWidget* parent)
    : WContent(item, number, segment, gate, page, parent), state(new ExamState(item, searchName, passed, this)) {}

bool WExam::Passed() const {
    return state->Passed();
}

void WExam::SetPassed(bool on) {
    state->SetPassed(on);
}

bool WExam::Active() const {
    return state->Active();
}

void WExam::SetActive(bool on) {
    state->SetActive(on);
}
