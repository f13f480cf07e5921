// The streaming client and the download manager against Debian's nginx serving the download hosts from a static folder
// (deploy/nginx), started on 127.0.0.1 by the test and reached through the application proxy as a
// CDN or web server would be: resumes use the standard Range, and a host that ignores the offset
// (every request answered 200 with the whole file) still leaves a byte-identical file.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <climits>
#include <memory>

#include "downloads/Downloader.h"
#include "downloads/Protocol.h"
#include "downloads/SDownloader.h"
#include "model/CourseFiles.h"
#include "model/Ids.h"
#include "model/VexaHeader.h"
#include "support/NginxHosts.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("2122232425262728292a2b2c");
const QByteArray kItem = QByteArray::fromHex("0aff");
const QByteArray kUploading = QByteArray::fromHex("0b00");
const QString kToken = QStringLiteral("fedcba9876543210fedcba9876543210");
constexpr int kSize = 300000;

// A file of `version` for the item: its real header (for the versions that have one), then noise.
QByteArray Media(char version, int size, quint32 seed) {
    QByteArray data(size, Qt::Uninitialized);
    data[0] = version;
    for (int i = 1; i < size; ++i) {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        data[i] = char(seed);
    }
    if (version >= 1) {
        const QByteArray header = VexaHeader::Build(version, kItem);
        data.replace(0, std::min(int(header.size()), size), header.left(size));
    }
    return data;
}

// The hosts of the tables: nginx as it is deployed, one that ignores the offset (every request gets
// the whole file as a 200), and two behind a filter that drops the length (and with it the ranges):
// the whole file as a 200, chunked or ended by closing.
const char* const kForms[] = {"nginx", "offset ignored", "chunked", "close-ended"};
}  // namespace

class TestNginxHosts : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QByteArray media_;
    std::unique_ptr<Downloader> downloader_;

    // Starts nginx with the media in place; the proxy points at it until the object goes.
    std::unique_ptr<NginxHosts> Hosts(const QString& form) {
        const QString noLength = form == QLatin1String("chunked")       ? QStringLiteral("chunked")
                                 : form == QLatin1String("close-ended") ? QStringLiteral("close")
                                                                        : QString();
        auto hosts = std::make_unique<NginxHosts>(form == QLatin1String("nginx"), noLength);
        if (hosts->IsRunning()) {
            hosts->PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kItem, false), media_);
            hosts->PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kUploading, false) + QStringLiteral(".part"),
                            media_.left(1000));
        }
        return hosts;
    }
    // The fetch thread on a local file holding `local` until it is idle: its error kind (0 = none) and
    // the file's content afterwards.
    int Fetch(const QByteArray& item, const QByteArray& local, QByteArray* result) {
        QFile file(dir_.filePath(CourseFiles::MediaFileName(item, false)));
        if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) return -2;
        file.write(local);
        try {
            downloader_->Start(&file, Ids::ToHex(item), kSize - 184, 0b11);
        } catch (const EX& e) {
            return e.kind;
        }
        QElapsedTimer clock;
        clock.start();
        while (downloader_->Running() && clock.elapsed() < 30000) QTest::qWait(20);
        if (downloader_->Running()) return -1;
        file.seek(0);
        *result = file.readAll();
        return downloader_->Error();
    }

    // The download manager on a local file holding `local` until it is idle: the state it ended with
    // (-2 when the file cannot be made, -3 when it is still busy) and the file's content afterwards.
    int Manage(const QByteArray& item, const QByteArray& local, QByteArray* result) {
        const QString path = dir_.filePath(QStringLiteral("m-") + CourseFiles::MediaFileName(item, false));
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(local) != local.size()) return -2;
        }
        std::mutex lock;
        SDownloader worker(&lock);
        // Reports are queued to this thread; the last one arrives after the worker went idle.
        const auto state = std::make_shared<int>(INT_MIN);
        QObject::connect(&worker, &SDownloader::Report, this, [state](qint64, double, int s, int) { *state = s; });
        worker.StartDownload(1,
                             Protocol::DownloadBase(VxServerProcess::DownloadDomain(), kLid, kToken, kCid) +
                                 CourseFiles::MediaFileName(item, false),
                             path, kSize - 184);
        QElapsedTimer clock;
        clock.start();
        while (worker.Busy() && clock.elapsed() < 30000) QTest::qWait(20);
        if (worker.Busy()) return -3;
        QTest::qWait(50);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return -2;
        *result = file.readAll();
        return *state;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        media_ = Media(3, kSize, 4242);
        downloader_ = std::make_unique<Downloader>();
        downloader_->SetBase(Protocol::DownloadBase(VxServerProcess::DownloadDomain(), kLid, kToken, kCid));
    }
    void cleanup() {
        downloader_->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 5000);
    }
    void cleanupTestCase() { downloader_.reset(); }

    void resume_data();
    void resume();
    void manager_data();
    void manager();
    void statuses_data();
    void statuses();
};

void TestNginxHosts::resume_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("rangeSent");  // the first request carried "Range: bytes=N-"

    const QByteArray v1 = Media(1, 5000, 7);
    const QByteArray foreign = Media(3, 40000, 99);  // a partial file of other content
    for (const char* host : kForms) {
        const QString form = QString::fromLatin1(host);
        QTest::addRow("%s, empty", host) << form << QByteArray() << 1 << false;
        QTest::addRow("%s, 1 byte", host) << form << media_.left(1) << 1 << true;
        QTest::addRow("%s, half", host) << form << media_.left(kSize / 2) << 1 << true;
        QTest::addRow("%s, size-1", host) << form << media_.left(kSize - 1) << 1 << true;
        QTest::addRow("%s, complete", host) << form << media_ << 0 << false;
        // No standard resume of an older format: the whole file comes, its start differs, and the
        // file is fetched again from byte 0.
        QTest::addRow("%s, version-1 partial", host) << form << v1 << 2 << false;
        QTest::addRow("%s, longer than complete", host) << form << media_ + Media(3, 100, 1) << 1 << false;
    }
    // Only a host that sends the start can show that the partial file is not this file's start.
    QTest::addRow("offset ignored, foreign partial") << QStringLiteral("offset ignored") << foreign << 2 << true;
    QTest::addRow("chunked, foreign partial") << QStringLiteral("chunked") << foreign << 2 << true;
}

void TestNginxHosts::resume() {
    QFETCH(QString, form);
    const bool ranges = form == QLatin1String("nginx");
    QFETCH(QByteArray, local);
    QFETCH(int, requests);
    QFETCH(bool, rangeSent);
    const auto hosts = Hosts(form);
    QVERIFY2(hosts->IsRunning(), qPrintable(hosts->ErrorString()));
    QByteArray got;
    QCOMPARE(Fetch(kItem, local, &got), 0);
    QCOMPARE(got.size(), media_.size());
    QCOMPARE(QCryptographicHash::hash(got, QCryptographicHash::Sha256),
             QCryptographicHash::hash(media_, QCryptographicHash::Sha256));
    QTRY_COMPARE_WITH_TIMEOUT(hosts->Log().size(), requests, 5000);
    const QList<NginxHosts::Entry> log = hosts->Log();
    if (requests == 0) return;
    QCOMPARE(log[0].range.isEmpty(), !rangeSent);
    if (rangeSent) QCOMPARE(log[0].range, QStringLiteral("bytes=%1-").arg(local.size()));
    // A host with ranges resumes with 206 and sends only what is missing; one without sends it all.
    // (A first reply whose start differed was cut short by the client.)
    if (requests == 1) {
        QCOMPARE(log[0].status, rangeSent && ranges ? 206 : 200);
        const qint64 body = rangeSent && ranges ? qint64(kSize - local.size()) : qint64(kSize);
        if (form == QLatin1String("chunked")) QVERIFY(log[0].sent > body);  // nginx counts the chunks' framing
        else QCOMPARE(log[0].sent, body);
    }
    for (const auto& e : log) {
        QVERIFY2(e.hostNumber >= 0 && e.hostNumber < 4, qPrintable(e.host));
        QVERIFY(e.uri.contains(QLatin1String("?bytes=")));
    }
}

// The download manager resumes through the same checks: a standard host sends only what is missing,
// one that ignores the offset sends the whole file, whose start is compared and dropped.
void TestNginxHosts::manager_data() {
    QTest::addColumn<QString>("form");
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<int>("requests");
    QTest::addColumn<bool>("rangeSent");

    const QByteArray foreign = Media(3, 40000, 99);
    for (const char* host : kForms) {
        const QString form = QString::fromLatin1(host);
        QTest::addRow("%s, empty", host) << form << QByteArray() << 1 << false;
        QTest::addRow("%s, 1 byte", host) << form << media_.left(1) << 1 << true;
        QTest::addRow("%s, 1000 bytes", host) << form << media_.left(1000) << 1 << true;
        QTest::addRow("%s, half", host) << form << media_.left(kSize / 2) << 1 << true;
        QTest::addRow("%s, size-1", host) << form << media_.left(kSize - 1) << 1 << true;
        QTest::addRow("%s, complete", host) << form << media_ << 0 << false;
        QTest::addRow("%s, longer than complete", host) << form << media_ + Media(3, 100, 1) << 1 << false;
    }
    QTest::addRow("offset ignored, foreign partial") << QStringLiteral("offset ignored") << foreign << 2 << true;
    QTest::addRow("chunked, foreign partial") << QStringLiteral("chunked") << foreign << 2 << true;
}

void TestNginxHosts::manager() {
    QFETCH(QString, form);
    const bool ranges = form == QLatin1String("nginx");
    QFETCH(QByteArray, local);
    QFETCH(int, requests);
    QFETCH(bool, rangeSent);
    const auto hosts = Hosts(form);
    QVERIFY2(hosts->IsRunning(), qPrintable(hosts->ErrorString()));
    QByteArray got;
    QCOMPARE(Manage(kItem, local, &got), requests == 0 ? 0 : SDownloader::kInterrupted);
    QCOMPARE(got.size(), media_.size());
    QCOMPARE(QCryptographicHash::hash(got, QCryptographicHash::Sha256),
             QCryptographicHash::hash(media_, QCryptographicHash::Sha256));
    QTRY_COMPARE_WITH_TIMEOUT(hosts->Log().size(), requests, 5000);
    const QList<NginxHosts::Entry> log = hosts->Log();
    if (requests == 0) return;
    QCOMPARE(log[0].range.isEmpty(), !rangeSent);
    if (rangeSent) QCOMPARE(log[0].range, QStringLiteral("bytes=%1-").arg(local.size()));
    if (requests == 1) {
        QCOMPARE(log[0].status, rangeSent && ranges ? 206 : 200);
        const qint64 body = rangeSent && ranges ? qint64(kSize - local.size()) : qint64(kSize);
        if (form == QLatin1String("chunked")) QVERIFY(log[0].sent > body);  // nginx counts the chunks' framing
        else QCOMPARE(log[0].sent, body);
    }
    for (const auto& e : log) {
        QCOMPARE(e.hostNumber, 0);
        QVERIFY(e.uri.contains(QLatin1String("&bytes=")));
    }
}

void TestNginxHosts::statuses_data() {
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<int>("kind");
    QTest::newRow("no such file") << QByteArray::fromHex("0c00") << 580;
    QTest::newRow("upload not finished") << kUploading << 582;
}

void TestNginxHosts::statuses() {
    QFETCH(QByteArray, item);
    QFETCH(int, kind);
    const auto hosts = Hosts(QStringLiteral("nginx"));
    QVERIFY2(hosts->IsRunning(), qPrintable(hosts->ErrorString()));
    QByteArray got;
    QCOMPARE(Fetch(item, QByteArray(), &got), kind);
    QCOMPARE(got, QByteArray());
    QTRY_COMPARE_WITH_TIMEOUT(hosts->Log().size(), 1, 5000);
    QCOMPARE(hosts->Log()[0].status, kind);
}

QTEST_GUILESS_MAIN(TestNginxHosts)
#include "tst_nginxhosts.moc"
