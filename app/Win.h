#pragma once
#include <QByteArray>
#include <QDir>
#include <QFrame>
#include <QJsonArray>
#include <QPoint>
#include <QSize>
#include <QString>
#include <functional>

#include "app/ServerSync.h"
#include "media/Decoder.h"
#include "model/CourseInfo.h"
#include "model/CourseItem.h"
#include "model/PackageState.h"
#include "model/WatchedIntervals.h"

class CourseSession;
class ItemCaptions;
struct AVFrame;
class MExam;
class MText;
class Platform;
class WExam;
class WMedia;
class QGridLayout;
class QNetworkAccessManager;
class QSizeGrip;
class QTimer;
class SSettings;
class DownloadQueue;
class SDownloads;
class WContent;
class WMain;
class WSide;
class WNoteField;

// The only top-level window: a frameless frame holding the player area and the course side panel.
// It owns the decoder, the network access object of the API endpoint and the course session (the
// open course and item, which decides their opening and closing), wires the player's controls and the
// session's reports to the widgets, and handles the keyboard, the mouse on the player area, the media
// key, focus pausing, the one-second tick, the wide and narrow layouts and closing.
//
// Seeks, rate, volume and picture size reach the decoder through the request signals below, to which
// it connects its operations directly (they only set flags); play/pause asks it in SetPlaying, since
// its answer is the new state.
// GUI thread only; the decoder's reports arrive as queued calls.
class Win : public QFrame {
    Q_OBJECT
public:
    Win();  // shows itself while it is being built

    // False at once without a decoder. Returns the new state.
    bool SetPlaying(Decoder::PlayMode mode);
    // A playing state the decoder reported: the play button, the desktop and the keep-awake request
    // follow it, and the idle tick counts only while it is on.
    void ShowPlaying(bool state);
    void ToggleSidePanel();

    // A playing report for the open media item: n >= 0 is the second decoding reached.
    void OnPlaying(int second, bool afterSeek);
    // What the desktop shows of the open item; an empty identifier when none is open.
    void AnnounceItem(const QByteArray& id, const QString& title, int seconds, bool video);

    // The open course and item, asked of the session.
    void OpenCourse(const QByteArray& lid, const QByteArray& cid);
    void CloseCourse(int kind, int code, const QString& text);
    void OpenItem(WContent* row);
    void CloseItem(bool leaving, bool quitting);
    void DeleteMediaFiles(WMedia* row);
    bool ExamGuard();
    // Closes for good the way the window's close does: false, with the exam guard's dialog, while an
    // exam runs. Quitting and the restarts (language, surface, database reset) go through it.
    bool CloseForQuit();
    // "Add to Download List" of a media row: the open course, the row's item, variant and size.
    void AddDownload(WMedia* row, int variant, qint64 size);

    ~Win() override;

    WMain* PlayerArea() const { return playerArea_; }
    MExam* ExamPanel() const { return examPanel_; }
    MText* TextPanel() const { return textPanel_; }
    ServerSync* Server() const { return server_; }
    Decoder* Player() const { return decoder_; }
    CourseSession* Session() const { return session_; }
    bool CourseOpen() const;
    WContent* CurrentRow() const;  // the course page's row of the open item, or null
    const WatchedIntervals& Watched() const;
    WSide* SidePanel() const { return sidePanel_; }
    SSettings* SettingsPage() const { return settingsPage_; }
    SDownloads* DownloadsPage() const { return downloads_; }
    DownloadQueue* Downloads() const { return downloadQueue_; }  // the download manager
    QSizeGrip* SizeGrip() const { return sizeGrip_; }
    QNetworkAccessManager* Network() const;
    QTimer* Tick() const { return tick_; }
    bool AlwaysOnTop() const { return alwaysOnTop_; }
    bool Playing() const { return playing_; }
    int Position() const;
    int Narrow() const { return narrow_; }
    WNoteField* NoteField() const { return noteField_; }
    // Opens the note field at the open item's current moment (N, the foot bar's button).
    void OpenNoteField();
    ItemCaptions* Captions() const { return captions_; }
    // The playing moment the captions follow, in milliseconds; -1 before the item's first report.
    qint64 PlayingMomentMs() const;
    // Off, then each language of the open item, in turn (C); said over the picture.
    void CycleCaptions();
    // "Load Captions…": a .vtt or .srt file of the learner's for an item of the open course.
    void LoadCaptions(const QByteArray& item);

signals:
    void SeekRequested(int seconds, int flags);
    void RateRequested(double rate);
    void GainRequested(double gain);
    void VideoSizeRequested(QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyLayout();
    void WireControls();
    void SetUpNetwork();
    void SetUpDecoder();
    void SetUpDownloads();
    void SetUpItemPanels();
    void SetUpSession();
    void OnBusy(bool on);
    void OnCourseReady(const QString& folder, const CourseInfo& info, const QJsonArray& data,
                       const PackageState& state);
    void OnCourseClosed(int kind, int code, const QString& text);
    void OnItemOpened(const QByteArray& id, ItemKind kind);
    void OnItemClosed(const QByteArray& id, ItemKind kind);
    void OnMediaStarted(const CourseItem& item, int width, int height);
    void OnPaint(AVFrame* frame, quint64 open);
    void ShowSidePanel();
    void OnUpdateNotice(int kind);
    void SetUpPlatform();
    void ToggleAlwaysOnTop();
    void ToggleFullScreen();
    void OnMediaKey();
    void OnTick();
    void Seek(int seconds, int flags);
    void StepVolume(int delta);
    void StepRate(int delta);
    void OnGainChanged(int value);
    void OnRateChanged(int step);
    void ShowRateWarning();
    void SendVideoSize();
    // app/WinNotes.cpp: notes and progress on screen.
    void SetUpNotes();
    void ShowCourseProgress();  // after the course page is built
    void ShowItemMarks();       // the seek bar's notes and watched stretches for the open item
    void ShowProgress(const QByteArray& item);
    void ShowNotesPage();
    void GoToNote(const QByteArray& item, qint64 at);
    void ExportNotes();
    void EndNote();
    // app/WinCaptions.cpp: captions over the picture.
    void SetUpCaptions();
    void ShowCaptionState();  // the foot bar's button and the tick follow the open item's tracks
    void ShowCaptionNow();    // the cue of the playing moment over the picture
    void ShowCaptionMenu();
    void ShowTranscript();  // the transcript page follows the open item and its track
    bool FilterPlayerArea(QEvent* event);
    Qt::Edges ResizeEdges(QPoint at) const;  // the window edges within reach of a point
    void RestorePlace();                     // app/WinPlace.cpp
    void RestoreSidePanel();
    void StorePlace();

    bool alwaysOnTop_ = false;
    bool dragging_ = false;
    bool playing_ = false;
    bool quitting_ = false;   // closed for good: a second close (a restart after a close) does nothing
    bool videoItem_ = false;  // the open media item has pictures (the desktop is kept awake for it)
    int narrow_ = -1;
    QPoint dragOrigin_;
    ServerSync* server_;
    Decoder* decoder_ = nullptr;
    CourseSession* session_ = nullptr;
    QSizeGrip* sizeGrip_;
    QGridLayout* grid_;
    WMain* playerArea_;
    MExam* examPanel_ = nullptr;
    MText* textPanel_ = nullptr;
    WSide* sidePanel_;
    SSettings* settingsPage_ = nullptr;
    DownloadQueue* downloadQueue_ = nullptr;  // the download manager, owned; it goes before the decoder
    SDownloads* downloads_ = nullptr;
    Platform* platform_ = nullptr;
    QTimer* tick_ = nullptr;
    WNoteField* noteField_ = nullptr;
    bool pausedForNote_ = false;  // the note field paused playback and resumes it when it closes
    struct PendingSeek {
        QByteArray item;
        int second = 0;
    } pendingSeek_;  // a note's moment, sought once its item has started
    ItemCaptions* captions_ = nullptr;
    QString transcriptKey_;          // the item and track the transcript page lists; empty when none
    QTimer* captionTick_ = nullptr;  // runs while a track is shown
    // The playing moment the captions follow: the decoder's reports and the seeks until the player's
    // heard moment has caught up with them (`settling`), then that. Mutable: reading it is what
    // notices the catching up.
    struct PlayingMoment {
        qint64 ms = 0;  // the moment last reported or sought
        qint64 at = 0;  // when, by the steady clock in milliseconds
        bool valid = false;
        bool settling = false;
        qint64 since = 0;  // the seek or start that began the settling, by the steady clock
    };
    mutable PlayingMoment moment_;
};
