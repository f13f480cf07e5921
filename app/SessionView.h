#pragma once
#include <QByteArray>
#include <QJsonArray>
#include <QObject>
#include <QString>

#include "model/CourseInfo.h"
#include "model/CourseItem.h"
#include "model/PackageState.h"

struct AVFrame;
class CourseSession;
class Decoder;
class MExam;
class MText;
class ServerSync;
class WContent;
class WMain;
class WSide;

// The open course and item on screen: the session decides, this shows what it reports on the player
// area, the panels and the side panel's course page, and hands the decoder's reports of the item on
// show to the surface and the bars (a picture of an item closed since is freed here). The error
// panel's buttons come back here and go to the session.
//
// Keeps no state of its own but an update notice held back while an exam attempt runs: what is open
// is the session's, what is shown the widgets'.
// GUI thread only; the decoder's reports arrive as queued calls.
class SessionView : public QObject {
    Q_OBJECT
public:
    struct Parts {
        Decoder* decoder;
        CourseSession* session;
        ServerSync* server;
        WMain* playerArea;
        WSide* sidePanel;
        MExam* examPanel;
        MText* textPanel;
    };
    SessionView(const Parts& parts, QWidget* window);

    WContent* CurrentRow() const;  // the course page's row of the open item, or null

signals:
    // The side panel is wanted on screen (an item opened or ended, the course closed).
    void SidePanelWanted();
    // The learner cannot go on without the server's newer player: the side panel goes.
    void SidePanelRefused();

private:
    void WireDecoder();
    void WireErrorPanel();
    void OnBusy(bool on);
    void OnCourseReady(const QString& folder, const CourseInfo& info, const QJsonArray& data,
                       const PackageState& state);
    void OnCourseClosed(int kind, int code, const QString& text);
    void OnItemOpened(const QByteArray& id, ItemKind kind);
    void OnCoursePicture(const QString& picture);
    void OnPaint(AVFrame* frame, quint64 open);
    void OnUpdateNotice(int kind);
    void ShowWaitingNotice();

    Parts parts_;
    QWidget* window_;
    int waitingNotice_ = 0;  // an update notice that came while an exam attempt ran; 0 when none
};
