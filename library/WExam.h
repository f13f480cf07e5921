#pragma once
#include "library/WContent.h"

// An exam row. Passed and active are changed by the exam panel while the course is open.
class WExam : public WContent {
    Q_OBJECT
public:
    WExam(const CourseItem& item, int number, WSegment* segment, WExam* gate, bool passed, SCourse* page,
          QWidget* parent);

    bool Passed() const { return passed; }
    void SetPassed(bool on) { passed = on; }
    bool Active() const { return active; }  // an attempt is running
    void SetActive(bool on) { active = on; }

    bool Prerequisite() const { return item.Exam().preq != 0; }
    bool Online() const { return item.Exam().online != 0; }
    int PassMark() const { return item.Exam().mark; }
    int Minutes() const { return item.Exam().time; }
    int WaitMinutes() const { return item.Exam().wait; }
    const QList<Question>& Questions() const { return item.Questions(); }
    int QuestionCount() const { return item.Questions().size(); }

private:
    bool passed;
    bool active = false;
};
