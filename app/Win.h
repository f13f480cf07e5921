#pragma once
#include <QFrame>

class CaptionFlow;
class CourseSession;
class Decoder;
class DownloadFlow;
class MExam;
class MText;
class NoteFlow;
class Platform;
class PlaybackFlow;
class ProgressView;
class QGridLayout;
class QSizeGrip;
class QTimer;
class ServerSync;
class SessionView;
class SSettings;
class WindowInput;
class WMain;
class WSide;

// The only top-level window: a frameless frame holding the player area and the course side panel.
// It builds the parts (the decoder, the server exchanges, the course session, the desktop's
// services) and one object per feature's flow, and connects them; what it handles itself is what only
// a window can: the wide and narrow layouts, the side panel's place, the window bar's buttons, the
// keys and mouse it hands to WindowInput, the one-second tick and closing.
//
// No feature's state lives here: playing is PlaybackFlow's, the open course and item the session's,
// the learner's record the session's LearnerRecord, captions CaptionFlow's, the note field
// NoteFlow's, the download manager DownloadFlow's.
// GUI thread only.
class Win : public QFrame {
    Q_OBJECT
public:
    Win();  // shows itself while it is being built
    ~Win() override;

    // Closes for good the way the window's close does: false, with the exam guard's dialog, while an
    // exam runs. Quitting and the restarts (language, surface, database reset) go through it.
    bool CloseForQuit();
    void ToggleSidePanel();

    WMain* PlayerArea() const { return playerArea_; }
    WSide* SidePanel() const { return sidePanel_; }
    SSettings* SettingsPage() const { return settingsPage_; }
    Decoder* Player() const { return decoder_; }
    CourseSession* Session() const { return session_; }
    SessionView* View() const { return view_; }
    PlaybackFlow* Playback() const { return playback_; }
    NoteFlow* Notes() const { return notes_; }
    CaptionFlow* Captions() const { return captions_; }
    DownloadFlow* Downloads() const { return downloads_; }
    MExam* ExamPanel() const { return examPanel_; }
    MText* TextPanel() const { return textPanel_; }
    int Narrow() const { return narrow_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyLayout();
    void WireWindowBar();
    void WireDesktop();
    void ShowSidePanel();
    void OnTick();

    bool alwaysOnTop_ = false;
    bool quitting_ = false;  // closed for good: a second close (a restart after a close) does nothing
    int narrow_ = -1;
    QGridLayout* grid_;
    QSizeGrip* sizeGrip_;
    WMain* playerArea_;
    WSide* sidePanel_;
    SSettings* settingsPage_;
    MExam* examPanel_ = nullptr;
    MText* textPanel_ = nullptr;
    ServerSync* server_;
    Decoder* decoder_ = nullptr;  // no parent: stopped for good and joined by the destructor
    CourseSession* session_ = nullptr;
    Platform* platform_ = nullptr;
    SessionView* view_ = nullptr;
    PlaybackFlow* playback_ = nullptr;
    DownloadFlow* downloads_ = nullptr;  // goes before the decoder, whose file lock its worker takes
    NoteFlow* notes_ = nullptr;
    CaptionFlow* captions_ = nullptr;
    WindowInput* input_ = nullptr;
    QTimer* tick_ = nullptr;
};
