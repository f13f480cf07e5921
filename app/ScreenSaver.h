#pragma once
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
    ~ScreenSaver() override;  // gives back a held request

    // Wanted on: an Inhibit with the reason unless one is held or on its way. Off: the held one is
    // given back.
    void SetInhibited(bool on, const QString& reason);

    bool Held() const { return held; }

private:
    void OnInhibitReply(QDBusPendingCallWatcher* watcher);
    void Release();

    bool wanted = false;
    bool pending = false;  // an Inhibit was sent and its reply has not arrived
    bool held = false;     // cookie is valid
    uint cookie = 0;
};
