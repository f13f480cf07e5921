#include "desktop/SingleInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMetaMethod>

#include "core/BuildProfile.h"
#include "core/Restart.h"

namespace {
// Long enough for a running copy that is busy drawing, short enough that a hung one does not keep
// the user waiting for nothing.
constexpr int kAnswerMs = 10000;
}  // namespace

QString SingleInstance::ServiceName() {
    return QString::fromLatin1(kAppId);
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() {
    Release();
}

void SingleInstance::Release() {
    if (!claimed_) return;
    claimed_ = false;
    Restart::SetBeforeRestart({});
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(ServiceName());
    bus.unregisterObject(QLatin1String(kObjectPath));
}

bool SingleInstance::Claim() {
    if (claimed_) return true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    if (!bus.registerObject(QLatin1String(kObjectPath), this, QDBusConnection::ExportAllSlots)) return false;
    // The name is the lock: of two copies starting together exactly one gets it.
    if (!bus.registerService(ServiceName())) {
        bus.unregisterObject(QLatin1String(kObjectPath));
        return false;
    }
    claimed_ = true;
    // A restarted process must find the name free, or it would hand over to us and end as we end.
    Restart::SetBeforeRestart([this] { Release(); });
    return true;
}

bool SingleInstance::HandOver(const QString& folder) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return false;
    QDBusMessage call = QDBusMessage::createMethodCall(ServiceName(), QLatin1String(kObjectPath),
                                                       QLatin1String(kInterface), QStringLiteral("Open"));
    call << folder;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QStringList SingleInstance::TakePending() {
    QStringList taken;
    taken.swap(pending_);
    return taken;
}

void SingleInstance::Open(const QString& folder) {
    if (isSignalConnected(QMetaMethod::fromSignal(&SingleInstance::OpenRequested))) emit OpenRequested(folder);
    else pending_ << folder;
}
