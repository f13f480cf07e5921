// Side-by-side figures for the download manager, against the local content server on loopback:
//  1. resident memory while a 1 GiB file arrives, first thing after start-up: peak growth over the
//     level before the download;
//  2. throughput and CPU seconds per GB of a whole-file background download against curl fetching the
//     same file from the same server to a file (median of three runs each, interleaved).
// Prints figures and ratios; exit 1 only when something could not be measured at all.
// Arguments: [MiB of the throughput file, 256] [MiB of the memory file, 1024].
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <sys/resource.h>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "downloads/DownloadQueue.h"
#include "model/VexaHeader.h"
#include "support/DownloadCourse.h"
#include "support/VxServerProcess.h"

namespace {
QTextStream out(stdout);

// Adds user and system time of `who`. RUSAGE_SELF takes in every thread of this process, while
// RUSAGE_CHILDREN counts a child only once it has ended and been waited for.
double CpuSeconds(int who) {
    rusage u{};
    getrusage(who, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Takes the number out of a line such as "VmRSS:   20480 kB", which gives 20480. An unreadable
// file or an absent line gives 0.
qint64 RssKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

// Sorts its own copy, so the caller's order stays. Three values give index 1, the true middle; an
// even count gives the upper of the two middle ones.
double Median(QVector<double> v) {
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

// A media file of `payload` random bytes written straight into the server's folder, 1 MiB at a time.
bool ServeLarge(const VxServerProcess& server, const DownloadCourse& course, const QByteArray& mid, qint64 payload) {
    const QString path =
        server.Folder() + QStringLiteral("/dl") +
        VxServerProcess::MediaPath(course.lid, course.token, course.cid, DownloadCourse::FileName(mid));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The header comes on top of `payload`, so the finished file is payload + 184 bytes, the size
    // that the checks in Manager and Curl expect.
    f.write(VexaHeader::Build(3, mid));
    QByteArray chunk(1048576, 0);
    // A fixed seed makes the content the same on each start of the benchmark.
    QRandomGenerator random(3);
    // `left` may end below zero: 1.5 MiB writes a full chunk, then half of one, and stops at -0.5
    // MiB.
    for (qint64 left = payload; left > 0; left -= chunk.size()) {
        // fillRange counts 32-bit words, not bytes, hence the division by 4.
        random.fillRange(reinterpret_cast<quint32*>(chunk.data()), chunk.size() / 4);
        const qint64 n = std::min<qint64>(left, chunk.size());
        if (f.write(chunk.constData(), n) != n) return false;
    }
    return true;
}

struct Run {
    double seconds = 0, cpu = 0;
    qint64 peakGrowthKiB = 0;
    bool ok = false;
};

// One whole download by the manager, from an empty local file, timed until its row leaves the list.
Run Manager(DownloadQueue& queue, const DownloadCourse& course, const QByteArray& mid, qint64 payload) {
    QFile::remove(course.LocalPath(mid));
    Run run;
    const qint64 base = RssKiB();
    qint64 peak = base;
    QTimer sampler;
    // The timer fires only while an event loop runs in this thread, so the samples are taken
    // inside loop.exec() below.
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, RssKiB()); });
    sampler.start(20);
    const double cpu0 = CpuSeconds(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    if (!queue.AddDownload(course.lid, course.cid, mid, false, payload, QStringLiteral("bench"))) return run;
    QEventLoop loop;
    // With `loop` as the context object the connection ends when this function returns; the queue
    // outlives the call and would otherwise call a lambda whose captures are gone.
    QObject::connect(&queue, &DownloadQueue::EmptyChanged, &loop, [&](bool empty) {
        if (empty) loop.quit();
    });
    // Gives up after ten minutes. The row is then still listed, so `ok` comes out false below.
    QTimer::singleShot(600000, &loop, &QEventLoop::quit);
    loop.exec();
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.cpu = CpuSeconds(RUSAGE_SELF) - cpu0;
    // One last reading catches growth since the latest 20 ms tick. As `peak` starts at `base`, the
    // result can't be negative.
    run.peakGrowthKiB = std::max(peak, RssKiB()) - base;
    // An empty list alone doesn't prove success, so the local file must also have its full length,
    // header included.
    run.ok = queue.Rows().isEmpty() && QFileInfo(course.LocalPath(mid)).size() == payload + 184;
    return run;
}

// Fetches the file that ServeLarge wrote, as a child process. `size` is the whole file with its
// header, whereas Manager takes the payload alone.
Run Curl(const VxServerProcess& server, const DownloadCourse& course, const QByteArray& mid, qint64 size,
         const QString& target) {
    QFile::remove(target);
    Run run;
    const QString url =
        QStringLiteral("http://dl0.") + VxServerProcess::DownloadDomain() +
        VxServerProcess::MediaPath(course.lid, course.token, course.cid, DownloadCourse::FileName(mid)) +
        QStringLiteral("?r=0&f=3&v=33&bytes=0");
    // The counter sums all children waited for so far, earlier curl runs included, so only the
    // difference belongs to this run.
    const double cpu0 = CpuSeconds(RUSAGE_CHILDREN);
    QElapsedTimer clock;
    clock.start();
    QProcess p;
    // Lets curl's error messages through to the terminal; -s silences its progress display and -S
    // keeps the errors.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral("curl"), {"-s", "-S", "--fail", "--noproxy", "", "-x",
                                     QStringLiteral("http://127.0.0.1:%1").arg(server.Port()), "-o", target, url});
    // --fail turns an HTTP error status into a non-zero exit code, so an error page isn't taken
    // for the file. The wait must also come before the CPU reading, which counts only finished
    // children.
    run.ok = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.cpu = CpuSeconds(RUSAGE_CHILDREN) - cpu0;
    run.ok = run.ok && QFileInfo(target).size() == size;
    return run;
}
}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir home;
    // Must be set before the database is opened, so that the data folder lies in the temporary
    // directory and not in the user's profile.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    const qint64 mib = 1048576;
    // Text that isn't a number becomes 0. Arguments "64 0" skip the memory part and measure
    // throughput with 64 MiB.
    const qint64 speedMiB = argc > 1 ? QByteArray(argv[1]).toLongLong() : 256;
    const qint64 memoryMiB = argc > 2 ? QByteArray(argv[2]).toLongLong() : 1024;
    if (!OpenDatabase()) return 1;
    VxServerProcess server;
    if (!server.IsRunning()) {
        out << "vxserver: " << server.ErrorString() << "\n";
        return 1;
    }
    DownloadCourse course;
    if (!course.Store(home.filePath(QStringLiteral("course")))) return 1;
    const QByteArray bulk = DownloadCourse::Item(1), large = DownloadCourse::Item(2);

    // The queue is given this mutex's address, so the mutex is declared first and destroyed after
    // it.
    std::mutex fileLock;
    DownloadQueue queue(&fileLock, QString::fromLatin1(kBuild.downloadDomain));
    queue.SetSchedule(0, 24);

    // Runs before the throughput part, because memory the process keeps from earlier downloads
    // would raise the base level and hide growth.
    if (memoryMiB > 0) {
        if (!ServeLarge(server, course, large, memoryMiB * mib)) return 1;
        server.Reset();
        const Run m = Manager(queue, course, large, memoryMiB * mib);
        out << QStringLiteral("memory, %1 MiB file: %2 s, peak RSS growth %3 MB (goal < 20), %4\n")
                   .arg(memoryMiB)
                   .arg(m.seconds, 0, 'f', 1)
                   .arg(m.peakGrowthKiB / 1024.0, 0, 'f', 1)
                   .arg(m.ok ? QStringLiteral("complete") : QStringLiteral("INCOMPLETE"));
        out.flush();
        QFile::remove(course.LocalPath(large));
        // Removes the served copy too, so that neither large file takes up disk space during the
        // throughput runs.
        QFile::remove(
            server.Folder() + QStringLiteral("/dl") +
            VxServerProcess::MediaPath(course.lid, course.token, course.cid, DownloadCourse::FileName(large)));
        if (!m.ok) return 1;
    }

    if (!ServeLarge(server, course, bulk, speedMiB * mib)) return 1;
    out << "throughput, " << speedMiB << " MiB from the same server on loopback, median of 3\n";
    QVector<double> ours, curl, oursCpu, curlCpu;
    // Decimal gigabytes with the header counted: 256 MiB gives 268,435,640 bytes, about 0.268 GB.
    const double gb = double(speedMiB * mib + 184) / 1e9;
    // Alternating the two clients lets a slow spell of the machine touch both, not just one.
    for (int i = 0; i < 3; ++i) {
        server.Reset();
        const Run m = Manager(queue, course, bulk, speedMiB * mib);
        const Run c = Curl(server, course, bulk, speedMiB * mib + 184, home.filePath(QStringLiteral("curl.out")));
        if (!m.ok || !c.ok) {
            out << "a run failed (manager " << m.ok << ", curl " << c.ok << ")\n";
            return 1;
        }
        // For 0.268 GB in 0.5 s this gives about 537 MB/s; the CPU figures are seconds divided by
        // the same size.
        ours << gb * 1000 / m.seconds, curl << gb * 1000 / c.seconds;
        oursCpu << m.cpu / gb, curlCpu << c.cpu / gb;
    }
    const double o = Median(ours), c = Median(curl), oc = Median(oursCpu), cc = Median(curlCpu);
    out << QStringLiteral("  manager  %1 MB/s   %2 CPU s/GB\n  curl     %3 MB/s   %4 CPU s/GB\n")
               .arg(o, 7, 'f', 1)
               .arg(oc, 5, 'f', 2)
               .arg(c, 7, 'f', 1)
               .arg(cc, 5, 'f', 2);
    // The goals are only printed and don't affect the exit code. The CPU ratio shows 0.00 if
    // curl's CPU time was measured as zero.
    out << QStringLiteral("  throughput ratio %1 (goal >= 0.90)   CPU ratio %2 (goal <= 1.50)\n")
               .arg(o / c, 0, 'f', 2)
               .arg(cc > 0 ? oc / cc : 0.0, 0, 'f', 2);
    QFile::remove(home.filePath(QStringLiteral("curl.out")));
    QFile::remove(course.LocalPath(bulk));
    return 0;
}
