// Fetch throughput of the streaming client and of the download manager against curl, all three from
// the same nginx serving the download hosts from a static folder (deploy/nginx/vx-nginx on
// 127.0.0.1), interleaved in the same run: a whole file from byte 0, and a resume from the middle,
// which nginx serves as a 206 to "Range: bytes=N-". The manager runs as the download list runs it: a
// row of the downloads table in a throw-away profile, handed by the queue to its worker thread.
// Prints figures and ratios; exit 1 only when something could not be measured at all.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <mutex>

#include "core/Database.h"
#include "downloads/DownloadQueue.h"
#include "downloads/Downloader.h"
#include "downloads/Protocol.h"
#include "model/CourseFiles.h"
#include "model/Ids.h"
#include "model/VexaHeader.h"
#include "support/DownloadCourse.h"
#include "support/NginxHosts.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("5a5b5c5d5e5f606162636465");
const QByteArray kCid = QByteArray::fromHex("7172737475767778797a7b7c");
const QString kToken = QStringLiteral("00112233445566778899aabbccddeeff");
const QByteArray kBulk = QByteArray::fromHex("0affe1d2c3b4a59687786951");
constexpr int kRuns = 3;
constexpr qint64 kSize = 184 + 96 * 1048576;

QTextStream out(stdout);

QString Base() {
    return Protocol::DownloadBase(VxServerProcess::DownloadDomain(), kLid, kToken, kCid);
}

double Median(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// The streaming client fetching the rest of a file that holds `held` bytes; megabytes per second of
// what it fetched.
double MeasureDownloader(Downloader& downloader, const QString& path, const QByteArray& bulk, qint64 held) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) return 0;
    file.write(bulk.constData(), held);
    QElapsedTimer clock;
    clock.start();
    downloader.Start(&file, Ids::ToHex(kBulk), kSize - 184, 1);
    while (downloader.Running() && clock.elapsed() < 300000) QThread::usleep(200);
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (downloader.Error() != 0 || file.size() != kSize) return 0;
    return double(kSize - held) / 1e6 / seconds;
}

// Whether the file at `path` holds exactly `bulk`, read in steps outside the timed part.
bool SameAs(const QString& path, const QByteArray& bulk) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() != bulk.size()) return false;
    for (qint64 at = 0; at < bulk.size();) {
        const QByteArray chunk = file.read(1048576);
        if (chunk.isEmpty() || chunk != QByteArray::fromRawData(bulk.constData() + at, chunk.size())) return false;
        at += chunk.size();
    }
    return true;
}

// The download manager fetching the rest of a file that holds `held` bytes, timed from the moment the
// row is stored and handed to the worker until the list is empty again (the row deleted once the file
// is complete); megabytes per second of what it fetched, 0 when the file did not end byte-identical.
// `adding`: the milliseconds the row took to be stored and handed over (a database commit), which
// is not fetching and on a loaded disk can be as long as the transfer.
double MeasureManager(DownloadQueue& queue, const DownloadCourse& course, const QByteArray& bulk, qint64 held,
                      double* adding) {
    if (!course.PutLocal(kBulk, bulk, held)) return 0;
    QEventLoop loop;
    const QMetaObject::Connection done = QObject::connect(&queue, &DownloadQueue::EmptyChanged, &loop, [&](bool empty) {
        if (empty) loop.quit();
    });
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    if (!queue.AddDownload(course.lid, course.cid, kBulk, false, kSize - 184, QStringLiteral("bench"))) return 0;
    const qint64 handed = clock.nsecsElapsed();
    loop.exec();
    const double seconds = (clock.nsecsElapsed() - handed) / 1e9;
    *adding = handed / 1e6;
    QObject::disconnect(done);
    if (!queue.Rows().isEmpty() || !SameAs(course.LocalPath(kBulk), bulk)) return 0;
    return double(kSize - held) / 1e6 / seconds;
}

double MeasureCurl(const NginxHosts& hosts, const QString& path, qint64 held) {
    QFile::remove(path);
    const QString url = QStringLiteral("http://dl0") + Base() + CourseFiles::MediaFileName(kBulk, false) +
                        Protocol::StreamingQuery(held, 0, 3);
    QStringList args{
        "-s", "-S", "--fail", "--noproxy", "", "-x", QStringLiteral("http://127.0.0.1:%1").arg(hosts.Port()),
        "-o", path};
    if (held > 0) args << "-r" << QStringLiteral("%1-").arg(held);
    args << url;
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("curl"), args);
    const bool ok = p.waitForFinished(300000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    const double seconds = clock.nsecsElapsed() / 1e9;
    if (!ok || QFileInfo(path).size() != kSize - held) return 0;
    return double(kSize - held) / 1e6 / seconds;
}
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir dir;
    // The manager's rows live in a throw-away profile.
    qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
    QCoreApplication app(argc, argv);
    if (!OpenDatabase()) {
        out << "no database\n";
        return 1;
    }
    QByteArray bulk = VexaHeader::Build(3, kBulk);
    bulk.resize(int(kSize));
    QRandomGenerator random(7);
    random.fillRange(reinterpret_cast<quint32*>(bulk.data() + 184), int((bulk.size() - 184) / 4));

    NginxHosts hosts;
    if (!hosts.IsRunning()) {
        out << "nginx: " << hosts.ErrorString() << "\n";
        return 1;
    }
    hosts.PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kBulk, false), bulk);
    DownloadCourse course;
    course.lid = kLid;
    course.cid = kCid;
    course.token = kToken;
    if (!course.Store(dir.filePath(QStringLiteral("course")))) {
        out << "no course rows\n";
        return 1;
    }
    std::mutex fileLock;
    DownloadQueue queue(&fileLock, VxServerProcess::DownloadDomain());
    queue.SetSchedule(0, 24);  // all day: a row is handed to the worker as soon as it is added
    Downloader downloader;
    downloader.SetBase(Base());
    const QString ours = dir.filePath(CourseFiles::MediaFileName(kBulk, false));
    const QString theirs = dir.filePath(QStringLiteral("curl.out"));

    bool measured = true;
    for (const qint64 held : {qint64(0), kSize / 2}) {
        out << (held ? "resume from the middle (206)" : "whole file (200)") << ", " << (kSize - held) / 1048576
            << " MiB from nginx on loopback, median of " << kRuns << "\n";
        QVector<double> o, m, c, a;
        for (int i = 0; i < kRuns; ++i) {
            double adding = 0;
            o << MeasureDownloader(downloader, ours, bulk, held);
            m << MeasureManager(queue, course, bulk, held, &adding);
            c << MeasureCurl(hosts, theirs, held);
            a << adding;
        }
        const double mo = Median(o), mm = Median(m), mc = Median(c);
        out << QStringLiteral(
                   "  streaming client %1 MB/s   ratio %2\n  download manager %3 MB/s   ratio %4"
                   "   (adding the row took %5 ms more)\n  curl             %6 MB/s\n")
                   .arg(mo, 7, 'f', 1)
                   .arg(mc > 0 ? mo / mc : 0.0, 5, 'f', 2)
                   .arg(mm, 7, 'f', 1)
                   .arg(mc > 0 ? mm / mc : 0.0, 5, 'f', 2)
                   .arg(Median(a), 0, 'f', 0)
                   .arg(mc, 7, 'f', 1);
        out.flush();
        measured = measured && mo > 0 && mm > 0 && mc > 0;
    }
    out.flush();
    return measured ? 0 : 1;
}
