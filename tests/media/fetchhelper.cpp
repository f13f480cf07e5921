// The reader and the fetch thread in a process of their own, for tst_diskfull: the process may get a
// file-size limit (setrlimit, SIGXFSZ ignored), so that writes into the media file fail the way they
// fail on a full disk. Reads the whole payload through the reader and says how that ended:
//   "done <bytes>"          every payload byte was delivered
//   "error <kind> <code>"   the reader raised an error, as the player would show it
//
//   vx_fetchhelper FOLDER ITEMHEX PAYLOADSIZE BASE PROXYPORT CAFILE LIMIT   (LIMIT 0: none)
#include "downloads/Downloader.h"
#include "media/Container.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <QCoreApplication>
#include <QFile>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 8) return 2;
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
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), a[5].toUShort()));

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
    QByteArray said;
    {
        Container c(downloader, hooks);
        try {
            c.Open(a[1], QByteArray::fromHex(a[2].toLatin1()), {false, a[3].toLongLong(), 1}, 1);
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
    }
    stop = true;
    watchdog.join();
    std::printf("%s\n", said.constData());
    return 0;
}
