// A process killed with SIGKILL in the middle of a background download: the next start continues the
// file from where it ends and it ends byte-identical to the server's.
//
// The test runs this same program a second way, as the "downloader process": with --child PORT CA it
// opens the database of XDG_DATA_HOME, reaches the local content server through PORT, sets a 0-24
// window and exits 0 once the download list is empty (exit 3 after a minute).
#include <QCoreApplication>
#include <QNetworkProxy>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstring>
#include <memory>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "downloads/DownloadQueue.h"
#include "support/DownloadCourse.h"
#include "support/VxServerProcess.h"

namespace {
// Proxy and TLS defaults are set before the queue exists, because they are process-wide and only
// affect connections made afterwards. Exit code 2 means the database did not open.
int RunChild(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QNetworkProxy::setApplicationProxy(
        QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), quint16(std::atoi(argv[2]))));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(QSslCertificate::fromPath(QString::fromLocal8Bit(argv[3])));
    QSslConfiguration::setDefaultConfiguration(tls);
    if (!OpenDatabase()) return 2;
    // Declared before the queue, which keeps a pointer to it, so it is destroyed after the queue.
    std::mutex fileLock;
    SDownloader::Timing timing;
    timing.retryStepMs = 2;
    timing.timeoutMs = 2000;
    DownloadQueue queue(&fileLock, QString::fromLatin1(kBuild.downloadDomain), timing);
    queue.Load();
    QObject::connect(&queue, &DownloadQueue::EmptyChanged, &app, [](bool empty) {
        if (empty) QCoreApplication::exit(0);
    });
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(3); });
    queue.SetSchedule(0, 24);
    // QCoreApplication::exit() has no effect before exec() runs, so a list that is already empty
    // must return here instead of waiting for the signal.
    if (queue.Rows().isEmpty()) return 0;
    return app.exec();
}
}  // namespace

class TestDownloadKill : public QObject {
    Q_OBJECT
private slots:
    // The parent and both child runs share one database and one course folder, so the row and the
    // partial file are all that carries over from the killed run to the next.
    void killedMidDownloadResumes() {
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        QTemporaryDir dir;
        DownloadCourse course;
        QVERIFY(course.Store(dir.filePath(QStringLiteral("course"))));
        const QByteArray mid = DownloadCourse::Item(1);
        const QByteArray file = DownloadCourse::MakeFile(mid, 1500000, 3, 99);
        course.Serve(server, mid, file);
        // The row goes straight into the table, with no queue in this process; the child finds it
        // through Load().
        QSqlQuery q;
        q.prepare(QStringLiteral("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, ?, 0, ?, ?)"));
        q.addBindValue(course.lid);
        q.addBindValue(course.cid);
        q.addBindValue(mid);
        q.addBindValue(1500000);
        q.addBindValue(QStringLiteral("Lecture"));
        QVERIFY(q.exec());
        // Slowed so that the file is still incomplete when the poll below sees more than 300,000
        // bytes on disk.
        QVERIFY(server.SetRules({VxFault::SlowDownloads(300000)}));

        const QStringList args{QStringLiteral("--child"), QString::number(server.Port()),
                               server.Folder() + QStringLiteral("/tls/ca.crt")};
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        // The child inherits this process's environment, including the XDG_DATA_HOME set in
        // main(), and so opens the same database.
        child.start(QCoreApplication::applicationFilePath(), args);
        QVERIFY(child.waitForStarted(10000));
        const QString local = course.LocalPath(mid);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(local).size() > 300000, 20000);
        child.kill();  // SIGKILL
        QVERIFY(child.waitForFinished(10000));
        // QProcess reports death by signal as CrashExit; NormalExit would mean the child ended
        // before the kill.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // Measured only after the child is gone, so the size can no longer change.
        const qint64 left = QFileInfo(local).size();
        QVERIFY2(left > 300000 && left < file.size(), qPrintable(QString::number(left)));
        QFile partial(local);
        QVERIFY(partial.open(QIODevice::ReadOnly));
        QCOMPARE(DownloadCourse::Sha(partial.readAll()), DownloadCourse::Sha(file.left(int(left))));
        partial.close();
        QCOMPARE(DownloadCourse::Rows(), 1);

        QVERIFY(server.Reset());
        child.start(QCoreApplication::applicationFilePath(), args);
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(DownloadCourse::FileSha(local), DownloadCourse::Sha(file));
        const QList<VxLogEntry> log = server.Log(QStringLiteral("dl"));
        QCOMPARE(log.size(), 1);
        // The single request must ask for exactly the bytes missing: with 450,000 on disk after
        // the kill, it carries bytes=450000, not 0.
        QCOMPARE(log.first().Query(QStringLiteral("bytes")).toLongLong(), left);
        QCOMPARE(DownloadCourse::Rows(), 0);
    }
};

int main(int argc, char** argv) {
    // Branches off before the temporary home is made: the child must keep the inherited
    // XDG_DATA_HOME, and RunChild creates its own QCoreApplication, of which a process may have
    // only one.
    if (argc >= 4 && !std::strcmp(argv[1], "--child")) return RunChild(argc, argv);
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QCoreApplication app(argc, argv);
    if (!OpenDatabase()) return 1;
    TestDownloadKill test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_downloadkill.moc"
