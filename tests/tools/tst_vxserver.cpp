// The local content server as the two download clients and the API client meet it: real
// QNetworkAccessManager requests through its proxy, over plain HTTP and over TLS with its own CA.
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QtEndian>
#include <QtTest>

#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("2122232425262728292a2b2c");
const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef");
// Several tests use literal offsets that assume this size, for instance bytes=299900 for the last
// 100 bytes and bytes=299000 for the last 1000. Change them together.
constexpr int kMediaSize = 300000;

// What is left of a request once it has ended. A status of 0 means that no status line arrived,
// which is how the tests tell a broken connection from an error answer. If finished is false, the
// finished signal did not come within the waiting time and the other fields describe an unfinished
// transfer.
struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
    QByteArray wait;  // the "x-wait" header
    qint64 ms = 0;
    bool finished = false;
};

// One request the way both download clients make it: no redirect following, an inactivity time-out.
Fetched Fetch(QNetworkAccessManager& nam, const QString& url, int timeoutMs = 10000, const QByteArray& post = {},
              const QSslConfiguration* tls = nullptr) {
    QNetworkRequest request{QUrl(url)};
    // With redirects left alone, a 302 comes back as status 302 without an error, as
    // scriptedStatuses expects.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Counts idle time, not total time: the limit starts again whenever bytes move, so a slow but
    // steady transfer is not cut off.
    request.setTransferTimeout(timeoutMs);
    if (tls) request.setSslConfiguration(*tls);
    QElapsedTimer clock;
    clock.start();
    QNetworkReply* reply;
    // Tests for null, not for empty: the default argument gives a GET, while an empty but non-null
    // array would still be posted.
    if (post.isNull()) {
        reply = nam.get(request);
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
        reply = nam.post(request, post);
    }
    Fetched f;
    // The body is gathered as it arrives, because an aborted reply can be closed by the time it
    // finishes and what it had buffered would be lost. The isOpen() checks avoid reading from such
    // a closed reply.
    QObject::connect(reply, &QNetworkReply::readyRead, [&] {
        if (reply->isOpen()) f.body += reply->readAll();
    });
    // Set up before the event loop runs again, so the signal cannot be missed.
    QSignalSpy done(reply, &QNetworkReply::finished);
    // Waits 20 s longer than the inactivity limit, so that limit ends a stalled request first and
    // its error is recorded: with 1500 ms the wait is 21500 ms.
    f.finished = done.wait(timeoutMs + 20000);
    if (reply->isOpen()) f.body += reply->readAll();
    f.error = reply->error();
    // Without a status line the attribute is an invalid QVariant, and toInt() turns that into 0.
    f.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    f.wait = reply->rawHeader("x-wait");
    f.ms = clock.elapsed();
    reply->deleteLater();
    return f;
}

// Makes a media file whose first byte is the format version and whose other bytes come from a
// xorshift generator with a fixed seed. The content is the same on each run, and since it has no
// short repeating pattern, a body sent from the wrong offset will not match. The size must be at
// least 1, because the version byte is written unconditionally.
QByteArray Media(char version, int size) {
    QByteArray data(size, Qt::Uninitialized);
    data[0] = version;
    quint32 x = 2463534242u;
    for (int i = 1; i < size; ++i) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        data[i] = char(x);
    }
    return data;
}

QString DlUrl(const QString& scheme, int host, const QString& file, const QString& query) {
    return scheme + QStringLiteral("://dl%1.").arg(host) + VxServerProcess::DownloadDomain() +
           VxServerProcess::MediaPath(kLid, kToken, kCid, file) + QLatin1Char('?') + query;
}

// The infix goes between the slash and the query, so "player/" asks for the update check and
// "img/cover.png" for a picture; without it the URL is the one records are posted to. updateCheck
// compares the query text literally.
QString ApiUrl(const QString& infix = QString()) {
    return QStringLiteral("https://") + VxServerProcess::ApiHost() + QStringLiteral("/") + infix +
           QStringLiteral("?p=1&v=33&u=5f1e0c2a9b3d4e6f7a8b9c0d");
}

// Lays out a record as one type byte, a byte of value 1, the 12 bytes of kLid and then the rest.
// Record(50, exam) with a 12-byte exam id is therefore 26 bytes long.
QByteArray Record(quint8 type, const QByteArray& rest) {
    return QByteArray(1, char(type)) + char(1) + kLid + rest;
}
}  // namespace

class TestVxServer : public QObject {
    Q_OBJECT
    std::unique_ptr<VxServerProcess> server_;
    QByteArray media_;
    QNetworkAccessManager* nam_ = nullptr;

private slots:
    // Starts one server for all tests and stores files they share. These files must outlast
    // Reset(), which runs before every test and data row.
    void initTestCase() {
        server_.reset(new VxServerProcess);
        QVERIFY2(server_->IsRunning(), qPrintable(server_->ErrorString()));
        media_ = Media(3, kMediaSize);
        server_->PutMedia(kLid, kToken, kCid, QStringLiteral("0aff.vexa"), media_);
        server_->PutMedia(kLid, kToken, kCid, QStringLiteral("0affL.vexa"), Media(1, 5000));
        server_->PutMedia(kLid, kToken, kCid, QStringLiteral("0b00.vexa"), Media(4, 1000));
        // Only the .part file exists, so a request for 0c00.vexa meets an unfinished upload and
        // not a missing file.
        server_->PutMedia(kLid, kToken, kCid, QStringLiteral("0c00.vexa.part"), Media(3, 1000));
        nam_ = new QNetworkAccessManager(this);
    }
    // Each test counts log entries and rules from zero, so both have to be cleared here;
    // scriptedStatuses relies on its rule having index 0.
    void init() { QVERIFY(server_->Reset()); }
    void cleanupTestCase() { server_.reset(); }

    void resumes_data();
    void resumes();
    void ownStatuses_data();
    void ownStatuses();
    void scriptedStatuses_data();
    void scriptedStatuses();
    void faults_data();
    void faults();
    void slowRate();
    void ruleUsesRunOut();
    void untrustedTlsFails();
    void unknownNamesAreNotForwarded();
    void refresh_data();
    void refresh();
    void recordsAreKept();
    void updateCheck();
    void pictures_data();
    void pictures();
    void permitWait();
    void systemProxyConfiguration();
    void serverDownAndBack();
};

void TestVxServer::resumes_data() {
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<qint64>("offset");
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")}) {
        // The offsets cover both ends of the file and expect 300000, 299999, 150000, 1 and 0
        // bytes. The last one is a client that already has everything: it gets an empty body with
        // status 200, not an error.
        for (qint64 offset : {qint64(0), qint64(1), qint64(kMediaSize / 2), qint64(kMediaSize - 1), qint64(kMediaSize)})
            QTest::addRow("%s from %lld", qPrintable(scheme), offset) << scheme << offset;
    }
}

void TestVxServer::resumes() {
    QFETCH(QString, scheme);
    QFETCH(qint64, offset);
    // The offset travels in the query and not in a Range header, so the answer is a plain 200 even
    // when it holds only the rest of the file.
    const QString query = QStringLiteral("bytes=%1&r=0&f=3&v=33").arg(offset);
    const Fetched f = Fetch(*nam_, DlUrl(scheme, 7, QStringLiteral("0aff.vexa"), query));
    QVERIFY(f.finished);
    QCOMPARE(f.error, QNetworkReply::NoError);
    QCOMPARE(f.status, 200);
    QCOMPARE(QCryptographicHash::hash(f.body, QCryptographicHash::Sha256),
             QCryptographicHash::hash(media_.mid(int(offset)), QCryptographicHash::Sha256));

    const auto log = server_->Log(QStringLiteral("dl"));
    // The size is checked first, since a failing check returns before log[0] could read past the
    // end.
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].scheme, scheme);
    QCOMPARE(log[0].hostNumber, 7);
    QCOMPARE(log[0].query, query);
    QCOMPARE(log[0].path, VxServerProcess::MediaPath(kLid, kToken, kCid, QStringLiteral("0aff.vexa")));
    // Over TLS the request went through a tunnel to the same name.
    const auto tunnels = server_->Log(QStringLiteral("connect"));
    // An empty tunnel list is accepted because QNetworkAccessManager keeps connections open: a
    // later https row can reuse the tunnel of an earlier one, whose entry Reset() has already
    // cleared.
    QVERIFY(scheme == QLatin1String("http") || tunnels.isEmpty() || tunnels.last().host == log[0].host);
}

// The rows called "manager" and "streaming" send the same values and differ in where "bytes"
// stands in the query: last gives 400, first gives 500. The format conflict comes from asking for
// f=1 at byte 100 of a file whose version byte is 3. With bytes=0 nothing has been received yet,
// so another f value is accepted.
void TestVxServer::ownStatuses_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("query");
    QTest::addColumn<int>("status");
    QTest::addColumn<QNetworkReply::NetworkError>("error");
    const auto none = QNetworkReply::NoError;
    const auto missing = QNetworkReply::UnknownServerError;  // how the HTTP layer reports 58x
    QTest::newRow("no such file") << "0d00.vexa"
                                  << "bytes=0&r=0&f=3&v=33" << 580 << missing;
    QTest::newRow("upload not finished") << "0c00.vexa"
                                         << "bytes=0&r=0&f=3&v=33" << 582 << missing;
    QTest::newRow("format newer than the client") << "0b00.vexa"
                                                  << "bytes=0&r=0&f=3&v=33" << 581 << missing;
    QTest::newRow("path outside the folder") << "..%2F..%2F0aff.vexa"
                                             << "bytes=0" << 580 << missing;
    QTest::newRow("no resume offset") << "0aff.vexa"
                                      << "r=0&f=3&v=33" << 400 << QNetworkReply::ProtocolInvalidOperationError;
    QTest::newRow("manager: other format, partial")
        << "0aff.vexa"
        << "r=2&f=1&v=33&bytes=100" << 400 << QNetworkReply::ProtocolInvalidOperationError;
    QTest::newRow("streaming: other format, partial")
        << "0aff.vexa"
        << "bytes=100&r=2&f=1&v=33" << 500 << QNetworkReply::InternalServerError;
    QTest::newRow("manager: longer than the file")
        << "0aff.vexa" << QStringLiteral("r=0&f=3&v=33&bytes=%1").arg(kMediaSize + 1) << 400
        << QNetworkReply::ProtocolInvalidOperationError;
    QTest::newRow("streaming: longer than the file")
        << "0aff.vexa" << QStringLiteral("bytes=%1&r=0&f=3&v=33").arg(kMediaSize + 1) << 500
        << QNetworkReply::InternalServerError;
    QTest::newRow("restart in format 0 from byte 0") << "0aff.vexa"
                                                     << "r=0&f=0&v=33&bytes=0" << 200 << none;
    QTest::newRow("version 1 file continued in version 1") << "0affL.vexa"
                                                           << "bytes=4000&r=5&f=1&v=33" << 200 << none;
}

void TestVxServer::ownStatuses() {
    QFETCH(QString, file);
    QFETCH(QString, query);
    QFETCH(int, status);
    QFETCH(QNetworkReply::NetworkError, error);
    const Fetched f = Fetch(*nam_, DlUrl(QStringLiteral("http"), 0, file, query));
    QVERIFY(f.finished);
    QCOMPARE(f.status, status);
    QCOMPARE(f.error, error);
    // value(0) gives a default entry when nothing was logged, so the comparison fails cleanly
    // where [0] would be out of range.
    QCOMPARE(server_->Log(QStringLiteral("dl")).value(0).status, status);
}

void TestVxServer::scriptedStatuses_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("failed");
    // The network layer reports an error from 400 upwards; 302 and 399 count as success, so a
    // client has to look at the status as well.
    for (int s : {302, 399, 400, 404, 500, 503, 580, 581, 582}) QTest::addRow("%d", s) << s << (s >= 400);
}

void TestVxServer::scriptedStatuses() {
    QFETCH(int, status);
    QFETCH(bool, failed);
    QVERIFY(server_->AddRule(VxFault::Status(QStringLiteral("dl4"), status)));
    const Fetched other = Fetch(*nam_, DlUrl(QStringLiteral("http"), 5, QStringLiteral("0aff.vexa"), "bytes=0"));
    QCOMPARE(other.status, 200);  // the rule names host 4 only
    const Fetched f = Fetch(*nam_, DlUrl(QStringLiteral("https"), 4, QStringLiteral("0aff.vexa"), "bytes=0"));
    QVERIFY(f.finished);
    QCOMPARE(f.status, status);
    QCOMPARE(f.error != QNetworkReply::NoError, failed);
    const auto log = server_->Log(QStringLiteral("dl"));
    QCOMPARE(log.size(), 2);
    // Entry 0 is the request to host 5, which the rule left alone, so the scripted one is entry 1.
    QCOMPARE(log[1].status, status);
    QCOMPARE(log[1].rule, 0);
}

// The columns give the fault, the number of body bytes before it, a delay before the answer, and
// what the client should then see. For "nolength" an after of 0 does not cut the body, so all
// 300000 bytes arrive.
void TestVxServer::faults_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<qint64>("after");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("failed");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<bool>("hasStatus");
    QTest::addColumn<int>("times");
    // A close before Content-Length is reached is a failure; without Content-Length it looks like success.
    QTest::newRow("close mid-body") << "close" << qint64(1000) << 0 << true << qint64(1000) << true << 1;
    QTest::newRow("close without length") << "nolength" << qint64(1000) << 0 << false << qint64(1000) << true << 1;
    QTest::newRow("whole body without length")
        << "nolength" << qint64(0) << 0 << false << qint64(kMediaSize) << true << 1;
    QTest::newRow("stall mid-body") << "stall" << qint64(70000) << 0 << true << qint64(70000) << true << 1;
    // The 5000 ms delay is longer than the 1500 ms limit that faults() passes, so the client gives
    // up before any status arrives.
    QTest::newRow("stall before the status") << "" << qint64(0) << 5000 << true << qint64(0) << false << 1;
    // The HTTP layer sends a request again once when a connection closes before any reply.
    QTest::newRow("drop the connection") << "drop" << qint64(0) << 0 << true << qint64(0) << false << -1;
}

void TestVxServer::faults() {
    QFETCH(QString, fault);
    QFETCH(qint64, after);
    QFETCH(int, delayMs);
    QFETCH(bool, failed);
    QFETCH(qint64, received);
    QFETCH(bool, hasStatus);
    QFETCH(int, times);
    // A rule with one use is spent by the http request, so each pass adds its own for the https
    // request.
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("https")}) {
        VxFault rule = VxFault::Fault(QStringLiteral("dl2"), fault, after, times);
        rule.delayMs = delayMs;
        QVERIFY(server_->AddRule(rule));
        const Fetched f = Fetch(*nam_, DlUrl(scheme, 2, QStringLiteral("0aff.vexa"), "bytes=0&r=0&f=3&v=33"), 1500);
        QVERIFY2(f.finished, qPrintable(scheme));
        QCOMPARE(f.error != QNetworkReply::NoError, failed);
        QCOMPARE(f.body.size(), int(received));
        // The bytes that did arrive must be the true beginning of the file: after a close at 1000
        // the body equals the first 1000 bytes of media_.
        QCOMPARE(f.body, media_.left(int(received)));
        QCOMPARE(f.status != 0, hasStatus);
    }
}

void TestVxServer::slowRate() {
    // 40000 bytes at 100000 bytes per second cannot arrive in less than 0.4 s.
    VxFault rule;
    rule.host = QStringLiteral("dl1");
    rule.rate = 100000;
    QVERIFY(server_->AddRule(rule));
    const Fetched f = Fetch(*nam_, DlUrl(QStringLiteral("http"), 1, QStringLiteral("0aff.vexa"),
                                         QStringLiteral("bytes=%1&r=0&f=3&v=33").arg(kMediaSize - 40000)));
    QCOMPARE(f.error, QNetworkReply::NoError);
    QCOMPARE(f.body, media_.right(40000));
    // Leaves 20 ms of slack for timer rounding. There is no upper limit, so a busy machine cannot
    // make the test fail.
    QVERIFY2(f.ms >= 380, qPrintable(QString::number(f.ms)));
}

void TestVxServer::ruleUsesRunOut() {
    // The third argument limits the rule to two uses: the first two requests get 503, and the
    // third passes through and gets the last 10 bytes of the file.
    QVERIFY(server_->SetRules({VxFault::Status(QStringLiteral("dl0"), 503, 2)}));
    QList<int> statuses;
    for (int i = 0; i < 3; ++i)
        statuses << Fetch(*nam_,
                          DlUrl(QStringLiteral("http"), 0, QStringLiteral("0aff.vexa"), "bytes=299990&r=0&f=3&v=33"))
                        .status;
    QCOMPARE(statuses, (QList<int>{503, 503, 200}));
}

void TestVxServer::untrustedTlsFails() {
    // The product verifies certificates: a client that does not trust the local CA must fail.
    QSslConfiguration plain = QSslConfiguration::defaultConfiguration();
    // Leaves only the system's certificates, so the server's own CA is unknown to this one request
    // while nam_ otherwise stays as it was.
    plain.setCaCertificates(QSslConfiguration::systemCaCertificates());
    // No other test uses host 9. A host used before might still have an open TLS connection from a
    // trusting request, and reusing it would skip the handshake that has to fail here.
    const Fetched f = Fetch(*nam_, DlUrl(QStringLiteral("https"), 9, QStringLiteral("0aff.vexa"), "bytes=0"), 10000,
                            QByteArray(), &plain);
    QCOMPARE(f.error, QNetworkReply::SslHandshakeFailedError);
    QVERIFY(f.body.isEmpty());
}

// Over plain HTTP the proxy's 502 is itself the answer and shows as the status. Over https the
// refusal ends the CONNECT, so the client sees only an error and the 502 has to be read from the
// server's log.
void TestVxServer::unknownNamesAreNotForwarded() {
    const Fetched plain =
        Fetch(*nam_, QStringLiteral("http://dl100.") + VxServerProcess::DownloadDomain() + "/x?bytes=0");
    QCOMPARE(plain.status, 502);
    const Fetched tls = Fetch(*nam_, QStringLiteral("https://www.example.org/"));
    QVERIFY(tls.error != QNetworkReply::NoError);
    QCOMPARE(server_->Log(QStringLiteral("connect")).value(0).status, 502);
}

// The client sends the stamp of the copy it holds. The stored course has 1234567890123: an older
// stamp of 5 brings the "crs" documents, an equal one leaves them out but still answers 200.
void TestVxServer::refresh_data() {
    QTest::addColumn<qint64>("sync");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("withDocuments");
    QTest::newRow("stale stamp gets the documents") << qint64(5) << true << 200 << true;
    QTest::newRow("current stamp gets none") << qint64(1234567890123) << true << 200 << false;
    QTest::newRow("unknown course") << qint64(0) << false << 404 << false;
}

void TestVxServer::refresh() {
    QFETCH(qint64, sync);
    QFETCH(bool, known);
    QFETCH(int, status);
    QFETCH(bool, withDocuments);
    // JSON numbers are doubles here; the stamp is well below 2^53, so it is represented exactly.
    const QJsonObject crs{{"info", QJsonObject{{"name", "Course"}}}, {"data", QJsonArray{}}, {"sync", 1234567890123.0}};
    const QJsonObject lcn{{"data", QJsonObject{{"exams", QJsonArray{}}}}};
    // The unknown id has the same 12 bytes of length as a real one, so the record keeps its layout
    // and only the lookup fails.
    const QByteArray cid = known ? kCid : QByteArray(12, '\x7f');
    server_->PutCourse(kLid, kCid, QJsonObject{{"crs", crs}, {"lcn", lcn}});
    QByteArray stamp(8, 0);
    // The stamp is sent as eight big-endian bytes: 5 becomes seven zero bytes and 05, and
    // 1234567890123 ends in 01 1f 71 fb 04 cb. With the 14 bytes before the course id the whole
    // record is 34 bytes.
    qToBigEndian<qint64>(sync, stamp.data());
    const Fetched f = Fetch(*nam_, ApiUrl(), 10000, Record(11, cid + stamp));
    QCOMPARE(f.status, status);
    const QJsonObject reply = QJsonDocument::fromJson(f.body).object();
    QCOMPARE(reply.contains("crs"), withDocuments);
    // "lcn" is returned for a known course even when its stamp is current. A missing key or a body
    // that is not JSON yields an empty object, which is what the 404 row expects.
    QCOMPARE(reply.value("lcn").toObject(), known ? lcn : QJsonObject());
    const auto log = server_->Log(QStringLiteral("refresh"));
    QCOMPARE(log.size(), 1);
    QCOMPARE(log[0].contentType, QStringLiteral("application/octet-stream"));
    QCOMPARE(log[0].scheme, QStringLiteral("https"));
}

void TestVxServer::recordsAreKept() {
    const QByteArray intervals = QByteArray::fromHex("00112233445566778899aabb") + QByteArray::fromHex("0000000a");
    // The same layout that Record(110, kCid + intervals) gives, 42 bytes in all, written out here
    // so that the stored body is compared with an independently built one.
    const QByteArray upload = QByteArray(1, char(110)) + char(1) + kLid + kCid + intervals;
    QCOMPARE(Fetch(*nam_, ApiUrl(), 10000, upload).status, 200);
    // A record of an unknown type is refused but still reported.
    QCOMPARE(Fetch(*nam_, ApiUrl(), 10000, QByteArray("\x07\x01", 2)).status, 400);
    // Records come back in the order of arrival, the refused one included.
    const auto records = server_->Records();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].type, 110);
    QCOMPARE(records[0].body, upload);
    QCOMPARE(records[0].status, 200);
    QCOMPARE(records[1].status, 400);
}

void TestVxServer::updateCheck() {
    // "33-33" is the answer while no update has been put.
    QCOMPARE(Fetch(*nam_, ApiUrl(QStringLiteral("player/"))).body, QByteArray("33-33"));
    server_->PutUpdate("30-34");
    const Fetched f = Fetch(*nam_, ApiUrl(QStringLiteral("player/")));
    QCOMPARE(f.body, QByteArray("30-34"));
    // Every API request carries p, v and u.
    const Fetched bare = Fetch(*nam_, QStringLiteral("https://") + VxServerProcess::ApiHost() + "/player/");
    QCOMPARE(bare.status, 400);
    // Entry 1 is the second update request; the one without parameters came after it.
    QCOMPARE(server_->Log(QStringLiteral("update")).value(1).query,
             QStringLiteral("p=1&v=33&u=5f1e0c2a9b3d4e6f7a8b9c0d"));
}

// The climbing names must get the same 404 as a picture that does not exist, whether the slash is
// encoded or the name is just two dots.
void TestVxServer::pictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::newRow("stored picture") << "cover.png" << 200;
    QTest::newRow("missing picture") << "none.png" << 404;
    QTest::newRow("climbing name") << "..%2Fcourses%2Fx.json" << 404;
    QTest::newRow("dot dot") << ".." << 404;
}

void TestVxServer::pictures() {
    QFETCH(QString, name);
    QFETCH(int, status);
    server_->PutPicture(QStringLiteral("cover.png"), QByteArray("PNGDATA"));
    const Fetched f = Fetch(*nam_, ApiUrl(QStringLiteral("img/") + name));
    QCOMPARE(f.status, status);
    if (status == 200) QCOMPARE(f.body, QByteArray("PNGDATA"));
}

void TestVxServer::permitWait() {
    const QByteArray exam = QByteArray::fromHex("cafe0000000000000000beef");
    const Fetched open = Fetch(*nam_, ApiUrl(), 10000, Record(50, exam));
    QCOMPARE(open.status, 200);
    // rawHeader() returns an empty array for a header that was not sent, so empty means no waiting
    // time.
    QVERIFY(open.wait.isEmpty());
    server_->SetPermitWait(exam, 90);
    QCOMPARE(Fetch(*nam_, ApiUrl(), 10000, Record(50, exam)).wait, QByteArray("90"));
    // A scripted header overrides the folder's answer.
    VxFault rule;
    rule.target = QStringLiteral("permit");
    rule.headers.insert(QStringLiteral("x-wait"), QStringLiteral("7"));
    QVERIFY(server_->AddRule(rule));
    QCOMPARE(Fetch(*nam_, ApiUrl(), 10000, Record(50, exam)).wait, QByteArray("7"));
    // All three posts are kept, so index 2 is the one the scripted header answered: the rule
    // changes the reply, not the recording.
    QCOMPARE(server_->Records().value(2).body, Record(50, exam));
}

void TestVxServer::systemProxyConfiguration() {
    // Code that asks for the desktop's proxy settings reaches the server through the proxy variables:
    // pointed elsewhere they break the request, restored they carry it.
    server_->PutUpdate("31-33");
    const QByteArray variable = qgetenv("https_proxy");
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    // A fresh manager has no open connections. nam_ could send the request over a tunnel it
    // already has and never notice the changed variable.
    QNetworkAccessManager nam;
    qputenv("https_proxy", "http://127.0.0.1:1");
    const Fetched elsewhere = Fetch(nam, ApiUrl(QStringLiteral("player/")));
    qputenv("https_proxy", variable);
    const Fetched api = Fetch(nam, ApiUrl(QStringLiteral("player/")));
    const Fetched dl =
        Fetch(nam, DlUrl(QStringLiteral("http"), 3, QStringLiteral("0aff.vexa"), "bytes=299000&r=0&f=3&v=33"));
    // The proxy setup is process-wide, so it is undone before the checks: a failing check returns
    // at once and would leave the next test with the system configuration. Switching that off does
    // not bring back the earlier application proxy, which is why it is set again.
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    QNetworkProxy::setApplicationProxy(server_->Proxy());
    QVERIFY(elsewhere.error != QNetworkReply::NoError);
    QVERIFY(elsewhere.body.isEmpty());
    QCOMPARE(api.body, QByteArray("31-33"));
    QCOMPARE(dl.body, media_.right(1000));
}

void TestVxServer::serverDownAndBack() {
    const QString url = DlUrl(QStringLiteral("https"), 6, QStringLiteral("0aff.vexa"), "r=1&f=3&v=33&bytes=299900");
    server_->Stop();
    const Fetched down = Fetch(*nam_, url);
    QVERIFY(down.error != QNetworkReply::NoError);
    // Status 0 shows that nothing answered at all, as opposed to an error sent by the server.
    QCOMPARE(down.status, 0);
    QVERIFY2(server_->Restart(), qPrintable(server_->ErrorString()));
    QVERIFY(server_->Port() != 0);
    const Fetched up = Fetch(*nam_, url);
    QCOMPARE(up.error, QNetworkReply::NoError);
    QCOMPARE(up.body, media_.right(100));
    // Only the request after the restart is logged. Its body also shows that the media files
    // outlast a stop and a restart.
    QCOMPARE(server_->Log(QStringLiteral("dl")).size(), 1);
}

// Runs with a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(TestVxServer)
#include "tst_vxserver.moc"
