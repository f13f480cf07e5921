#pragma once
#include <QObject>
#include <QString>

#include "model/CourseItem.h"

// What the course page and the exam panel share about one exam: its document (rules and
// questions), the title the panel shows, whether it is passed and whether an attempt runs. The exam
// row owns it; the panel holds it guarded, so a row of a page built later is never taken for the
// exam on show. GUI thread only.
class ExamState : public QObject {
    Q_OBJECT
public:
    ExamState(const CourseItem& item, const QString& title, bool passed, QObject* parent);

    const CourseItem& Item() const { return item_; }
    const QByteArray& Id() const { return item_.Id(); }
    const QString& Title() const { return title_; }  // the exam name in lower case
    const ExamRules& Rules() const { return item_.Exam(); }
    const QList<Question>& Questions() const { return item_.Questions(); }
    bool Online() const { return item_.Exam().online != 0; }

    bool Passed() const { return passed_; }
    void SetPassed(bool on) { passed_ = on; }
    bool Active() const { return active_; }
    void SetActive(bool on) { active_ = on; }

private:
    CourseItem item_;
    QString title_;
    bool passed_;
    bool active_ = false;
};
