/*
 * Keeps the latest playback state and mirrors it to the session bus. The player adaptor answers
 * the desktop's property reads from this object and emits its signals when the desktop calls. A
 * setter that announces stores a changed value first; before Register succeeds it sends nothing,
 * and the desktop reads the stored state later.
 */
#include "app/MprisService.h"

#include "app/MprisPlayer.h"
#include "app/MprisRoot.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
}

MprisService::MprisService(QObject* parent) : QObject(parent) {
    // Register exports the adaptors attached to this object, so they are created before it can
    // run.
    new MprisRoot(this);
    new MprisPlayer(this);
}

MprisService::~MprisService() {
    if (!registered) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(QLatin1String(kServiceName));
    bus.unregisterObject(QLatin1String(kObjectPath));
}

bool MprisService::Register() {
    if (registered) return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    // The object goes up before the name, so a client that sees the name appear already finds the
    // object behind it.
    if (!bus.registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportAdaptors)) return false;
    // Without replacement: a second running copy leaves the key with the first, as a hot key would.
    if (!bus.registerService(QLatin1String(kServiceName))) {
        bus.unregisterObject(QLatin1String(kObjectPath));
        return false;
    }
    registered = true;
    return true;
}

void MprisService::SetStatus(const QString& value) {
    if (status == value) return;
    status = value;
    Announce({{QStringLiteral("PlaybackStatus"), status}});
}

void MprisService::SetMetadata(const QVariantMap& value) {
    if (metadata == value) return;
    metadata = value;
    Announce({{QStringLiteral("Metadata"), metadata}});
}

void MprisService::SetPosition(qint64 microseconds) {
    position = microseconds;
}

void MprisService::SetRate(double value) {
    if (rate == value) return;
    rate = value;
    Announce({{QStringLiteral("Rate"), rate}});
}

void MprisService::SetVolume(double value) {
    if (volume == value) return;
    volume = value;
    Announce({{QStringLiteral("Volume"), volume}});
}

void MprisService::SetCanSeek(bool can) {
    if (canSeek == can) return;
    canSeek = can;
    Announce({{QStringLiteral("CanSeek"), canSeek}});
}

// The position is stored before the signal goes out, so a client that answers the jump by reading
// Position gets the new value. A jump to 90 seconds arrives as 90000000.
void MprisService::AnnounceJump(qint64 microseconds) {
    position = microseconds;
    if (registered) emit Jumped(microseconds);
}

void MprisService::Announce(const QVariantMap& changed) {
    if (!registered) return;
    QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(kObjectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    // Qt does not send PropertiesChanged for adaptor properties by itself. The last argument, the
    // names of invalidated properties, stays empty because the new values travel in the map.
    signal << kPlayerInterface << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}
