#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class QWidget;

// What the desktop offers the main window beyond the toolkit: the topmost band of the z-order, the
// media play/pause key and keeping the machine awake while an item plays. Where the desktop offers
// none of it (no session bus, no screen saver service, the key already claimed) the calls quietly do
// nothing, just as a hot key that cannot be claimed leaves the key without effect.
// GUI thread only.
class Platform : public QObject {
    Q_OBJECT
public:
    // The implementation for the desktop this build runs on.
    static Platform* Create(QObject* parent);

    // Puts the window into the topmost band or takes it out of it, without moving or resizing it.
    virtual void SetAlwaysOnTop(QWidget* window, bool on) = 0;

    // Claims the media play/pause key for this process; false when the desktop cannot be reached or
    // another program holds it.
    virtual bool ClaimMediaKey() = 0;

    // The item the desktop may show: identifier, title, course name and duration in seconds.
    // An empty identifier means nothing is open.
    virtual void SetItem(const QByteArray& id, const QString& title, const QString& course, int seconds) = 0;

    // Renews the request that keeps the machine awake and the playing state the desktop shows.
    virtual void SetPlaying(bool playing, bool video) = 0;

    // The current second and playback rate, for desktops that show them; `jumped` for the first
    // second after a seek, which desktops are told about.
    virtual void SetPosition(int second, bool jumped = false) = 0;
    virtual void SetRate(double rate) = 0;
    virtual void SetVolume(int percent) = 0;
    // The open course's picture file, shown by desktops beside the item; empty for none.
    virtual void SetCoursePicture(const QString& file) = 0;

signals:
    void PlayPausePressed();  // the media key, or the desktop's own play/pause control
    void PlayRequested();
    void PauseRequested();
    void RaiseRequested();
    void QuitRequested();
    void SeekRequested(int second);     // within the open item
    void VolumeRequested(int percent);  // 0 to 100
    void RateRequested(int step);       // a rate control step

protected:
    using QObject::QObject;
};
