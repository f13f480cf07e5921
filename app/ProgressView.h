#pragma once
#include <QByteArray>
#include <QObject>

class CourseSession;
class WMain;
class WSide;

// The learner's progress on screen: the course page's progress lines, locks and "Continue", and the
// seek bar's watched stretches and note marks for the open item. "Mark as Watched" and "Continue"
// come back here and go to the session. What is watched is the session's LearnerRecord; this keeps
// nothing of its own.
// GUI thread only.
class ProgressView : public QObject {
    Q_OBJECT
public:
    ProgressView(CourseSession* session, WMain* playerArea, WSide* sidePanel, QObject* parent);

private:
    void ShowCourseProgress();  // after the course page is built
    void ShowProgress(const QByteArray& item);
    void ShowItemMarks();  // the seek bar's notes and watched stretches for the open item

    CourseSession* session_;
    WMain* playerArea_;
    WSide* sidePanel_;
};
