#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QWidget;
class Win;

// A scripted session on the real window: the library, the course, five seconds of the first
// lecture streaming, the text page, the checkpoint exam failed and then passed once its wait is
// over, the unlocked lecture, the audio lecture queued for download and the list while it arrives,
// then closing. A screenshot of the window is written at each step.
// Each step is a function on its own, polled every tick until it reports that it is done.
class DemoScript : public QObject {
    Q_OBJECT
public:
    DemoScript(const QString& outDir, const QByteArray& lid, const QByteArray& cid);
    void Start();

private:
    struct Stage {
        QString name;
        std::function<bool(Win*)> run;  // true when the step is done
        int limitTicks;
    };
    void Step();
    void Shot(const QString& name);
    Win* Window() const;
    void AddStage(const QString& name, std::function<bool(Win*)> run, int limitTicks = 240);
    void AddExamStages();
    void AddSpokenSearchStages();
    static void Type(QWidget* widget, const QString& text);
    static void Click(QWidget* widget);
    bool QueueAudioLecture(Win* win);
    bool DownloadShown(Win* win);

    QString outDir_;
    QByteArray lid_, cid_;
    QList<Stage> stages_;
    int stage_ = 0;
    int waited_ = 0;  // ticks spent in the current stage
    int phase_ = 0;   // where a step of several parts has got to
};
