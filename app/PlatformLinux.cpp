#include "app/PlatformLinux.h"

#include "app/MprisService.h"
#include "app/ScreenSaver.h"

#include <QDBusObjectPath>
#include <QWidget>
#include <QWindow>

PlatformLinux::PlatformLinux(QObject* parent)
    : Platform(parent), mpris(new MprisService(this)), screenSaver(new ScreenSaver(this)) {
    connect(mpris, &MprisService::PlayPauseCalled, this, &Platform::PlayPausePressed);
    connect(mpris, &MprisService::PlayCalled, this, &Platform::PlayRequested);
    connect(mpris, &MprisService::PauseCalled, this, &Platform::PauseRequested);
    connect(mpris, &MprisService::RaiseCalled, this, &Platform::RaiseRequested);
    connect(mpris, &MprisService::QuitCalled, this, &Platform::QuitRequested);
}

void PlatformLinux::SetAlwaysOnTop(QWidget* window, bool on) {
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    // QWidget::setWindowFlags would re-create the native window, which hides it and may place it
    // anew. The widget only records the flag; the native window changes its state in place.
    window->overrideWindowFlags(flags);
    if (QWindow* handle = window->windowHandle()) handle->setFlags(flags);
}

bool PlatformLinux::ClaimMediaKey() {
    return mpris->Register();
}

void PlatformLinux::SetItem(const QByteArray& id, const QString& title, const QString& course, int seconds) {
    itemOpen = !id.isEmpty();
    QVariantMap metadata;
    if (itemOpen) {
        metadata.insert(QStringLiteral("mpris:trackid"),
                        QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/veldmark/item/") +
                                                            QString::fromLatin1(id.toHex()))));
        metadata.insert(QStringLiteral("xesam:title"), title);
        if (!course.isEmpty()) metadata.insert(QStringLiteral("xesam:album"), course);
        if (seconds > 0) metadata.insert(QStringLiteral("mpris:length"), qlonglong(seconds) * 1000000);
    }
    mpris->SetMetadata(metadata);
    mpris->SetPosition(0);
    if (!itemOpen) mpris->SetStatus(QStringLiteral("Stopped"));
}

void PlatformLinux::SetPlaying(bool playing, bool video) {
    if (itemOpen) mpris->SetStatus(playing ? QStringLiteral("Playing") : QStringLiteral("Paused"));
    // A lecture needs the machine awake whether it is watched or listened to; the screen saver
    // service is the one request every desktop answers, so both keep it.
    screenSaver->SetInhibited(playing, video ? QStringLiteral("Playing a video") : QStringLiteral("Playing audio"));
}

void PlatformLinux::SetPosition(int second) {
    mpris->SetPosition(qint64(second) * 1000000);
}

void PlatformLinux::SetRate(double rate) {
    mpris->SetRate(rate);
}
