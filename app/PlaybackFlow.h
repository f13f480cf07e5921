#pragma once
#include <QByteArray>
#include <QObject>
#include <QSize>

#include "media/Decoder.h"

class CourseSession;
class Platform;
class QWidget;
class WMain;

// Play and pause, seeking, volume and rate. The foot bar's controls, the keys that step them and the
// desktop's media controls all come here; the decoder hears of them through the request signals,
// to which it connects its operations directly (they only store values for its threads). Play and
// pause ask the decoder itself, since its answer is the new state. A jump to a moment of another item
// (a note, a spoken word) opens that item and seeks once it has started.
//
// Owns the playing state the desktop, the keep-awake request and the bars follow. GUI thread only.
class PlaybackFlow : public QObject {
    Q_OBJECT
public:
    // `window` is the dialogs' parent and what the media key brings to the front.
    PlaybackFlow(Decoder* decoder, CourseSession* session, WMain* playerArea, Platform* platform, QWidget* window);

    // False at once without a decoder. Returns the new state.
    bool SetPlaying(Decoder::PlayMode mode);
    // A playing state the decoder reported: the play button, the desktop and the keep-awake request
    // follow it.
    void ShowPlaying(bool state);
    bool Playing() const { return playing_; }

    // The decoder ignores a seek while nothing is open, and clamps a target below 0 to the start.
    void Seek(int seconds, int flags);
    // Ten seconds back or on from the foot bar's second (the arrow keys, the mouse's side buttons).
    void Step(int direction);
    void StepVolume(int delta);
    void StepRate(int delta);
    // A moment of an item of the open course: sought in the open item, or the item opened and
    // sought once it has started. `at` in milliseconds; below 0 opens the item at its own place.
    void GoTo(const QByteArray& item, qint64 at);
    // The player area's size in device pixels, which the raster surface scales pictures to.
    void SendVideoSize();

signals:
    void SeekRequested(int seconds, int flags);
    void RateRequested(double rate);
    void GainRequested(double gain);
    void VideoSizeRequested(QSize size);

private:
    void WireDesktop();
    void OnGainChanged(int value);
    void OnRateChanged(int step);
    void ShowRate(int step);  // a speed the flow chose (the course's, or the learner's back), not the learner
    void Announce(const QByteArray& id, const QString& title, int seconds, bool video);

    Decoder* decoder_;
    CourseSession* session_;
    WMain* playerArea_;
    Platform* platform_;
    QWidget* window_;
    bool playing_ = false;
    bool videoItem_ = false;          // the open media item has pictures (the desktop is kept awake for it)
    bool showingCourseRate_ = false;  // the rate control moves because a course opened or closed
    struct PendingSeek {
        QByteArray item;
        int second = 0;
    } pendingSeek_;  // a moment of an item being opened, sought once it has started
};
