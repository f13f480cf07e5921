#pragma once
#include <QDBusAbstractAdaptor>
#include <QStringList>

class MprisService;

// The interface "org.mpris.MediaPlayer2" of the media player object: who we are, and the two
// requests a desktop may make of the application itself.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ CanQuit)
    Q_PROPERTY(bool CanRaise READ CanRaise)
    Q_PROPERTY(bool HasTrackList READ HasTrackList)
    Q_PROPERTY(QString Identity READ Identity)
    Q_PROPERTY(QStringList SupportedUriSchemes READ SupportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ SupportedMimeTypes)
    Q_PROPERTY(QString DesktopEntry READ DesktopEntry)
public:
    explicit MprisRoot(MprisService* service);

    bool CanQuit() const { return true; }
    bool CanRaise() const { return true; }
    bool HasTrackList() const { return false; }
    QString Identity() const;
    // The desktop entry's name without ".desktop", from which the desktop takes our icon and name.
    QString DesktopEntry() const;
    // Items are opened from the course page only, never from a URI or a file.
    QStringList SupportedUriSchemes() const { return {}; }
    QStringList SupportedMimeTypes() const { return {}; }

public slots:
    void Raise();
    void Quit();

private:
    MprisService* service_;
};
