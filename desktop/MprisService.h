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
    bool Registered() const { return registered_; }

    void SetStatus(const QString& status);  // "Playing", "Paused" or "Stopped"
    void SetMetadata(const QVariantMap& metadata);
    void SetPosition(qint64 microseconds);  // not announced: the desktop asks for it when it needs it
    void SetRate(double rate);
    void SetVolume(double volume);           // 0 to 1
    void SetCanSeek(bool can);               // an item is open
    void AnnounceJump(qint64 microseconds);  // the Seeked signal after the item jumped

    QString Status() const { return status_; }
    QVariantMap Metadata() const { return metadata_; }
    qint64 Position() const { return position_; }
    double Rate() const { return rate_; }
    double Volume() const { return volume_; }
    bool CanSeek() const { return canSeek_; }

signals:
    void PlayPauseCalled();
    void PlayCalled();
    void PauseCalled();
    void RaiseCalled();
    void QuitCalled();
    void SeekCalled(qint64 offset);                                 // microseconds, relative
    void SetPositionCalled(const QString& track, qint64 position);  // microseconds, absolute
    void VolumeSet(double volume);                                  // within 0 to 1
    void RateSet(double rate);                                      // within the rate limits
    void Jumped(qint64 position);                                   // relayed as Seeked

private:
    void Announce(const QVariantMap& changed);

    bool registered_ = false;
    QString status_ = QStringLiteral("Stopped");
    QVariantMap metadata_;
    qint64 position_ = 0;
    double rate_ = 1.0;
    double volume_ = 0.5;
    bool canSeek_ = false;
};
