#pragma once
#include <QByteArray>
#include <QDir>
#include <QFrame>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QSize>
#include <QString>

class Decoder;
class Platform;
class QGridLayout;
class QNetworkAccessManager;
class QSizeGrip;
class QTimer;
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

    WMain* PlayerArea() const { return playerArea; }
    WSide* SidePanel() const { return sidePanel; }
    QSizeGrip* SizeGrip() const { return sizeGrip; }
    QNetworkAccessManager* Network() const { return network; }
    QTimer* Tick() const { return tick; }
    bool AlwaysOnTop() const { return alwaysOnTop; }
    bool Playing() const { return playing; }
    int Position() const { return position; }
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

    bool alwaysOnTop = false;
    bool dragging = false;
    bool courseOpen = false;
    bool playing = false;
    bool videoItem = false;  // the open media item has pictures (the desktop is kept awake for it)
    int position = 0;
    int intervalStart = 0;
    int narrow = -1;
    QString courseName;
    QPoint dragOrigin;
    QDir storageFolder;
    QNetworkAccessManager* network;
    QByteArray packageId, courseId;
    QJsonObject packageState;
    Decoder* decoder = nullptr;
    WContent* currentRow = nullptr;
    WContent* currentMedia = nullptr;
    WContent* currentExam = nullptr;
    QSizeGrip* sizeGrip;
    QGridLayout* grid;
    WMain* playerArea;
    WSide* sidePanel;
    QList<QPair<qint16, qint16>> watched;
    Platform* platform = nullptr;
    QTimer* tick = nullptr;
};
