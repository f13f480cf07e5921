#include "desktop/PlatformLinux.h"

#include <QDBusObjectPath>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>
#include <QWindow>

#include "desktop/MprisService.h"
#include "desktop/ScreenSaver.h"

PlatformLinux::PlatformLinux(QObject* parent)
    : Platform(parent), mpris_(new MprisService(this)), screenSaver_(new ScreenSaver(this)) {
    connect(mpris_, &MprisService::PlayPauseCalled, this, &Platform::PlayPausePressed);
    connect(mpris_, &MprisService::PlayCalled, this, &Platform::PlayRequested);
    connect(mpris_, &MprisService::PauseCalled, this, &Platform::PauseRequested);
    connect(mpris_, &MprisService::RaiseCalled, this, &Platform::RaiseRequested);
    connect(mpris_, &MprisService::QuitCalled, this, &Platform::QuitRequested);
    connect(mpris_, &MprisService::SeekCalled, this, &PlatformLinux::SeekBy);
    connect(mpris_, &MprisService::SetPositionCalled, this, &PlatformLinux::SeekTo);
    connect(mpris_, &MprisService::VolumeSet, this,
            [this](double volume) { emit VolumeRequested(qRound(volume * 100)); });
    connect(mpris_, &MprisService::RateSet, this, [this](double rate) { emit RateRequested(qRound(rate * 10) - 5); });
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
    return mpris_->Register();
}

void PlatformLinux::SetItem(const QByteArray& id, const QString& title, const QString& course, int seconds) {
    itemOpen_ = !id.isEmpty();
    trackPath_ = itemOpen_ ? QStringLiteral("/org/mpris/MediaPlayer2/veldmark/item/") + QString::fromLatin1(id.toHex())
                           : QString();
    length_ = itemOpen_ && seconds > 0 ? qint64(seconds) * 1000000 : 0;
    QVariantMap metadata;
    if (itemOpen_) {
        metadata.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackPath_)));
        metadata.insert(QStringLiteral("xesam:title"), title);
        if (!course.isEmpty()) metadata.insert(QStringLiteral("xesam:album"), course);
        if (length_ > 0) metadata.insert(QStringLiteral("mpris:length"), qlonglong(length_));
        // The picture may still be on its way from the server when the course opens.
        if (!coursePicture_.isEmpty() && QFileInfo(coursePicture_).isFile())
            metadata.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(coursePicture_).toString());
    }
    mpris_->SetMetadata(metadata);
    mpris_->SetPosition(0);
    mpris_->SetCanSeek(itemOpen_);
    if (!itemOpen_) mpris_->SetStatus(QStringLiteral("Stopped"));
}

void PlatformLinux::SetPlaying(bool playing, bool video) {
    if (itemOpen_) mpris_->SetStatus(playing ? QStringLiteral("Playing") : QStringLiteral("Paused"));
    // A lecture needs the machine awake whether it is watched or listened to; the screen saver
    // service is the one request every desktop answers, so both keep it.
    screenSaver_->SetInhibited(playing, video ? QStringLiteral("Playing a video") : QStringLiteral("Playing audio"));
}

void PlatformLinux::SetPosition(int second, bool jumped) {
    if (jumped) mpris_->AnnounceJump(qint64(second) * 1000000);
    else mpris_->SetPosition(qint64(second) * 1000000);
}

void PlatformLinux::SetVolume(int percent) {
    mpris_->SetVolume(percent / 100.0);
}

void PlatformLinux::SetCoursePicture(const QString& file) {
    coursePicture_ = file;
}

// Relative: a target before the start goes to the start, one past the end to the end (there is no
// next item to go on to).
void PlatformLinux::SeekBy(qint64 offset) {
    if (!itemOpen_) return;
    qint64 target = qMax<qint64>(0, mpris_->Position() + offset);
    if (length_ > 0) target = qMin(target, length_);
    emit SeekRequested(int(target / 1000000));
}

// Absolute: only for the item that is open and only inside it; anything else is a stale request
// and is ignored.
void PlatformLinux::SeekTo(const QString& track, qint64 position) {
    if (!itemOpen_ || track != trackPath_ || position < 0 || (length_ > 0 && position > length_)) return;
    emit SeekRequested(int(position / 1000000));
}

void PlatformLinux::SetRate(double rate) {
    mpris_->SetRate(rate);
}
