#pragma once
#include <QByteArray>
#include <QObject>
#include <QString>

class Win;

// A short scripted session on the real window: the library, the course, five seconds of the first
// lecture streaming, the audio lecture queued for download and the list while it arrives, then
// closing. A screenshot of the window is written at every step.
class DemoScript : public QObject {
    Q_OBJECT
public:
    DemoScript(const QString& outDir, const QByteArray& lid, const QByteArray& cid);
    void Start();

private:
    void Step();
    void Shot(const QString& name);
    Win* Window() const;
    bool QueueAudioLecture(Win* win);
    bool DownloadShown(Win* win);

    QString outDir;
    QByteArray lid, cid;
    int stage = 0;
    int waited = 0;  // ticks spent in the current stage
};
