#pragma once
#include <QObject>

class CourseSession;
class MExam;
class QWidget;
class WSide;

// Exams between the panel and the session: the exam panel's permission requests and results go to
// the session (and so to the server), the session finds an exam's state on the course page's rows,
// and the guard's refusal is told to the learner. The states themselves belong to the course page's
// rows; this keeps none.
// GUI thread only.
class ExamFlow : public QObject {
    Q_OBJECT
public:
    ExamFlow(CourseSession* session, MExam* examPanel, WSide* sidePanel, QWidget* window);
};
