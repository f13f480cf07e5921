// Side-by-side figures for the fetch thread, against the local content server on loopback:
//  1. streaming start on a 4 MB/s link: time from Start to data present (ideal: one header's worth
//     over the link), to the first full cache (ideal: header + pcache MiB over the link) and to an
//     opened demuxer (ideal: the bytes present when it opened over the link);
//  2. fetch throughput of the streaming client against curl, same server, same file, same run.
// Prints figures and ratios; exit 1 only when something could not be measured at all.
extern "C" {
#include <libavformat/avformat.h>
}

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>

#include "downloads/Downloader.h"
#include "media/Container.h"
#include "model/CourseFiles.h"
#include "model/VexaHeader.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("5a5b5c5d5e5f606162636465");
const QByteArray kCid = QByteArray::fromHex("7172737475767778797a7b7c");
const QString kToken = QStringLiteral("00112233445566778899aabbccddeeff");
const QByteArray kMedia = QByteArray::fromHex("0affe1d2c3b4a59687786950");
const QByteArray kBulk = QByteArray::fromHex("0affe1d2c3b4a59687786951");
// Used both for the server's rate rule and for the ideal times, so the two can't drift apart.
constexpr qint64 kThrottle = 4000000;  // bytes per second
constexpr int kRuns = 3;

QTextStream out(stdout);

// Starts with a dot because a host label such as "dl0" goes in front, and ends with a slash so
// that a file name can follow directly. The downloader and the curl URL share it.
QString Base() {
    return QLatin1Char('.') + VxServerProcess::DownloadDomain() + QLatin1Char('/') + QString::fromLatin1(kLid.toHex()) +
           QLatin1Char('/') + kToken + QLatin1Char('/') + QString::fromLatin1(kCid.toHex()) + QLatin1Char('/');
}

// True only if the program started, ended by itself within `ms` and returned 0. Its standard
// output is dropped, so it can't mix with the figures, while its errors still show.
bool RunProgram(const QString& program, const QStringList& args, int ms = 120000) {
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(program, args);
    return p.waitForFinished(ms) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Works on a copy. With kRuns at 3 it returns the middle value, and 0 for an empty list.
double Median(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// Each measured time stands beside the time the throttled link alone would need for the same
// bytes.
struct StartFigures {
    double dataMs, dataIdealMs, cacheMs, cacheIdealMs, demuxMs, demuxIdealMs;
};

// One streaming start from an empty file: what the player does when an item is opened.
bool MeasureStart(Downloader& downloader, const QString& folder, qint64 payload, StartFigures* f) {
    // A file left by the previous run would already hold data and spoil the start time.
    QFile::remove(QDir(folder).filePath(CourseFiles::MediaFileName(kMedia, false)));
    // The hooks carry the addresses of these flags, so they are declared before the container and
    // outlive it.
    std::atomic<bool> stop{false}, seek{false}, started{false};
    ContainerHooks hooks;
    hooks.stop = &stop;
    hooks.seek = &seek;
    hooks.started = &started;
    Container c(downloader, hooks);
    // 4,000,000 bytes give 1000 ms; the 2 MiB of the cache alone give about 524 ms.
    auto idealMs = [](qint64 bytes) { return 1000.0 * double(bytes) / double(kThrottle); };
    QElapsedTimer clock;
    try {
        clock.start();
        c.Open(folder, kMedia, {false, payload, 1}, 2);
        // Read as soon as Open returns, so it covers all the work Open does, not just the
        // transfer.
        f->dataMs = clock.nsecsElapsed() / 1e6;
        f->dataIdealMs = idealMs(VexaHeader::kLongest);
        if (!c.OpenDemuxer()) return false;
        f->demuxMs = clock.nsecsElapsed() / 1e6;
        // The amount is read after the demuxer has opened, since how much it needs depends on the
        // clip. Bytes that arrived in the meantime count towards the ideal too.
        f->demuxIdealMs = idealMs(downloader.BytesPresent());
        // The 2 here has to match the last argument of Open above and the "pcache 2 MiB" printed
        // by main.
        const qint64 cache = VexaHeader::kLongest + 2 * 1048576;
        // Polls every half millisecond, which bounds the precision of the figure. An item shorter
        // than `cache` would never reach the target and would hold the loop until the 60 s limit.
        while (downloader.BytesPresent() < cache && downloader.Error() == 0 && clock.elapsed() < 60000)
            QThread::usleep(500);
        f->cacheMs = clock.nsecsElapsed() / 1e6;
        f->cacheIdealMs = idealMs(cache);
    } catch (const EX& e) {
        out << "streaming start failed: kind " << e.kind << ", code " << e.code << "\n";
        return false;
    }
    c.Close();
    return true;
}

// Whole-file fetch by the streaming client; megabytes per second.
double MeasureDownloader(Downloader& downloader, const QString& folder, qint64 size) {
    const QString path = QDir(folder).filePath(CourseFiles::MediaFileName(kBulk, false));
    QFile::remove(path);
    QFile file(path);
    // Unbuffered keeps QFile from holding written data back in its own buffer.
    if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return 0;
    QElapsedTimer clock;
    clock.start();
    // Start is given the payload length without the 184-byte header, while `size` and the check
    // below count the whole file.
    downloader.Start(&file, QString::fromLatin1(kBulk.toHex()), size - 184, 1);
    while (downloader.Running() && clock.elapsed() < 300000) QThread::usleep(200);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (downloader.Error() != 0 || file.size() != size) return 0;
    return double(size) / 1e6 / seconds;
}

// The time includes starting the curl process. As in MeasureDownloader, 0 stands for a failed run.
double MeasureCurl(const VxServerProcess& server, const QString& folder, qint64 size) {
    const QString path = QDir(folder).filePath(QStringLiteral("curl.out"));
    QFile::remove(path);
    const QString url = QStringLiteral("http://dl0") + Base() + CourseFiles::MediaFileName(kBulk, false) +
                        QStringLiteral("?bytes=0&r=0&f=3&v=33");
    QElapsedTimer clock;
    clock.start();
    // The proxy option sends the request to the local server's port, so the host name in the URL
    // is never looked up by curl.
    const bool ok =
        RunProgram(QStringLiteral("curl"), {"-s", "-S", "--fail", "--noproxy", "", "-x",
                                            QStringLiteral("http://127.0.0.1:%1").arg(server.Port()), "-o", path, url});
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ok || QFileInfo(path).size() != size) return 0;
    return double(size) / 1e6 / seconds;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Keeps FFmpeg's own log messages out of the printed figures.
    av_log_set_level(AV_LOG_QUIET);
    QTemporaryDir dir;
    const QString folder = dir.path();

    // A packed clip for the streaming start and a bulk file for throughput.
    const QString clip = dir.filePath(QStringLiteral("clip.mp4"));
    const QString packed = dir.filePath(QStringLiteral("packed.vexa"));
    // With VX_BINARY_DIR unset the path starts at "/tools", where the program is unlikely to be,
    // and the run ends with the message below.
    const QString vxtool = qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tools/vxtool/vxtool");
    // The order matters: vxtool reads the clip ffmpeg writes, and || skips it when ffmpeg has
    // failed.
    if (!RunProgram(QStringLiteral("ffmpeg"), {"-loglevel",
                                               "error",
                                               "-y",
                                               "-f",
                                               "lavfi",
                                               "-i",
                                               "testsrc2=size=640x360:rate=25:duration=20",
                                               "-f",
                                               "lavfi",
                                               "-i",
                                               "sine=frequency=440:duration=20",
                                               "-c:v",
                                               "mpeg4",
                                               "-q:v",
                                               "2",
                                               "-c:a",
                                               "aac",
                                               "-b:a",
                                               "64k",
                                               "-shortest",
                                               clip}) ||
        !RunProgram(vxtool, {QStringLiteral("pack"), clip, QString::fromLatin1(kMedia.toHex()), packed})) {
        out << "cannot make the clip (ffmpeg, vxtool)\n";
        return 1;
    }
    QFile packedFile(packed);
    packedFile.open(QIODevice::ReadOnly);
    const QByteArray media = packedFile.readAll();
    QByteArray bulk = VexaHeader::Build(3, kBulk);
    // Resizing keeps the header at the front; the new bytes have no defined value until the random
    // fill below. 96 MiB is a multiple of 4, so the fill reaches the last byte.
    bulk.resize(184 + 96 * 1048576);
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(bulk.data() + 184), (bulk.size() - 184) / 4);

    VxServerProcess server;
    if (!server.IsRunning()) {
        out << "vxserver: " << server.ErrorString() << "\n";
        return 1;
    }
    // Stored under the same ids and token that Base() puts into the address, otherwise the
    // requests wouldn't find the files.
    server.PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kMedia, false), media);
    server.PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kBulk, false), bulk);
    // One downloader serves all runs of both parts, so each measurement starts it again on a
    // freshly emptied file.
    Downloader downloader;
    downloader.SetBase(Base());

    out << "streaming start, " << media.size() << "-byte item, link throttled to " << kThrottle / 1e6
        << " MB/s, pcache 2 MiB, median of " << kRuns << "\n";
    VxFault throttle;
    throttle.target = QStringLiteral("dl");
    throttle.rate = kThrottle;
    server.SetRules({throttle});
    QVector<double> data, dataIdeal, cache, cacheIdeal, demux, demuxIdeal;
    for (int i = 0; i < kRuns; ++i) {
        StartFigures f;
        // The item's length includes the header, hence the 184 taken off. One failed start ends
        // the benchmark, as no median is then possible.
        if (!MeasureStart(downloader, folder, media.size() - 184, &f)) return 1;
        data << f.dataMs, dataIdeal << f.dataIdealMs, cache << f.cacheMs, cacheIdeal << f.cacheIdealMs;
        demux << f.demuxMs, demuxIdeal << f.demuxIdealMs;
    }
    // The ratio is replaced by a dash when the ideal is 1 ms or less, that is 4,000 bytes at this
    // rate, where fixed delays would make it meaningless.
    auto line = [](const char* what, double ms, double idealMs) {
        out << QStringLiteral("  %1 %2 ms   ideal %3 ms   excess %4 ms   ratio %5\n")
                   .arg(QLatin1String(what), -24)
                   .arg(ms, 8, 'f', 1)
                   .arg(idealMs, 8, 'f', 1)
                   .arg(ms - idealMs, 7, 'f', 1)
                   .arg(idealMs > 1 ? QString::number(ms / idealMs, 'f', 2) : QStringLiteral("  -"));
    };
    line("Start to data present", Median(data), Median(dataIdeal));
    line("Start to demuxer open", Median(demux), Median(demuxIdeal));
    line("Start to first full cache", Median(cache), Median(cacheIdeal));

    // Without this both clients would be held to the 4 MB/s of the first part and the ratio would
    // say nothing.
    server.ClearRules();
    out << "fetch throughput, " << bulk.size() / 1048576 << " MiB from the same server, unthrottled, median of "
        << kRuns << "\n";
    QVector<double> ours, curl;
    // The clients take turns, so changes in the machine's load fall on both.
    for (int i = 0; i < kRuns; ++i) {
        server.Reset();
        ours << MeasureDownloader(downloader, folder, bulk.size());
        curl << MeasureCurl(server, folder, bulk.size());
    }
    // Failed runs count as 0: results of 0, 400 and 420 still give 400, but two failures out of
    // three give 0.
    const double o = Median(ours), c = Median(curl);
    out << QStringLiteral(
               "  streaming client %1 MB/s\n  curl             %2 MB/s\n  ratio            %3 (goal >= 0.90)\n")
               .arg(o, 7, 'f', 1)
               .arg(c, 7, 'f', 1)
               .arg(c > 0 ? o / c : 0.0, 5, 'f', 2);
    out.flush();
    // Fails only when a median is 0; missing the 0.90 goal still exits with 0.
    return o > 0 && c > 0 ? 0 : 1;
}
