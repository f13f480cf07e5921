#pragma once
#include "library/WContent.h"

class ExamState;

// An exam row. Its passed and active flags live in its ExamState, which the exam panel changes while
// the course is open; the row owns it.
class WExam : public WContent {
    Q_OBJECT
public:
    WExam(const CourseItem& item, int number, WSegment* segment, WExam* gate, bool passed, SCourse* page,
          QWidget* parent);

    ExamState* State() const { return state_; }
    bool Passed() const;
    void SetPassed(bool on);
    bool Active() const;  // an attempt is running
    void SetActive(bool on);

    bool Prerequisite() const { return item_.Exam().preq != 0; }
    bool Online() const { return item_.Exam().online != 0; }
    int PassMark() const { return item_.Exam().mark; }
    int Minutes() const { return item_.Exam().time; }
    int WaitMinutes() const { return item_.Exam().wait; }
    const QList<Question>& Questions() const { return item_.Questions(); }
    int QuestionCount() const { return item_.Questions().size(); }

private:
    ExamState* state_;
};
