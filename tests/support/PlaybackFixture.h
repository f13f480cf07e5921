#pragma once
// Shared by the playback tests: short media items made with the ffmpeg tool and packed as ".vexa"
// files into a course storage folder, a fresh profile with its database and settings, and a
// recorder that receives the Decoder's signals on the test thread the way the player area does.
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

#include "core/Settings.h"
#include "media/Decoder.h"
#include "support/TestProfile.h"

struct Clip {
    QByteArray id;       // 12 bytes
    qint64 size = 0;     // payload bytes
    QByteArray payload;  // the MP4 as packed
    QString file;        // the packed file in the storage folder

    QByteArray Packed() const;          // header and payload, as the server holds it
    bool KeepOnly(qint64 bytes) const;  // cuts the local file to its first `bytes` bytes

    MediaRequest Request() const {
        MediaRequest r;
        r.id = id;
        r.size[0] = size;
        r.cdn[0] = 1;
        return r;
    }
};

// Makes media once per test executable. Every file lives in one temporary folder.
class MediaMaker {
public:
    MediaMaker();
    QString Storage() const { return storage_; }

    // Runs "ffmpeg -y -loglevel error <args> <out.mp4>" (moov first) and packs the result as a
    // version-3 file named after `id`. Empty file name on failure, with the reason in Error().
    Clip Make(const QString& name, const QStringList& args);
    // Packs bytes as they are (a payload the demuxer cannot read, a damaged copy).
    Clip Pack(const QString& name, const QByteArray& payload);
    QString Error() const { return error_; }

    // The common items: sound and picture for `seconds` at `fps`; stereo AAC at 44100 Hz.
    static QStringList AudioVideo(int seconds, int width, int height, int fps);
    static QStringList AudioOnly(int seconds, const QString& layout, const QString& codec = QStringLiteral("aac"));
    static QStringList VideoOnly(int seconds, int width, int height, int fps);

private:
    QTemporaryDir dir_;
    QString storage_;
    QString error_;
    int next_ = 1;
};

// A profile with its database and the shared settings record, for one test executable.
class PlaybackProfile {
public:
    PlaybackProfile();
    Settings& settings() { return *settings_; }
    bool ok() const { return ok_; }

private:
    TestProfile profile_;
    std::unique_ptr<Settings> settings_;
    bool ok_ = false;
};

// Lives on the test thread; every Decoder signal arrives here queued, as in the window.
class Recorder : public QObject {
    Q_OBJECT
public:
    struct Second {
        int second;
        bool afterSeek;
        qint64 ms;
        int seq;
    };
    struct Picture {
        int width;
        int height;
        int format;
        int64_t pts;
        qint64 ms;
        int seq;
    };
    struct Failure {
        int kind;
        int code;
        QString message;
    };

    explicit Recorder(Decoder* decoder);

    QList<Second> seconds;
    QList<Picture> pictures;
    QList<Failure> errors;
    QList<double> progress;
    QList<int> downloaded;
    int startedWidth = -1, startedHeight = -1, starts = 0;
    QElapsedTimer clock;
    int seq = 0;  // counts every recorded signal, so that the lists can be ordered against each other

    void Reset();
    int IndexOfSecond(int second) const;  // first report of `second`, -1 when none
    bool Ended() const { return IndexOfSecond(-2) >= 0; }
    int LastSecond() const;             // the last report >= 0, -1 when none
    int PicturesBefore(int seq) const;  // pictures recorded before the signal numbered `seq`
};

// A wait limit in milliseconds, stretched by VX_WAIT_SCALE on slow builds (scripts/sanitize sets it):
// limits only, never the timing a test measures.
int Ms(int ms);

// The failure text when the machine has no audio output: playback tests cannot run without one.
QString AudioDeviceProblem();
