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

    ExamState* State() const { return state; }
    bool Passed() const;
    void SetPassed(bool on);
    bool Active() const;  // an attempt is running
    void SetActive(bool on);

    bool Prerequisite() const { return item.Exam().preq != 0; }
    bool Online() const { return item.Exam().online != 0; }
    int PassMark() const { return item.Exam().mark; }
    int Minutes() const { return item.Exam().time; }
    int WaitMinutes() const { return item.Exam().wait; }
    const QList<Question>& Questions() const { return item.Questions(); }
    int QuestionCount() const { return item.Questions().size(); }

private:
    ExamState* state;
};
