#pragma once
#include "app/Platform.h"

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
    void SetPosition(int second) override;
    void SetRate(double rate) override;

private:
    bool itemOpen = false;
    MprisService* mpris;
    ScreenSaver* screenSaver;
};
