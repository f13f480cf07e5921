// The download protocol end to end against the local content server, a real local file and the real
// QNetworkAccessManager: the streaming client is the fetch thread itself (Downloader, thread "fetch"),
// the manager's column is its worker (SDownloader, thread "dl-manager", with short retry pauses),
// started again by the test after a clean end with a short file, as the download list does. The
// server's log shows what reached the hosts. Whatever a host sends, the local file ends byte-identical
// or as an unfinished prefix of the real file, never anything else.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <mutex>

#include "downloads/Downloader.h"
#include "downloads/Protocol.h"
#include "downloads/ProtocolStreaming.h"
#include "downloads/SDownloader.h"
#include "model/CourseFiles.h"
#include "model/Ids.h"
#include "model/VexaHeader.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("2122232425262728292a2b2c");
const QByteArray kItem = QByteArray::fromHex("0aff");
const QString kToken = QStringLiteral("fedcba9876543210fedcba9876543210");
constexpr int kSize = 200000;
constexpr int kMaxStarts = 5;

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

QString DownloadPath() {
    return Protocol::DownloadBase(VxServerProcess::DownloadDomain(), kLid, kToken, kCid) +
           CourseFiles::MediaFileName(kItem, false);
}
}  // namespace

class TestFetchProtocol : public QObject {
    Q_OBJECT
    std::unique_ptr<VxServerProcess> server_;
    std::unique_ptr<Downloader> downloader_;
    QByteArray media_;
    QTemporaryDir dir_;
    std::mutex fileLock_;
    std::unique_ptr<SDownloader> worker_;
    // The worker's last report that ended a download (test thread: reports are queued to it).
    qint64 row_ = 0;
    qint64 endedRow_ = -1;
    double endedFraction_ = 0;
    int endedState_ = 0;

    void Local(QFile& file, const QByteArray& content) {
        file.setFileName(dir_.filePath(QStringLiteral("local.vexa")));
        QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered));
        QCOMPARE(file.write(content), qint64(content.size()));
    }
    QByteArray Content(QFile& file) {
        file.seek(0);
        return file.readAll();
    }
    // The fetch thread on `file` until it is idle: 0 when the file is whole, else the error kind it
    // failed with (also one raised by Start itself); -1 when it did not end within 30 s.
    int Stream(QFile& file, int mask, qint64 payloadSize = kSize - 184, int waitMs = 30000) {
        try {
            downloader_->Start(&file, Ids::ToHex(kItem), payloadSize, mask);
        } catch (const EX& e) {
            return e.kind;
        }
        QElapsedTimer clock;
        clock.start();
        while (downloader_->Running() && clock.elapsed() < waitMs) QTest::qWait(20);
        if (downloader_->Running()) return -1;
        return downloader_->Error();
    }
    // The manager's worker on `file` until a download ends, started again while one ends without a
    // failure and the file is still short: -1 when the file is whole, else the state the download
    // ended with; -2 when a start did not end within `waitMs` or kMaxStarts starts left the file short.
    int Manage(QFile& file, int waitMs = 30000) {
        for (int start = 0; start < kMaxStarts; ++start) {
            const qint64 row = ++row_;
            worker_->StartDownload(row, DownloadPath(), file.fileName(), kSize - 184);
            QElapsedTimer clock;
            clock.start();
            while (endedRow_ != row && clock.elapsed() < waitMs) QTest::qWait(10);
            if (endedRow_ != row) return -2;
            if (endedFraction_ >= 1) return -1;
            if (endedState_ != SDownloader::kInterrupted) return endedState_;
        }
        return -2;
    }

private slots:
    void initTestCase() {
        server_.reset(new VxServerProcess);
        QVERIFY2(server_->IsRunning(), qPrintable(server_->ErrorString()));
        media_ = Media(3, kSize, 99991);
        server_->PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kItem, false), media_);
        SDownloader::Timing quick;
        quick.retryStepMs = 2;  // a retry pauses 300 ms instead of 15 s
        worker_ = std::make_unique<SDownloader>(&fileLock_, quick);
        connect(worker_.get(), &SDownloader::Report, this, [this](qint64 row, double fraction, int state, int) {
            if (state == 0 && fraction < 1) return;  // progress
            endedRow_ = row;
            endedFraction_ = fraction;
            endedState_ = state;
        });
        downloader_ = std::make_unique<Downloader>();
        downloader_->SetBase(Protocol::DownloadBase(VxServerProcess::DownloadDomain(), kLid, kToken, kCid));
    }
    void init() { QVERIFY(server_->Reset()); }
    void cleanup() {
        downloader_->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 5000);
        if (worker_->Busy()) worker_->StopDownload();
        QTRY_VERIFY_WITH_TIMEOUT(!worker_->Busy(), 5000);
    }
    void cleanupTestCase() {
        worker_.reset();
        downloader_.reset();
        server_.reset();
    }

    void resumeTable_data();
    void resumeTable();
    void neverWritesPastTheEnd_data();
    void neverWritesPastTheEnd();
    void foreignStartIsFetchedAgain();
    void streamingVisitsHostsInOrder();
    void streamingOneGroupRedirectedFails();
    void streamingRestartsInFormat3();
    void managerSwitchesHost();
    void managerStartsOverInFormat0();
    void managerRetriesAlternateScheme();
    void failingHostIsNotHammered_data();
    void failingHostIsNotHammered();
    void captivePortalIsRefused_data();
    void captivePortalIsRefused();
};

void TestFetchProtocol::resumeTable_data() {
    QTest::addColumn<bool>("streaming");
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<QString>("behaviour");
    QTest::addColumn<int>("outcome");      // 0 / -1 = a whole file, else the error kind or end state
    QTest::addColumn<QByteArray>("kept");  // the file after a failure

    const QByteArray v1 = Media(1, 5000, 7);
    const QByteArray longer = media_ + Media(3, 300, 5);
    const QList<QPair<const char*, QByteArray>> locals{{"empty", QByteArray()},
                                                       {"1 byte", media_.left(1)},
                                                       {"half", media_.left(kSize / 2)},
                                                       {"size-1", media_.left(kSize - 1)},
                                                       {"complete", media_},
                                                       {"version-1 partial", v1},
                                                       {"longer than complete", longer}};
    // "whole file", "range elsewhere" and "range from 0" are hosts that place the body elsewhere than
    // asked: the whole file as a 200, a 206 that starts at byte 1000, a 206 that starts at 0. The last
    // four bodies carry neither a length nor a range: what is missing or the whole file, chunked or
    // ended by closing.
    const QStringList behaviours{"normal",
                                 "close",
                                 "nolength",
                                 "3xx",
                                 "400",
                                 "500",
                                 "503",
                                 "580",
                                 "whole file",
                                 "range elsewhere",
                                 "range from 0",
                                 "chunked",
                                 "close-ended",
                                 "whole file, chunked",
                                 "whole file, close-ended"};
    for (const bool streaming : {true, false}) {
        for (const auto& local : locals) {
            for (const QString& b : behaviours) {
                int outcome = streaming ? 0 : -1;
                const bool complete = local.second.size() == kSize;
                if (!complete) {
                    // Refusals end the download; the manager starts over on 400, the streaming client on 500.
                    if (b == "503" || b == "580") outcome = b.toInt();
                    if (b == "500" && !streaming) outcome = 500;
                }
                // A file longer than a complete one is emptied before anything is asked.
                const QByteArray kept = local.second.size() > kSize ? QByteArray() : local.second;
                QTest::addRow("%s, %s, %s", streaming ? "streaming" : "manager", local.first, qPrintable(b))
                    << streaming << local.second << b << outcome << kept;
            }
        }
    }
}

void TestFetchProtocol::resumeTable() {
    QFETCH(bool, streaming);
    QFETCH(QByteArray, local);
    QFETCH(QString, behaviour);
    QFETCH(int, outcome);
    QFETCH(QByteArray, kept);
    // Each fault hits the first request only and the server answers normally afterwards, except that a
    // host without lengths sends none in every reply.
    VxFault rule;
    rule.target = QStringLiteral("dl");
    rule.times = 1;
    if (behaviour == QLatin1String("close") || behaviour == QLatin1String("nolength")) {
        rule.fault = behaviour;
        rule.after = 1000;
    } else if (behaviour == QLatin1String("3xx")) {
        rule.status = 302;
    } else if (behaviour.startsWith(QLatin1String("whole file"))) {
        rule = VxFault::Placed(0, false, 1);
        if (behaviour.endsWith(QLatin1String("chunked"))) rule.fault = QStringLiteral("chunked");
        if (behaviour.endsWith(QLatin1String("close-ended"))) rule.fault = QStringLiteral("nolength");
    } else if (behaviour == QLatin1String("chunked")) {
        rule.fault = QStringLiteral("chunked");
        rule.plain = true;
    } else if (behaviour == QLatin1String("close-ended")) {
        rule.fault = QStringLiteral("nolength");  // all of it (`after` 0), then the close
        rule.plain = true;
    }
    if (behaviour.endsWith(QLatin1String("chunked")) || behaviour.endsWith(QLatin1String("close-ended")))
        rule.times = -1;
    else if (behaviour == QLatin1String("range elsewhere")) {
        rule = VxFault::Placed(1000, true, 1);
    } else if (behaviour == QLatin1String("range from 0")) {
        rule = VxFault::Placed(0, true, 1);
    } else if (behaviour != QLatin1String("normal")) {
        rule.status = behaviour.toInt();
    }
    if (behaviour != QLatin1String("normal")) QVERIFY(server_->AddRule(rule));

    QFile file;
    Local(file, local);
    // Two groups, so a 3xx leaves one to go on with.
    const int result = streaming ? Stream(file, 0b101) : Manage(file);
    QCOMPARE(result, outcome);
    const auto log = server_->Log(QStringLiteral("dl"));
    const QByteArray got = Content(file);
    if (outcome == 0 || outcome == -1) {
        QCOMPARE(got.size(), media_.size());
        QCOMPARE(QCryptographicHash::hash(got, QCryptographicHash::Sha256),
                 QCryptographicHash::hash(media_, QCryptographicHash::Sha256));
        if (local.size() == kSize) QVERIFY(log.isEmpty());  // a whole file asks nothing
    } else {
        QCOMPARE(got, kept);
        QCOMPARE(log.size(), 1);
        QCOMPARE(log[0].status, outcome);
    }
    // Every request resumed at what the file held and named the format the file holds, and said the
    // offset in the standard form too for a partial file of the newest format.
    for (const auto& e : log) {
        QCOMPARE(e.Query(QStringLiteral("v")), QStringLiteral("33"));
        QVERIFY(e.query.startsWith(streaming ? QLatin1String("bytes=") : QLatin1String("r=")));
        const qint64 bytes = e.Query(QStringLiteral("bytes")).toLongLong();
        const bool ranged = bytes > 0 && e.Query(QStringLiteral("f")) == QLatin1String("3");
        QCOMPARE(e.range, ranged ? QStringLiteral("bytes=%1-").arg(bytes) : QString());
    }
    if (!log.isEmpty()) {
        const QByteArray held = local.size() > kSize ? QByteArray() : local;
        QCOMPARE(log[0].Query(QStringLiteral("bytes")).toLongLong(), qint64(held.size()));
        QCOMPARE(log[0].Query(QStringLiteral("f")).toInt(), held.isEmpty() ? 3 : int(held.at(0)));
    }
}

// A server file longer than the one expected: the local file stops at the expected length, whatever
// form the reply has, and the fetch ends as complete.
void TestFetchProtocol::neverWritesPastTheEnd_data() {
    QTest::addColumn<int>("held");
    QTest::addColumn<QString>("behaviour");
    for (const int held : {0, 1000, kSize / 2})
        for (const char* b : {"normal", "whole file", "nolength"})
            QTest::addRow("%d held, %s", held, b) << held << QString::fromLatin1(b);
}

void TestFetchProtocol::neverWritesPastTheEnd() {
    QFETCH(int, held);
    QFETCH(QString, behaviour);
    constexpr int kShorter = 700;
    if (behaviour == QLatin1String("whole file")) QVERIFY(server_->AddRule(VxFault::Placed(0, false)));
    if (behaviour == QLatin1String("nolength")) {
        VxFault rule = VxFault::Fault(QString(), QStringLiteral("nolength"), 0);
        rule.target = QStringLiteral("dl");
        QVERIFY(server_->AddRule(rule));
    }
    QFile file;
    Local(file, media_.left(held));
    QCOMPARE(Stream(file, 1, kSize - 184 - kShorter), 0);
    QCOMPARE(Content(file), media_.left(kSize - kShorter));
    QCOMPARE(downloader_->BytesPresent(), qint64(kSize - kShorter));
    QVERIFY(downloader_->DataPresent());
    QCOMPARE(server_->Log(QStringLiteral("dl")).size(), 1);
}

// A host that ignores the offset sends the file from its start; when that start is not what the
// partial file holds, the partial file belongs to another file and is fetched again.
void TestFetchProtocol::foreignStartIsFetchedAgain() {
    QVERIFY(server_->AddRule(VxFault::Placed(0, false)));
    QFile file;
    Local(file, Media(3, 40000, 12345));
    QCOMPARE(Stream(file, 1), 0);
    QCOMPARE(Content(file), media_);
    const auto log = server_->Log(QStringLiteral("dl"));
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].query, QStringLiteral("bytes=40000&r=0&f=3&v=33"));
    QCOMPARE(log[1].query, QStringLiteral("bytes=0&r=1&f=3&v=33"));
}

void TestFetchProtocol::streamingVisitsHostsInOrder() {
    // Groups 0 and 2 in the order drawn; the first five requests see a status line and then silence.
    VxFault stall = VxFault::Fault(QString(), QStringLiteral("stall"), 0, 5);
    stall.target = QStringLiteral("dl");
    QVERIFY(server_->AddRule(stall));
    QFile file;
    Local(file, QByteArray());
    QCOMPARE(Stream(file, 0b101), 0);
    QCOMPARE(Content(file), media_);
    const auto log = server_->Log(QStringLiteral("dl"));
    QList<int> hosts, attempts;
    for (const auto& e : log) {
        hosts << e.hostNumber;
        attempts << e.Query(QStringLiteral("r")).toInt();
        QCOMPARE(e.scheme, QStringLiteral("http"));
    }
    QVERIFY2(hosts == (QList<int>{4, 0, 5, 1, 4, 0}) || hosts == (QList<int>{0, 4, 1, 5, 0, 4}),
             qPrintable(QTest::toString(hosts)));
    QCOMPARE(attempts, (QList<int>{0, 1, 2, 3, 4, 5}));
    // Time-outs 1, 1, 1, 1, 2 s, each followed by a pause of 200 ms (400 ms after two passes).
    const QList<int> least{1200, 1200, 1200, 1400, 2400};
    for (int i = 0; i < least.size(); ++i)
        QVERIFY2(log[i + 1].ms - log[i].ms >= least[i] - 300, qPrintable(QString::number(log[i + 1].ms - log[i].ms)));
}

void TestFetchProtocol::streamingOneGroupRedirectedFails() {
    QVERIFY(server_->AddRule(VxFault::Status(QStringLiteral("dl0"), 305)));
    QFile file;
    Local(file, media_.left(100));
    QCOMPARE(Stream(file, 0), 580);
    QCOMPARE(server_->Log(QStringLiteral("dl")).size(), 1);
    QCOMPARE(Content(file), media_.left(100));  // the redirect's body is not file data
}

void TestFetchProtocol::streamingRestartsInFormat3() {
    QFile file;
    Local(file, Media(1, 5000, 3));  // an old-format partial file the server cannot continue
    QCOMPARE(Stream(file, 1), 0);
    QCOMPARE(Content(file), media_);
    const auto log = server_->Log(QStringLiteral("dl"));
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].status, 500);
    QCOMPARE(log[0].query, QStringLiteral("bytes=5000&r=0&f=1&v=33"));
    QCOMPARE(log[0].range, QString());  // no standard resume of an older format
    QCOMPARE(log[1].query, QStringLiteral("bytes=0&r=1&f=3&v=33"));
    QCOMPARE(log[1].hostNumber, 1);
}

void TestFetchProtocol::managerSwitchesHost() {
    QVERIFY(server_->AddRule(VxFault::Status(QStringLiteral("dl0"), 302, 1)));
    QFile file;
    Local(file, media_.left(777));
    QCOMPARE(Manage(file), -1);
    QCOMPARE(Content(file), media_);
    const auto log = server_->Log(QStringLiteral("dl"));
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[1].hostNumber, 2);
    QCOMPARE(log[1].query, QStringLiteral("r=0&f=3&v=33&bytes=777"));
}

void TestFetchProtocol::managerStartsOverInFormat0() {
    QFile file;
    Local(file, Media(1, 5000, 3));
    QCOMPARE(Manage(file), -1);
    QCOMPARE(Content(file), media_);
    const auto log = server_->Log(QStringLiteral("dl"));
    QCOMPARE(log.size(), 2);
    QCOMPARE(log[0].status, 400);
    QCOMPARE(log[0].query, QStringLiteral("r=0&f=1&v=33&bytes=5000"));
    QCOMPARE(log[1].query, QStringLiteral("r=0&f=0&v=33&bytes=0"));
    QCOMPARE(log[1].hostNumber, 0);
}

void TestFetchProtocol::managerRetriesAlternateScheme() {
    // Two transfers cut short: attempts 0 (http), 1 (https) and 2 (http) on host 0, each resuming.
    VxFault cut = VxFault::Fault(QStringLiteral("dl0"), QStringLiteral("close"), 5000, 2);
    QVERIFY(server_->AddRule(cut));
    QFile file;
    Local(file, QByteArray());
    QCOMPARE(Manage(file), -1);
    QCOMPARE(Content(file), media_);
    const auto log = server_->Log(QStringLiteral("dl"));
    QCOMPARE(log.size(), 3);
    QStringList schemes, queries;
    for (const auto& e : log) schemes << e.scheme, queries << e.query;
    QCOMPARE(schemes, (QStringList{"http", "https", "http"}));
    QCOMPARE(queries, (QStringList{"r=0&f=3&v=33&bytes=0", "r=1&f=3&v=33&bytes=5000", "r=2&f=3&v=33&bytes=10000"}));
}

// A host that answers every request with the same refusal: the protocol's start-over is honoured
// only for a partial file of an older format, the file keeps its bytes otherwise, the requests are
// spaced by the retry pauses, and the fetch ends with an error the learner sees instead of looping.
void TestFetchProtocol::failingHostIsNotHammered_data() {
    QTest::addColumn<bool>("streaming");
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QByteArray>("kept");
    QTest::addColumn<int>("restarts");     // start-overs the streaming client made
    QTest::addColumn<int>("maxRequests");  // what the host may see before the fetch gives up

    const QByteArray half = media_.left(kSize / 2);
    const QByteArray v1 = Media(1, 5000, 7);
    // One host group: the streaming client gives up after ten 500s in a row, spaced by its pauses of
    // 200 ms to 1 s; the manager after ten refusals, each after its (shortened) retry pause. An older
    // format's file is started over once, as the protocol asks, before the refusals count.
    QTest::addRow("streaming, half, 500") << true << half << 500 << 500 << half << 0 << 10;
    QTest::addRow("streaming, empty, 500") << true << QByteArray() << 500 << 500 << QByteArray() << 0 << 10;
    QTest::addRow("streaming, version-1 partial, 500") << true << v1 << 500 << 500 << QByteArray() << 1 << 11;
    QTest::addRow("manager, half, 400") << false << half << 400 << 400 << half << 0 << 10;
    QTest::addRow("manager, version-1 partial, 400") << false << v1 << 400 << 400 << QByteArray() << 0 << 11;
    // Every host sends the client to host 2, which sends it to itself: no host is left.
    QTest::addRow("manager, half, 302") << false << half << 302 << 580 << half << 0 << 10;
}

void TestFetchProtocol::failingHostIsNotHammered() {
    QFETCH(bool, streaming);
    QFETCH(QByteArray, local);
    QFETCH(int, status);
    QFETCH(int, outcome);
    QFETCH(QByteArray, kept);
    QFETCH(int, restarts);
    QFETCH(int, maxRequests);
    VxFault rule = VxFault::Status(QString(), status);
    rule.target = QStringLiteral("dl");
    QVERIFY(server_->AddRule(rule));
    QFile file;
    Local(file, local);
    constexpr int kWaitMs = 12000;
    QElapsedTimer clock;
    clock.start();
    const int restartsBefore = downloader_->Restarts();
    const int result = streaming ? Stream(file, 1, kSize - 184, kWaitMs) : Manage(file, kWaitMs);
    const qint64 took = clock.elapsed();
    const auto log = server_->Log(QStringLiteral("dl"));
    QVERIFY2(log.size() <= maxRequests, qPrintable(QStringLiteral("%1 requests in %2 ms").arg(log.size()).arg(took)));
    QCOMPARE(result, outcome);
    QCOMPARE(Content(file), kept);
    if (streaming) QCOMPARE(downloader_->Restarts() - restartsBefore, restarts);
    // Every request after a refusal waited, apart from the protocol's own instruction followed at once
    // the first time: the start-over of an older format's file, or the first host switch.
    const bool firstAtOnce = status == 302 || (!local.isEmpty() && local.at(0) == 1);
    for (int i = 1; i < log.size(); ++i) {
        if (i > 1 || !firstAtOnce)
            QVERIFY2(log[i].ms - log[i - 1].ms >= 150,
                     qPrintable(QStringLiteral("request %1 after %2 ms").arg(i).arg(log[i].ms - log[i - 1].ms)));
    }
}

// A captive portal answers every request with its own page as a 200: nothing of it may become the
// file's start, or every later opening would read its first byte as a newer format.
void TestFetchProtocol::captivePortalIsRefused_data() {
    QTest::addColumn<bool>("streaming");
    QTest::addRow("streaming") << true;
    QTest::addRow("manager") << false;
}

void TestFetchProtocol::captivePortalIsRefused() {
    QFETCH(bool, streaming);
    VxFault portal;
    portal.target = QStringLiteral("dl");
    portal.status = 200;
    portal.headers.insert(QStringLiteral("Content-Type"), QStringLiteral("text/html"));
    portal.replaceBody = true;
    portal.body =
        "<!DOCTYPE html><html><head><title>Sign in</title></head>"
        "<body><form action=\"/login\">Accept the terms to go on</form></body></html>\n";
    QVERIFY(server_->AddRule(portal));
    QFile file;
    Local(file, QByteArray());
    if (streaming) {
        downloader_->Start(&file, Ids::ToHex(kItem), kSize - 184, 1);
        QTest::qWait(1500);
        downloader_->Stop();
        QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 5000);
    } else {
        worker_->StartDownload(++row_, DownloadPath(), file.fileName(), kSize - 184);
        QTest::qWait(1500);
        worker_->StopDownload();
        QTRY_VERIFY_WITH_TIMEOUT(!worker_->Busy(), 5000);
    }
    const auto log = server_->Log(QStringLiteral("dl"));
    QVERIFY(!log.isEmpty());
    QVERIFY2(log.size() <= 15, qPrintable(QStringLiteral("%1 requests in 1.5 s").arg(log.size())));
    QCOMPARE(Content(file), QByteArray());
    // Once the portal lets go, the next opening fetches the real file.
    QVERIFY(server_->Reset());
    QCOMPARE(streaming ? Stream(file, 1) : Manage(file), streaming ? 0 : -1);
    QCOMPARE(Content(file), media_);
}

QTEST_GUILESS_MAIN(TestFetchProtocol)
#include "tst_fetchprotocol.moc"
