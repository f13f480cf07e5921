/*
 * Keeps the desktop's screen saver off through a D-Bus request that is answered later with a
 * cookie, which is needed to end it. The latest wish is stored apart from the request's state, so
 * a change of mind during the wait is settled when the reply comes.
 */
#include "app/ScreenSaver.h"

#include "core/BuildProfile.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace {
QDBusMessage Call(const char* method) {
    return QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.ScreenSaver"),
                                          QStringLiteral("/org/freedesktop/ScreenSaver"),
                                          QStringLiteral("org.freedesktop.ScreenSaver"), QLatin1String(method));
}
}  // namespace

ScreenSaver::ScreenSaver(QObject* parent) : QObject(parent) {}

// May block until the reply or its timeout, so that a cookie granted late is still given back.
ScreenSaver::~ScreenSaver() {
    if (pending) {
        // The watcher's slot will not run any more: the reply is read here.
        inhibitCall.waitForFinished();
        const QDBusPendingReply<uint> reply = inhibitCall;
        if (reply.isValid() && !reply.isError()) {
            cookie = reply.value();
            held = true;
        }
    }
    if (held) Release();
}

void ScreenSaver::SetInhibited(bool on, const QString& reason) {
    wanted = on;
    if (!on) {
        if (held) Release();
        return;
    }
    // One request serves all: on, off and on again before the reply sends a single Inhibit and
    // keeps it.
    if (held || pending) return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage call = Call("Inhibit");
    call << QString::fromLatin1(kAppName) << reason;
    pending = true;
    // A bounded wait: the destructor may have to wait for this reply.
    inhibitCall = bus.asyncCall(call, kExitWaitMs);
    auto* watcher = new QDBusPendingCallWatcher(inhibitCall, this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &ScreenSaver::OnInhibitReply);
}

void ScreenSaver::OnInhibitReply(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    pending = false;
    const QDBusPendingReply<uint> reply = *watcher;
    // Neither pending nor held is set now, so the next call with true asks again.
    if (reply.isError()) return;  // no screen saver service: nothing to keep awake with
    cookie = reply.value();
    held = true;
    // Switched off during the wait, when there was no cookie to release yet.
    if (!wanted) Release();
}

void ScreenSaver::Release() {
    QDBusMessage call = Call("UnInhibit");
    call << cookie;
    QDBusConnection::sessionBus().send(call);
    held = false;
    cookie = 0;
}
