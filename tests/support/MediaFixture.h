#pragma once
// Media made by the tests themselves: an ffmpeg lavfi clip packed by our own `vxtool pack`, and the
// names that put it on the local content server.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "support/VxServerProcess.h"

namespace media {
inline const QByteArray kLid = QByteArray::fromHex("5a5b5c5d5e5f606162636465");
inline const QByteArray kCid = QByteArray::fromHex("7172737475767778797a7b7c");
inline const QString kToken = QStringLiteral("00112233445566778899aabbccddeeff");
inline const QByteArray kItem = QByteArray::fromHex("0affe1d2c3b4a59687786950");

// Runs a program to its end within `ms`; the text of what went wrong, or empty.
inline QString Run(const QString& program, const QStringList& args, int ms = 60000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000)) return program + QStringLiteral(" did not start");
    if (!p.waitForFinished(ms)) {
        p.kill();
        p.waitForFinished(5000);
        return program + QStringLiteral(" did not finish");
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return program + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAll());
    return QString();
}

inline QString Vxtool() {
    return qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tools/vxtool/vxtool");
}

// A clip with video and a sine tone. `seconds` long; `heavy` gives about 330 KB per second, so that
// a fetch takes several cache's worths.
inline QString MakeClip(const QString& path, int seconds, bool heavy) {
    const QString size = heavy ? QStringLiteral("640x360") : QStringLiteral("160x120");
    const QString d = QString::number(seconds);
    return Run(QStringLiteral("ffmpeg"), {"-loglevel",
                                          "error",
                                          "-y",
                                          "-f",
                                          "lavfi",
                                          "-i",
                                          "testsrc2=size=" + size + ":rate=25:duration=" + d,
                                          "-f",
                                          "lavfi",
                                          "-i",
                                          "sine=frequency=440:sample_rate=44100:duration=" + d,
                                          "-c:v",
                                          "mpeg4",
                                          "-q:v",
                                          heavy ? "2" : "5",
                                          "-c:a",
                                          "aac",
                                          "-b:a",
                                          "64k",
                                          "-shortest",
                                          path});
}

// Packs `clip` for `item` into `out`; the packed bytes, or empty with *error set.
inline QByteArray Pack(const QString& clip, const QByteArray& item, const QString& out, QString* error) {
    *error = Run(Vxtool(), {QStringLiteral("pack"), clip, QString::fromLatin1(item.toHex()), out});
    if (!error->isEmpty()) return QByteArray();
    QFile f(out);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + out;
        return QByteArray();
    }
    return f.readAll();
}

// "." + download domain + "/" + lid + "/" + token + "/" + cid + "/", as the application core builds it.
inline QString DownloadBase() {
    return QLatin1Char('.') + VxServerProcess::DownloadDomain() + QLatin1Char('/') + QString::fromLatin1(kLid.toHex()) +
           QLatin1Char('/') + kToken + QLatin1Char('/') + QString::fromLatin1(kCid.toHex()) + QLatin1Char('/');
}

inline bool WriteFile(const QString& path, const QByteArray& data) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(data) == data.size();
}

inline QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace media
