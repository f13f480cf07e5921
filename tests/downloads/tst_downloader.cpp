// The fetch thread against the local content server: resuming every kind of local file under every
// kind of server behaviour, the host order and time-outs, the retry message, and the checks made
// before any request.
#include <QCryptographicHash>
#include <QNetworkReply>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QtTest>

#include "downloads/Downloader.h"
#include "model/CourseFiles.h"
#include "model/VexaHeader.h"
#include "support/MediaFixture.h"

using namespace media;

namespace {
// One request as the server logged it.
struct Req {
    int host;
    int r;
    int f;
    qint64 bytes;
    bool operator==(const Req& o) const { return host == o.host && r == o.r && f == o.f && bytes == o.bytes; }
};
}  // namespace
Q_DECLARE_METATYPE(Req)
Q_DECLARE_METATYPE(QVector<Req>)
Q_DECLARE_METATYPE(QList<VxFault>)

namespace QTest {
template <>
char* toString(const QVector<Req>& list) {
    QByteArray text;
    for (const Req& q : list)
        text += QByteArray("(dl") + QByteArray::number(q.host) + " r" + QByteArray::number(q.r) + " f" +
                QByteArray::number(q.f) + " @" + QByteArray::number(q.bytes) + ") ";
    return qstrdup(text.constData());
}
}  // namespace QTest

class TestDownloader : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QByteArray packed_;
    std::unique_ptr<VxServerProcess> server_;
    std::unique_ptr<Downloader> downloader_;

    QString LocalPath() const { return dir_.filePath(CourseFiles::MediaFileName(kItem, false)); }
    QString Name() const { return QString::fromLatin1(kItem.toHex()); }
    qint64 PayloadSize() const { return packed_.size() - 184; }
    QVector<Req> Requests() {
        QVector<Req> out;
        for (const VxLogEntry& e : server_->Log(QStringLiteral("dl")))
            out.append({e.hostNumber, e.Query(QStringLiteral("r")).toInt(), e.Query(QStringLiteral("f")).toInt(),
                        e.Query(QStringLiteral("bytes")).toLongLong()});
        return out;
    }
    static VxFault Every(int status) {
        VxFault f;
        f.target = QStringLiteral("dl");
        f.status = status;
        return f;
    }
    // Starts a fetch of the local file; the file object stays open until the fetch ends.
    bool StartFetch(QFile& file, int mask, bool* present) {
        file.setFileName(LocalPath());
        if (!file.open(QIODevice::ReadWrite | QIODevice::Unbuffered)) return false;
        *present = downloader_->Start(&file, Name(), PayloadSize(), mask);
        return true;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void resume_data();
    void resume();
    void hostOrder_data();
    void hostOrder();
    void timeoutsGrowAfterWholePasses();
    void retryMessageAfterTenFailuresPerGroup();
    void redirectedGroupIsDropped();
    void headerIsWholeBeforeDataPresent_data();
    void headerIsWholeBeforeDataPresent();
    void stopEndsARetryPause();
    void refusedBeforeAnyRequest_data();
    void refusedBeforeAnyRequest();
    void notEnoughSpace();
};

void TestDownloader::initTestCase() {
    QVERIFY(dir_.isValid());
    const QString clip = dir_.filePath(QStringLiteral("clip.mp4"));
    const QString made = MakeClip(clip, 3, false);
    QVERIFY2(made.isEmpty(), qPrintable(made));
    QString error;
    packed_ = Pack(clip, kItem, dir_.filePath(QStringLiteral("packed.vexa")), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(packed_.size() > 60000);
    server_ = std::make_unique<VxServerProcess>();
    QVERIFY2(server_->IsRunning(), qPrintable(server_->ErrorString()));
    server_->PutMedia(kLid, kToken, kCid, CourseFiles::MediaFileName(kItem, false), packed_);
    downloader_ = std::make_unique<Downloader>();
    downloader_->SetBase(DownloadBase());
}

void TestDownloader::init() {
    QVERIFY(server_->Reset());
    QFile::remove(LocalPath());
}

void TestDownloader::cleanup() {
    downloader_->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 5000);
}

void TestDownloader::cleanupTestCase() {
    downloader_.reset();
    server_.reset();
}

void TestDownloader::resume_data() {
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<QList<VxFault>>("rules");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QVector<Req>>("requests");
    QTest::addColumn<int>("error");
    QTest::addColumn<QByteArray>("result");

    const qint64 S = packed_.size();
    struct Local {
        const char* name;
        QByteArray bytes;
    };
    const QByteArray v1 = VexaHeader::Build(1, kItem) + packed_.mid(184, int(S / 2) - 184);
    const QList<Local> locals = {
        {"empty", QByteArray()},
        {"1 byte", packed_.left(1)},
        {"half", packed_.left(int(S / 2))},
        {"size-1", packed_.left(int(S - 1))},
        {"complete", packed_},
        {"version-1 partial", v1},
    };
    const QStringList behaviours = {"normal", "close mid-body", "close without length", "302", "400", "500", "503",
                                    "580"};

    for (const Local& local : locals) {
        for (const QString& behaviour : behaviours) {
            const qint64 L = local.bytes.size();
            const int V = L > 0 ? local.bytes.at(0) : 3;
            // With one host group the requests alternate between its two hosts.
            auto host = [](int k) { return k % 2; };
            QVector<Req> reqs;
            int error = 0;
            int k = 0;
            qint64 at = L;
            QByteArray kept = local.bytes;  // the file after a failure
            // The fault is spent on the first request in format 3.
            VxFault rule;
            rule.target = QStringLiteral("dl");
            rule.match = QStringLiteral("&f=3&");
            rule.times = 1;
            if (L < S) {
                if (V == 1) {
                    // The server cannot continue a version-1 file: it answers 500 and the fetch starts
                    // over in format 3 from byte 0.
                    reqs.append({host(k), k, 1, L});
                    ++k;
                    at = 0;
                    kept.clear();
                }
                const qint64 part = qMin<qint64>(50000, (S - at) / 2);
                reqs.append({host(k), k, 3, at});
                ++k;
                if (behaviour == "close mid-body") {
                    rule.fault = QStringLiteral("close");
                    rule.after = part;
                    reqs.append({host(k), k, 3, at + part});
                } else if (behaviour == "close without length") {
                    rule.fault = QStringLiteral("nolength");
                    rule.after = part;
                    // After 0 bytes the whole rest goes out without a length: nothing is left.
                    if (part > 0) reqs.append({host(k), k, 3, at + part});
                } else if (behaviour == "400") {
                    rule.status = 400;
                    reqs.append({host(k), k, 3, at});
                } else if (behaviour == "500") {
                    // A 500 asks for a start-over, which fits only an older format's bytes: a file in
                    // format 3 is a failing host's, kept, and asked for again where it stands.
                    rule.status = 500;
                    reqs.append({host(k), k, 3, at});
                } else if (behaviour != "normal") {
                    rule.status = behaviour.toInt();
                    rule.times = -1;
                    error = rule.status >= 300 && rule.status < 400 ? 580 : rule.status;
                }
            }
            QList<VxFault> rules;
            if (behaviour != "normal") rules.append(rule);
            const bool present = L == S || (V == 3 && L >= 186);
            QTest::addRow("%s, %s", local.name, qPrintable(behaviour))
                << local.bytes << rules << present << reqs << error << (error ? kept : packed_);
        }
    }
}

void TestDownloader::resume() {
    QFETCH(QByteArray, local);
    QFETCH(QList<VxFault>, rules);
    QFETCH(bool, present);
    QFETCH(QVector<Req>, requests);
    QFETCH(int, error);
    QFETCH(QByteArray, result);
    QVERIFY(server_->SetRules(rules));
    QVERIFY(WriteFile(LocalPath(), local));
    QFile file;
    bool presentAtStart = false;
    QVERIFY(StartFetch(file, 1, &presentAtStart));
    QCOMPARE(presentAtStart, present);
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 20000);
    QCOMPARE(downloader_->Error(), error);
    file.close();
    const QByteArray got = media::ReadFile(LocalPath());
    QCOMPARE(got.size(), result.size());
    QCOMPARE(QCryptographicHash::hash(got, QCryptographicHash::Sha256),
             QCryptographicHash::hash(result, QCryptographicHash::Sha256));
    QCOMPARE(Requests(), requests);
    if (error == 0) {
        QCOMPARE(downloader_->BytesPresent(), qint64(packed_.size()));
        QVERIFY(downloader_->DataPresent());
    }
}

void TestDownloader::hostOrder_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<QList<QVector<int>>>("orders");  // the host sequences a shuffle can give
    QTest::newRow("mask 0 is group 0") << 0 << QList<QVector<int>>{{0, 1, 0, 1, 0}};
    QTest::newRow("mask 1") << 1 << QList<QVector<int>>{{0, 1, 0, 1, 0}};
    QTest::newRow("mask 0b101") << 5 << QList<QVector<int>>{{4, 0, 5, 1, 4}, {0, 4, 1, 5, 0}};
    QTest::newRow("mask 0b1000000010") << 0x202 << QList<QVector<int>>{{2, 18, 3, 19, 2}, {18, 2, 19, 3, 18}};
}

// Every answer is 400, which the streaming client retries without end.
void TestDownloader::hostOrder() {
    QFETCH(int, mask);
    QFETCH(QList<QVector<int>>, orders);
    QVERIFY(server_->SetRules({Every(400)}));
    QFile file;
    bool present;
    QVERIFY(StartFetch(file, mask, &present));
    QVERIFY(!present);
    QTRY_VERIFY_WITH_TIMEOUT(server_->Log(QStringLiteral("dl")).size() >= 5, 15000);
    downloader_->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 5000);
    const QVector<Req> reqs = Requests();
    QVector<int> hosts;
    for (int i = 0; i < 5; ++i) {
        hosts.append(reqs[i].host);
        QCOMPARE(reqs[i].r, i);
        QCOMPARE(reqs[i].bytes, qint64(0));
        QCOMPARE(reqs[i].f, 3);
    }
    QVERIFY2(orders.contains(hosts), QTest::toString(hosts));
    QCOMPARE(file.size(), qint64(0));
}

// Every request stalls until its inactivity time-out; with two groups the time-outs are 1, 1, 1, 1
// and then 2 s, and the pauses between requests 0.2, 0.2, 0.2, 0.4, 0.4 s.
void TestDownloader::timeoutsGrowAfterWholePasses() {
    VxFault stall;
    stall.target = QStringLiteral("dl");
    stall.fault = QStringLiteral("stall");
    QVERIFY(server_->SetRules({stall}));
    QFile file;
    bool present;
    QVERIFY(StartFetch(file, 5, &present));
    QTRY_VERIFY_WITH_TIMEOUT(server_->Log(QStringLiteral("dl")).size() >= 6, 20000);
    downloader_->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 5000);
    const QList<VxLogEntry> log = server_->Log(QStringLiteral("dl"));
    const qint64 least[] = {1200, 1200, 1200, 1400, 2400};
    for (int i = 0; i < 5; ++i) {
        const qint64 gap = log[i + 1].ms - log[i].ms;
        // The server logs a request when it has read it, so on a loaded machine one gap can come out
        // a little short; 300 ms of slack still tells a 2 s time-out from a 1 s one.
        QVERIFY2(gap >= least[i] - 300, qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
        QVERIFY2(gap < least[i] + 1500, qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
    }
}

// With one group the message appears once ten requests have failed, names the last host, and goes
// away with the first data when the server answers again.
void TestDownloader::retryMessageAfterTenFailuresPerGroup() {
    QVERIFY(server_->SetRules({Every(400)}));
    QFile file;
    bool present;
    QVERIFY(StartFetch(file, 1, &present));
    QTRY_VERIFY_WITH_TIMEOUT(server_->Log(QStringLiteral("dl")).size() >= 9, 15000);
    QCOMPARE(downloader_->Message(), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Message().isEmpty(), 5000);
    QCOMPARE(server_->Log(QStringLiteral("dl")).size(), 10);
    QCOMPARE(downloader_->Message(), QStringLiteral("Error %1 while downloading from http://dl1")
                                         .arg(int(QNetworkReply::ProtocolInvalidOperationError)));
    QVERIFY(server_->ClearRules());
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 10000);
    QCOMPARE(downloader_->Error(), 0);
    QCOMPARE(downloader_->Message(), QString());
    file.close();
    QVERIFY(media::ReadFile(LocalPath()) == packed_);
}

// Two groups, one of which answers 3xx on both its hosts: it is dropped and the other serves the file.
void TestDownloader::redirectedGroupIsDropped() {
    VxFault h0 = Every(302), h1 = Every(302);
    h0.host = QStringLiteral("dl0");
    h1.host = QStringLiteral("dl1");
    QVERIFY(server_->SetRules({h0, h1}));
    QFile file;
    bool present;
    QVERIFY(StartFetch(file, 5, &present));
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 10000);
    QCOMPARE(downloader_->Error(), 0);
    file.close();
    QVERIFY(media::ReadFile(LocalPath()) == packed_);
    const QList<VxLogEntry> log = server_->Log(QStringLiteral("dl"));
    int redirected = 0;
    for (const VxLogEntry& e : log) {
        if (e.status == 302) {
            ++redirected;
            QCOMPARE(e.hostNumber, 0);
        } else {
            // Group 2 on its even host, or on its odd one when it became the only entry at attempt 1.
            QVERIFY2(e.hostNumber == (redirected ? 5 : 4), qPrintable(QString::number(e.hostNumber)));
        }
    }
    QVERIFY(redirected <= 1);
    QCOMPARE(log.last().status, 200);
}

// A slow first chunk is only a few bytes long; the reader must not be told that data is present
// before a whole header can be read. A body from byte 0 is held until its header can be judged, so
// the file goes from nothing to a whole header at once; a file that holds part of a header already
// grows by the few bytes of each chunk.
void TestDownloader::headerIsWholeBeforeDataPresent_data() {
    QTest::addColumn<int>("held");
    QTest::newRow("empty") << 0;
    QTest::newRow("10 bytes of the header") << 10;
}

void TestDownloader::headerIsWholeBeforeDataPresent() {
    QFETCH(int, held);
    VxFault slow;
    slow.target = QStringLiteral("dl");
    slow.rate = 2000;
    slow.times = 1;
    QVERIFY(server_->SetRules({slow}));
    QVERIFY(WriteFile(LocalPath(), packed_.left(held)));
    QFile file;
    bool present;
    QVERIFY(StartFetch(file, 1, &present));
    QVERIFY(!present);
    QElapsedTimer clock;
    clock.start();
    qint64 smallestSeen = -1;
    while (clock.elapsed() < 10000) {
        const bool dataPresent = downloader_->DataPresent();
        const qint64 bytes = downloader_->BytesPresent();
        if (bytes > held && bytes < 186 && (smallestSeen < 0 || bytes < smallestSeen)) smallestSeen = bytes;
        if (dataPresent) {
            QVERIFY2(bytes >= 186, qPrintable(QString::number(bytes)));
            break;
        }
        QTest::qWait(2);
    }
    QVERIFY(downloader_->DataPresent());
    if (held == 0)
        QVERIFY2(smallestSeen < 0, qPrintable(QStringLiteral("%1 bytes of a header written").arg(smallestSeen)));
    else QVERIFY2(smallestSeen > held, "the first chunks were not smaller than a header");
}

void TestDownloader::stopEndsARetryPause() {
    QVERIFY(server_->SetRules({Every(400)}));
    QFile file;
    bool present;
    QVERIFY(StartFetch(file, 1, &present));
    // After eight failures the pause is a whole second.
    QTRY_VERIFY_WITH_TIMEOUT(server_->Log(QStringLiteral("dl")).size() >= 8, 15000);
    QTest::qWait(150);
    QElapsedTimer clock;
    clock.start();
    downloader_->Stop();
    QTRY_VERIFY_WITH_TIMEOUT(!downloader_->Running(), 2000);
    QVERIFY2(clock.elapsed() < 400, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(downloader_->Error(), 0);
}

void TestDownloader::refusedBeforeAnyRequest_data() {
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<int>("kind");
    QTest::newRow("version 4") << QByteArray(1, '\4') + packed_.mid(1, 500) << 581;
    QTest::newRow("version 127") << QByteArray(1, '\x7f') << 581;
    QTest::newRow("negative version") << QByteArray(1, '\xfe') + packed_.mid(1, 500) << 15;
}

void TestDownloader::refusedBeforeAnyRequest() {
    QFETCH(QByteArray, local);
    QFETCH(int, kind);
    QVERIFY(WriteFile(LocalPath(), local));
    QFile file;
    bool present = false;
    try {
        StartFetch(file, 1, &present);
        QFAIL("the fetch started");
    } catch (const EX& e) {
        QCOMPARE(e.kind, kind);
        QCOMPARE(e.code, 0);
    }
    QVERIFY(!downloader_->Running());
    QTest::qWait(200);
    QCOMPARE(server_->Log(QStringLiteral("dl")).size(), 0);
    file.close();
    QCOMPARE(media::ReadFile(LocalPath()), local);
}

// The rest of a file that cannot fit: the shortfall in whole MiB and the volume's name with a
// left-to-right mark.
void TestDownloader::notEnoughSpace() {
    QVERIFY(WriteFile(LocalPath(), packed_.left(1000)));
    QFile file(LocalPath());
    QVERIFY(file.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    const qint64 payload = qint64(1) << 50;
    const QStorageInfo volume(dir_.path());
    try {
        downloader_->Start(&file, Name(), payload, 1);
        QFAIL("the fetch started");
    } catch (const EX& e) {
        const qint64 shortfall = (payload + 184 - 1000) - QStorageInfo(dir_.path()).bytesAvailable();
        QCOMPARE(e.kind, 14);
        // The free space may move a little between the two looks.
        QVERIFY(qAbs(qint64(e.code) - shortfall / 1048576) <= 64);
        QCOMPARE(e.message, volume.displayName() + QChar(0x200E));
    }
    QVERIFY(!downloader_->Running());
    QCOMPARE(file.size(), qint64(1000));
}

QTEST_GUILESS_MAIN(TestDownloader)
#include "tst_downloader.moc"
