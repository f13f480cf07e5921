/*
 * Forwards the passed and active flags to an ExamState, which is built after the WContent base
 * because it takes the base's searchName_; the row keeps no copy.
 */
#include "library/WExam.h"

#include "model/ExamState.h"

WExam::WExam(const CourseItem& item, int number, WSegment* segment, WExam* gate, bool passed, SCourse* page,
             QWidget* parent)
    : WContent(item, number, segment, gate, page, parent), state_(new ExamState(item, searchName_, passed, this)) {}

bool WExam::Passed() const {
    return state_->Passed();
}

void WExam::SetPassed(bool on) {
    state_->SetPassed(on);
}

bool WExam::Active() const {
    return state_->Active();
}

void WExam::SetActive(bool on) {
    state_->SetActive(on);
}
