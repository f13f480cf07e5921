#pragma once
#include "desktop/Platform.h"

class MprisService;
class ScreenSaver;

// The Linux desktop: the topmost band through the toolkit's window flag, the media key through the
// media player object on the session bus, keeping awake through the screen saver service.
// GUI thread only.
class PlatformLinux : public Platform {
    Q_OBJECT
public:
    explicit PlatformLinux(QObject* parent = nullptr);

    void SetAlwaysOnTop(QWidget* window, bool on) override;
    bool ClaimMediaKey() override;
    void SetItem(const QByteArray& id, const QString& title, const QString& course, int seconds) override;
    void SetPlaying(bool playing, bool video) override;
    void SetPosition(int second, bool jumped = false) override;
    void SetRate(double rate) override;
    void SetVolume(int percent) override;
    void SetCoursePicture(const QString& file) override;

private:
    void SeekBy(qint64 offset);
    void SeekTo(const QString& track, qint64 position);

    bool itemOpen_ = false;
    QString trackPath_;  // the open item's object path, "" when none
    qint64 length_ = 0;  // microseconds; 0 when the item's duration is not known
    QString coursePicture_;
    MprisService* mpris_;
    ScreenSaver* screenSaver_;
};
