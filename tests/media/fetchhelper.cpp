// The reader and the fetch thread in a process of their own, for tst_diskfull: the process may get a
// file-size limit (setrlimit, SIGXFSZ ignored), so that writes into the media file fail the way they
// fail on a full disk. Reads the whole payload through the reader and says how that ended:
//   "done <bytes>"          every payload byte was delivered
//   "error <kind> <code>"   the reader raised an error, as the player would show it
//
//   vx_fetchhelper FOLDER ITEMHEX PAYLOADSIZE BASE PROXYPORT CAFILE LIMIT [progress]   (LIMIT 0: none)
//
// With "progress" (for tst_streamkill, which kills it) it also plays the part of the player around the
// read: it opens the database of XDG_DATA_HOME, first says "db <path> <journal> <sync>", and after
// every 20 ms while the reader reads stores the playing position (counting up, as a second) and says
// "read <bytes the file holds> <position>", each line flushed once the write has returned.
#include "core/BuildProfile.h"
#include "core/Database.h"
#include "downloads/Downloader.h"
#include "media/Container.h"
#include "model/Store.h"
#include "support/HelperSay.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QCoreApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QSqlQuery>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <vector>

using helper::Pragma;
using helper::Say;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    const QStringList a = app.arguments();
    if (a.size() != 8 && !(a.size() == 9 && a[8] == QLatin1String("progress"))) return 2;
    const bool progress = a.size() == 9;
    if (progress) {
        if (!OpenDatabase()) return 5;
        Say("db " + QFile::encodeName(DatabaseFolder() + QStringLiteral("/vx5.db")) + ' ' + Pragma("journal_mode") +
            ' ' + Pragma("synchronous"));
    }
    const qint64 limit = a[7].toLongLong();
    if (limit > 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit r{rlim_t(limit), rlim_t(limit)};
        if (setrlimit(RLIMIT_FSIZE, &r) != 0) return 3;
    }
    QFile ca(a[6]);
    if (!ca.open(QIODevice::ReadOnly)) return 4;
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate(QSslCertificate(ca.readAll()));
    QSslConfiguration::setDefaultConfiguration(tls);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), a[5].toUShort()));

    std::atomic<bool> stop{false}, seek{false}, started{false};
    ContainerHooks hooks;
    hooks.stop = &stop;
    hooks.seek = &seek;
    hooks.started = &started;
    hooks.playerIdle = [] { return true; };
    // Bounded: a reader still waiting after a minute is stopped and says "error 0 0".
    std::thread watchdog([&stop] {
        for (int i = 0; i < 600 && !stop; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        stop = true;
    });

    Downloader downloader;
    downloader.SetBase(a[4]);
    const QByteArray item = QByteArray::fromHex(a[2].toLatin1());
    QByteArray said;
    std::atomic<bool> finished{false};
    auto read = [&] {
        Container c(downloader, hooks);
        try {
            c.Open(a[1], item, {false, a[3].toLongLong(), 1}, 1);
            std::vector<uint8_t> buffer(65536);
            qint64 total = 0;
            int r;
            while ((r = Container::ReadPayload(&c, buffer.data(), int(buffer.size()))) > 0) total += r;
            c.RaisePending();
            said = "done " + QByteArray::number(total);
        } catch (const EX& e) {
            said = "error " + QByteArray::number(e.kind) + ' ' + QByteArray::number(e.code);
        }
        c.Close();
        finished = true;
    };
    if (!progress) {
        read();
    } else {
        // The reader on a thread of its own, as in the player; this thread stores the position the
        // way the player's does while the item plays, one write every 20 ms.
        std::thread reader(read);
        int position = Store::ResumeSecond(item);
        while (!finished) {
            Store::SetResumeSecond(item, ++position);
            Say("read " + QByteArray::number(downloader.BytesPresent()) + ' ' + QByteArray::number(position));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        reader.join();
    }
    stop = true;
    watchdog.join();
    std::printf("%s\n", said.constData());
    return 0;
}
