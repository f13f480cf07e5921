/*
 * Makes short MP4 clips with the ffmpeg tool, stores them behind a version-3 header, and records
 * what a Decoder reports while playing them. The argument builders choose inputs and codecs, Make
 * runs the tool on them, and Pack gives the bytes an id and writes the file that the Clip names.
 * Recorder numbers second reports and pictures from one counter, so their order across both lists
 * can be checked.
 */
#include "support/PlaybackFixture.h"

#include <QAudioDeviceInfo>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "model/CourseFiles.h"
#include "model/VexaHeader.h"

extern "C" {
#include <libavutil/frame.h>
}

MediaMaker::MediaMaker() {
    storage_ = QDir(dir_.path()).filePath(QStringLiteral("storage"));
    QDir().mkpath(storage_);
}

// The sine source is mono, so "-ac 2" makes it stereo. "-g" equal to `fps` keeps keyframes at most
// one second apart: 25 frames at 25 fps.
QStringList MediaMaker::AudioVideo(int seconds, int width, int height, int fps) {
    const QString d = QString::number(seconds);
    return {
        "-f",       "lavfi",
        "-i",       QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4").arg(width).arg(height).arg(fps).arg(d),
        "-f",       "lavfi",
        "-i",       QStringLiteral("sine=frequency=440:sample_rate=44100:duration=%1").arg(d),
        "-ac",      "2",
        "-c:v",     "libx264",
        "-preset",  "ultrafast",
        "-pix_fmt", "yuv420p",
        "-g",       QString::number(fps),
        "-c:a",     "aac",
        "-b:a",     "64k",
        "-shortest"};
}

QStringList MediaMaker::AudioOnly(int seconds, const QString& layout, const QString& codec) {
    return {"-f",
            "lavfi",
            "-i",
            QStringLiteral("sine=frequency=330:sample_rate=44100:duration=%1,aformat=channel_layouts=%2")
                .arg(seconds)
                .arg(layout),
            "-c:a",
            codec,
            "-b:a",
            "96k"};
}

QStringList MediaMaker::VideoOnly(int seconds, int width, int height, int fps) {
    return {"-f",
            "lavfi",
            "-i",
            QStringLiteral("testsrc2=size=%1x%2:rate=%3:duration=%4").arg(width).arg(height).arg(fps).arg(seconds),
            "-c:v",
            "libx264",
            "-preset",
            "ultrafast",
            "-pix_fmt",
            "yuv420p",
            "-g",
            QString::number(fps)};
}

Clip MediaMaker::Make(const QString& name, const QStringList& args) {
    const QString out = QDir(dir_.path()).filePath(name + QStringLiteral(".mp4"));
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"),
             QStringList{"-y", "-loglevel", "error"} + args + QStringList{"-movflags", "+faststart", out});
    // waitForFinished() is false both when the tool cannot start and when it runs past 60 seconds;
    // the exit code covers the rest.
    if (!ff.waitForFinished(60000) || ff.exitCode() != 0) {
        error_ =
            QStringLiteral("ffmpeg failed for %1: %2").arg(name, QString::fromLocal8Bit(ff.readAllStandardError()));
        return {};
    }
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("cannot read %1").arg(out);
        return {};
    }
    return Pack(name, f.readAll());
}

// Ids are zero except for the last two bytes, which hold the counter high byte first: clip 258
// ends in 1, 2. The same payload packed twice thus gives two files. The name plays no part.
Clip MediaMaker::Pack(const QString&, const QByteArray& payload) {
    Clip c;
    c.id = QByteArray(12, '\0');
    c.id[10] = char(next_ >> 8);
    c.id[11] = char(next_ & 0xff);
    ++next_;
    c.size = payload.size();
    c.payload = payload;
    c.file = QDir(storage_).filePath(CourseFiles::MediaFileName(c.id, false));
    QFile f(c.file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error_ = QStringLiteral("cannot write %1").arg(c.file);
        return {};
    }
    f.write(VexaHeader::Build(3, c.id));
    f.write(payload);
    return c;
}

QByteArray Clip::Packed() const {
    return VexaHeader::Build(3, id) + payload;
}

// The header counts towards `bytes`. The file is rewritten from memory, so a later, larger limit
// brings bytes back, and one beyond the packed size restores the whole file and still succeeds.
bool Clip::KeepOnly(qint64 bytes) const {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return f.write(Packed().left(int(bytes))) == qMin<qint64>(bytes, Packed().size());
}

// `profile_` is constructed before this body runs, so OpenDatabase() already sees the temporary
// XDG_DATA_HOME.
PlaybackProfile::PlaybackProfile() {
    ok_ = OpenDatabase();
    settings_ = std::make_unique<Settings>();
    settings_->Load();
}

Recorder::Recorder(Decoder* decoder) {
    clock.start();
    connect(decoder, &Decoder::Started, this, [this](quint64, int width, int height) {
        startedWidth = width;
        startedHeight = height;
        ++starts;
    });
    connect(decoder, &Decoder::Playing, this, [this](int s, bool after) {
        seconds.append({s, after, clock.elapsed(), seq++});
    });
    connect(decoder, &Decoder::Paint, this, [this](AVFrame* f) {
        pictures.append({f->width, f->height, f->format, f->pts, clock.elapsed(), seq++});
        av_frame_free(&f);  // the receiver owns it
    });
    connect(decoder, &Decoder::Error, this, [this](int kind, int code, const QString& m) {
        errors.append({kind, code, m});
    });
    connect(decoder, &Decoder::Loading, this, [this](double p, const QString&) { progress.append(p); });
    connect(decoder, &Decoder::Downloading, this, [this](int s) { downloaded.append(s); });
}

// Numbering restarts at 0, so a `seq` kept from before a reset cannot be compared with later ones.
void Recorder::Reset() {
    seconds.clear();
    pictures.clear();
    errors.clear();
    progress.clear();
    downloaded.clear();
    startedWidth = startedHeight = -1;
    seq = 0;
    starts = 0;
    clock.restart();
}

// Gives a list index, not a `seq`. After a seek back, reports 0, 1, 2, 1 give index 1 for second
// 1.
int Recorder::IndexOfSecond(int second) const {
    for (int i = 0; i < seconds.size(); ++i)
        if (seconds[i].second == second) return i;
    return -1;
}

int Recorder::PicturesBefore(int before) const {
    int n = 0;
    for (const Picture& p : pictures)
        if (p.seq < before) ++n;
    return n;
}

// Skips negative marks such as the -2 that Ended() looks for: 0, 1, 2, -2 gives 2.
int Recorder::LastSecond() const {
    for (int i = seconds.size() - 1; i >= 0; --i)
        if (seconds[i].second >= 0) return seconds[i].second;
    return -1;
}

QString AudioDeviceProblem() {
    const QAudioDeviceInfo d = QAudioDeviceInfo::defaultOutputDevice();
    if (!d.isNull() && !d.deviceName().isEmpty()) return QString();
    return QStringLiteral(
        "no audio output device: start a sound server first "
        "(pulseaudio --start --exit-idle-time=-1, as scripts/test does)");
}

// An unset, non-numeric or below-2 scale changes nothing; a scale of 3 turns 5000 into 15000.
int Ms(int ms) {
    bool ok = false;
    const int scale = qEnvironmentVariableIntValue("VX_WAIT_SCALE", &ok);
    return ok && scale > 1 ? ms * scale : ms;
}
