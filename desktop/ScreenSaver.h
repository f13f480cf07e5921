#pragma once
#include <QDBusPendingCall>
#include <QObject>
#include <QString>

class QDBusPendingCallWatcher;

// Keeps the screen and the machine awake through the desktop's "org.freedesktop.ScreenSaver"
// service on the session bus: one Inhibit while wanted, its UnInhibit when not. The calls never
// wait: the cookie of an Inhibit arrives later, and a release requested meanwhile is carried out
// when it does. Without a session bus or without the service nothing happens.
// GUI thread only.
class ScreenSaver : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaver(QObject* parent = nullptr);
    // Gives back a held request, and one whose cookie is still on its way (waiting for it at most
    // kExitWaitMs): the service would otherwise keep the machine awake for as long as the
    // connection lives.
    ~ScreenSaver() override;
    static constexpr int kExitWaitMs = 2000;

    // Wanted on: an Inhibit with the reason unless one is held or on its way. Off: the held one is
    // given back.
    void SetInhibited(bool on, const QString& reason);

    bool Held() const { return held_; }

private:
    void OnInhibitReply(QDBusPendingCallWatcher* watcher);
    void Release();

    bool wanted_ = false;
    bool pending_ = false;  // an Inhibit was sent and its reply has not arrived
    QDBusPendingCall inhibitCall_ = QDBusPendingCall::fromError(QDBusError());  // the last Inhibit sent
    bool held_ = false;                                                         // cookie is valid
    uint cookie_ = 0;
};
