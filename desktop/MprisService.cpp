/*
 * Keeps the player state that the bus adaptors read and tells the bus when it changes. Setters
 * store their value even before Register succeeds, so a desktop that connects later reads the
 * current state; only the announcements depend on registration. Requests from the desktop run the
 * other way: the adaptors emit this object's signals and leave the stored state alone until a
 * setter is called.
 */
#include "desktop/MprisService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include "desktop/MprisPlayer.h"
#include "desktop/MprisRoot.h"

namespace {
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
}

MprisService::MprisService(QObject* parent) : QObject(parent) {
    // QtDBus finds adaptors among the children of the exported object, so they must exist before
    // Register; as children they are also deleted with it.
    new MprisRoot(this);
    new MprisPlayer(this);
}

MprisService::~MprisService() {
    if (!registered_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QLatin1String(kServiceName));
    bus.unregisterObject(QLatin1String(kObjectPath));
}

bool MprisService::Register() {
    if (registered_) return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // The object goes up before the name, so a desktop that sees the name appear finds the object
    // already answering.
    if (!bus.registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportAdaptors)) return false;
    // Without replacement: a second running copy leaves the key with the first, as a hot key would.
    if (!bus.registerService(QLatin1String(kServiceName))) {
        bus.unregisterObject(QLatin1String(kObjectPath));
        return false;
    }
    registered_ = true;
    return true;
}

void MprisService::SetStatus(const QString& value) {
    if (status_ == value) return;
    status_ = value;
    Announce({{QStringLiteral("PlaybackStatus"), status_}});
}

void MprisService::SetMetadata(const QVariantMap& value) {
    if (metadata_ == value) return;
    metadata_ = value;
    Announce({{QStringLiteral("Metadata"), metadata_}});
}

void MprisService::SetPosition(qint64 microseconds) {
    position_ = microseconds;
}

void MprisService::SetRate(double value) {
    if (rate_ == value) return;
    rate_ = value;
    Announce({{QStringLiteral("Rate"), rate_}});
}

void MprisService::SetVolume(double value) {
    if (volume_ == value) return;
    volume_ = value;
    Announce({{QStringLiteral("Volume"), volume_}});
}

void MprisService::SetCanSeek(bool can) {
    if (canSeek_ == can) return;
    canSeek_ = can;
    Announce({{QStringLiteral("CanSeek"), canSeek_}});
}

// The position is stored before the signal, so a read prompted by Seeked gets the new value.
void MprisService::AnnounceJump(qint64 microseconds) {
    position_ = microseconds;
    if (registered_) emit Jumped(microseconds);
}

void MprisService::Announce(const QVariantMap& changed) {
    if (!registered_) return;
    QDBusMessage signal =
        QDBusMessage::createSignal(QLatin1String(kObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                   QStringLiteral("PropertiesChanged"));
    // The last argument names properties that changed without their value being sent; it is empty
    // because the map carries the values, such as Rate with 1.5.
    signal << kPlayerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
