/*
 * Holds at most one keep-awake request at the screen saver service and returns it with the cookie
 * the service gave. The latest wish, the unanswered call and the held cookie are tracked
 * separately, because the wish can change while the reply is on its way. Switching on and off
 * before the reply therefore releases the request once its cookie arrives.
 */
#include "desktop/ScreenSaver.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "core/BuildProfile.h"

namespace {
QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), QLatin1String(method));
}
}  // namespace

ScreenSaver::ScreenSaver(QObject* parent) : QObject(parent) {}

ScreenSaver::~ScreenSaver() {
    if (pending_) {
        // The watcher's slot will not run any more: the reply is read here.
        inhibitCall_.waitForFinished();
        // A timeout also ends as an error reply, which leaves no cookie to give back.
        const QDBusPendingReply<uint> reply = inhibitCall_;
        if (reply.isValid() && !reply.isError()) {
            cookie_ = reply.value();
            held_ = true;
        }
    }
    if (held_) Release();
}

void ScreenSaver::SetInhibited(bool on, const QString& reason) {
    wanted_ = on;
    if (!on) {
        if (held_) Release();
        return;
    }
    // On, off and on again before the first reply sends a single Inhibit, and the reply keeps its
    // cookie because wanted_ is true again. A different reason given meanwhile is not sent.
    if (held_ || pending_) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = Call("Inhibit");
    call << QString::fromLatin1(kAppName) << reason;
    pending_ = true;
    // A bounded wait: the destructor may have to wait for this reply.
    inhibitCall_ = bus.asyncCall(call, kExitWaitMs);
    auto* watcher = new QDBusPendingCallWatcher(inhibitCall_, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &ScreenSaver::OnInhibitReply);
}

void ScreenSaver::OnInhibitReply(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    pending_ = false;
    const QDBusPendingReply<uint> reply = *watcher;
    // With neither pending_ nor held_ set, the next SetInhibited(true) tries again.
    if (reply.isError()) return;  // no screen saver service: nothing to keep awake with
    cookie_ = reply.value();
    held_ = true;
    if (!wanted_) Release();
}

void ScreenSaver::Release() {
    QDBusMessage call = Call("UnInhibit");
    call << cookie_;
    QDBusConnection::sessionBus().send(call);
    held_ = false;
    cookie_ = 0;
}
