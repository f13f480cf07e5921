#pragma once
#include <QObject>
#include <QString>
#include <QVariantMap>

// The media player object that the desktop talks to on the session bus (MPRIS 2): the name
// "org.mpris.MediaPlayer2.veldmark", the object "/org/mpris/MediaPlayer2". The desktop routes its
// media keys and its own player controls here; they leave as the signals below. The window's state
// goes out as properties, and every change of them is announced with PropertiesChanged, which is how
// the desktop learns about it.
// GUI thread only; the bus delivers calls to this thread.
class MprisService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.veldmark";
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";

    explicit MprisService(QObject* parent = nullptr);
    ~MprisService() override;

    // Publishes the object and takes the name; false without a session bus or when another
    // process holds the name. Nothing is published then.
    bool Register();
    bool Registered() const { return registered; }

    void SetStatus(const QString& status);  // "Playing", "Paused" or "Stopped"
    void SetMetadata(const QVariantMap& metadata);
    void SetPosition(qint64 microseconds);  // not announced: the desktop asks for it when it needs it
    void SetRate(double rate);

    QString Status() const { return status; }
    QVariantMap Metadata() const { return metadata; }
    qint64 Position() const { return position; }
    double Rate() const { return rate; }

signals:
    void PlayPauseCalled();
    void PlayCalled();
    void PauseCalled();
    void RaiseCalled();
    void QuitCalled();

private:
    void Announce(const QVariantMap& changed);

    bool registered = false;
    QString status = QStringLiteral("Stopped");
    QVariantMap metadata;
    qint64 position = 0;
    double rate = 1.0;
};
