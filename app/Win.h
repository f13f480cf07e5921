#pragma once
#include <QByteArray>
#include <QDir>
#include <QFrame>
#include <QPoint>
#include <QSize>
#include <QString>

#include "app/ServerSync.h"
#include "model/WatchedIntervals.h"
#include "model/CourseRecord.h"
#include "model/PackageState.h"

#include <functional>

class Decoder;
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
class SDownloads;
class WContent;
class WMain;
class WSide;

// The only top-level window: a frameless frame holding the player area and the course side panel.
// It owns the decoder, the network access object of the API endpoint and the state of the open
// course and item, wires the player's controls, and handles the keyboard, the mouse on the player
// area, the media key, focus pausing, the one-second tick, the wide and narrow layouts and closing.
//
// Seeks, rate, volume and picture size reach the decoder through the request signals below, to which
// it connects its operations directly (they only set flags); play/pause asks it in SetPlaying, since
// its answer is the new state.
// GUI thread only; the decoder's reports arrive as queued calls.
class Win : public QFrame {
    Q_OBJECT
public:
    Win();  // shows itself while it is being built

    // 1 plays, 0 pauses, -1 toggles; false at once without a decoder. Returns the new state.
    bool SetPlaying(int mode);
    // A playing state the decoder reported: the play button, the desktop and the keep-awake request
    // follow it, and the idle tick counts only while it is on.
    void ShowPlaying(bool state);
    void ToggleSidePanel();

    // A playing report of the decoder: n >= 0 is the second decoding reached.
    void OnPlaying(int second, bool afterSeek);
    // What the desktop shows of the open item; an empty identifier when none is open.
    void AnnounceItem(const QByteArray& id, const QString& title, int seconds, bool video);

    // The open course and item.
    void OpenCourse(const QByteArray& lid, const QByteArray& cid);
    void CloseCourse(int kind, int code, const QString& text);
    void OpenItem(WContent* row);
    void CloseItem(bool leaving, bool quitting);
    void DeleteMediaFiles(WMedia* row);
    bool ExamGuard();
    void SubmitExamResult(WExam* exam, const QByteArray& body);
    // "Add to Download List" of a media row: the open course, the row's item, variant and size.
    void AddDownload(WMedia* row, int variant, qint64 size);

    // The API endpoint, for the panels that talk to it.
    void PostUpload(int kind, const QByteArray& body, bool queueOnly);
    void ApiPost(const QByteArray& body, std::function<void(int, qint64)> callback);

    ~Win() override;

    WMain* PlayerArea() const { return playerArea; }
    MExam* ExamPanel() const { return examPanel; }
    MText* TextPanel() const { return textPanel; }
    ServerSync* Server() const { return server; }
    Decoder* Player() const { return decoder; }
    bool CourseOpen() const { return courseOpen; }
    WContent* CurrentRow() const { return currentRow; }
    const WatchedIntervals& Watched() const { return watched; }
    WSide* SidePanel() const { return sidePanel; }
    SSettings* SettingsPage() const { return settingsPage; }
    SDownloads* DownloadsPage() const { return downloads; }
    QSizeGrip* SizeGrip() const { return sizeGrip; }
    QNetworkAccessManager* Network() const;
    QTimer* Tick() const { return tick; }
    bool AlwaysOnTop() const { return alwaysOnTop; }
    bool Playing() const { return playing; }
    int Position() const { return watched.Position(); }
    int Narrow() const { return narrow; }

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
    void ContinueOpening(const CourseRecord& row, const QByteArray& storedUser, qint64 arrived,
                         const ServerSync::Refresh& refresh);
    void EndOpening(int kind, int code, const QString& text);
    void OnDecoderError(int kind, int code, const QString& text);
    void OnStarted(QObject* item, int width, int height);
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
    bool FilterPlayerArea(QEvent* event);
    Qt::Edges ResizeEdges(QPoint at) const;  // the window edges within reach of a point
    void RestorePlace();  // app/WinPlace.cpp
    void RestoreSidePanel();
    void StorePlace();

    bool alwaysOnTop = false;
    bool dragging = false;
    bool courseOpen = false;
    bool playing = false;
    bool videoItem = false;  // the open media item has pictures (the desktop is kept awake for it)
    int narrow = -1;
    QString courseName;
    QPoint dragOrigin;
    QDir storageFolder;
    ServerSync* server;
    QByteArray packageId, courseId;
    PackageState packageState;
    Decoder* decoder = nullptr;
    WContent* currentRow = nullptr;
    WContent* currentMedia = nullptr;
    WContent* currentExam = nullptr;
    QSizeGrip* sizeGrip;
    QGridLayout* grid;
    WMain* playerArea;
    MExam* examPanel = nullptr;
    MText* textPanel = nullptr;
    WSide* sidePanel;
    SSettings* settingsPage = nullptr;
    SDownloads* downloads = nullptr;
    WatchedIntervals watched;
    Platform* platform = nullptr;
    QTimer* tick = nullptr;
};
