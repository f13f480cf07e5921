// Request forms and reply tables of the download protocol, for the manager and the streaming client.
#include <QtTest>

#include "downloads/Protocol.h"
#include "downloads/ProtocolManager.h"
#include "downloads/ProtocolStreaming.h"
#include "model/CourseFiles.h"
#include "model/VexaHeader.h"

using Next = ProtocolManager::Next;
using SNext = ProtocolStreaming::Next;
// QtTest keeps table cells as QVariants, so a type needs this declaration before addColumn and
// QFETCH can use it. It has to stand at global scope, ahead of the first table that names the
// type.
Q_DECLARE_METATYPE(ProtocolManager::Request)
Q_DECLARE_METATYPE(ProtocolManager::Next)
Q_DECLARE_METATYPE(ProtocolStreaming::Next)
Q_DECLARE_METATYPE(Protocol::Start)

namespace {
// The ids and the token appear a second time as lowercase hex inside kPath and inside the tail of
// managerUrl_data, so a change here must be made in all three places.
const QByteArray kLid = QByteArray::fromHex("00ff10203040506070809aab");
const QByteArray kCid = QByteArray::fromHex("0102030405060708090a0b0c");
const QString kToken = QStringLiteral("0123456789abcdef0123456789abcdef");
// The path starts with the dot before the domain, because the URL builders put the scheme and a
// host label such as "dl5" directly in front of it.
const QString kPath = QStringLiteral(
    ".veldmark.test/00ff10203040506070809aab/0123456789abcdef0123456789abcdef/"
    "0102030405060708090a0b0c/0aff.vexa");
}  // namespace

// Each slot ending in _data fills the table for the slot of the same name without that ending. The
// tests hand plain values to static functions and compare the answers, so no server or event loop
// takes part.
class TestProtocol : public QObject {
    Q_OBJECT
private slots:
    void names();
    void formatVersion_data();
    void formatVersion();
    void managerUrl_data();
    void managerUrl();
    void managerSteps_data();
    void managerSteps();
    void hostGroups_data();
    void hostGroups();
    void streamingHosts_data();
    void streamingHosts();
    void streamingUrl();
    void timeouts_data();
    void timeouts();
    void streamingSteps_data();
    void streamingSteps();
    void rangeHeader_data();
    void rangeHeader();
    void placeReply_data();
    void placeReply();
    void placeByContent_data();
    void placeByContent();
    void shuffleIsUniform();
    void globalShuffleDrawsBothOrders();
};

void TestProtocol::names() {
    const QByteArray item = QByteArray::fromHex("0aff");
    QCOMPARE(CourseFiles::MediaFileName(item, true), QStringLiteral("0affL.vexa"));
    QCOMPARE(CourseFiles::MediaFileName(item, false), QStringLiteral("0aff.vexa"));
    // The literal's sizeof counts its terminating zero, so 15 - 1 = 14 characters are cut off
    // kPath and the expected resource path starts at the slash after the domain.
    QCOMPARE(Protocol::ResourcePath(kLid, kToken, kCid, QStringLiteral("0aff.vexa")),
             kPath.mid(int(sizeof(".veldmark.test")) - 1));
    // The domain goes in without a dot. The base must come back with the leading dot and a
    // trailing slash, since the bare file name is appended to it to form kPath.
    const QString base = Protocol::DownloadBase(QStringLiteral("veldmark.test"), kLid, kToken, kCid);
    QCOMPARE(base + CourseFiles::MediaFileName(item, false), kPath);
    QCOMPARE(Protocol::HostLabel(17), QStringLiteral("dl17"));
}

// With length 0 the first byte carries no information and the answer is the newest format, 3.
// Otherwise the byte itself is the answer, read as signed and not limited to known formats: 0xFF
// gives -1 and 4 stays 4.
void TestProtocol::formatVersion_data() {
    QTest::addColumn<qint64>("length");
    QTest::addColumn<char>("first");
    QTest::addColumn<int>("version");
    QTest::newRow("empty file wants the newest") << qint64(0) << char(0) << 3;
    QTest::newRow("partial version 1") << qint64(5000) << char(1) << 1;
    QTest::newRow("one byte version 0") << qint64(1) << char(0) << 0;
    QTest::newRow("first byte read signed") << qint64(10) << char(0xFF) << -1;
    QTest::newRow("newer format") << qint64(10) << char(4) << 4;
}

void TestProtocol::formatVersion() {
    QFETCH(qint64, length);
    QFETCH(char, first);
    QFETCH(int, version);
    QCOMPARE(Protocol::FormatVersion(length, first), version);
}

// The scheme follows the attempt number: even attempts (0, 2) use http and odd ones (1, 13) https.
// The host number only changes the label, and the query order r, f, v, bytes is part of the
// expected text.
void TestProtocol::managerUrl_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<int>("host");
    QTest::addColumn<int>("attempt");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("url");
    const QString tail =
        QStringLiteral("/00ff10203040506070809aab/0123456789abcdef0123456789abcdef/0102030405060708090a0b0c/0aff.vexa");
    QTest::newRow("empty file, first request")
        << 3 << 0 << 0 << qint64(0) << "http://dl0.veldmark.test" + tail + "?r=0&f=3&v=33&bytes=0";
    QTest::newRow("first retry over https")
        << 3 << 0 << 1 << qint64(0) << "https://dl0.veldmark.test" + tail + "?r=1&f=3&v=33&bytes=0";
    QTest::newRow("second retry over http")
        << 1 << 0 << 2 << qint64(5000) << "http://dl0.veldmark.test" + tail + "?r=2&f=1&v=33&bytes=5000";
    QTest::newRow("after a switch to host 2")
        << 3 << 2 << 0 << qint64(77) << "http://dl2.veldmark.test" + tail + "?r=0&f=3&v=33&bytes=77";
    // Nothing is held here either, yet f is 0 and not 3: the builder sends the version it is given
    // and does not derive it from the byte count.
    QTest::newRow("after a start-over") << 0 << 0 << 0 << qint64(0)
                                        << "http://dl0.veldmark.test" + tail + "?r=0&f=0&v=33&bytes=0";
    // The offset is above 2^32 = 4294967296. Squeezed through 32 bits it would come out as
    // 705032704, so the row fails if the value is narrowed on the way.
    QTest::newRow("64-bit offset on host 99")
        << 3 << 99 << 13 << qint64(5000000000)
        << "https://dl99.veldmark.test" + tail + "?r=13&f=3&v=33&bytes=5000000000";
}

void TestProtocol::managerUrl() {
    QFETCH(int, version);
    QFETCH(int, host);
    QFETCH(int, attempt);
    QFETCH(qint64, bytes);
    QFETCH(QString, url);
    QCOMPARE(Protocol::ManagerUrl(kPath, version, host, attempt, bytes), url);
}

// The rows fix the order in which AfterReply decides: a 3xx status switches hosts whether or not
// the transfer failed, a failure without an error status is retried, 400 starts over, and the
// other error statuses listed end the download with the status as its state.
void TestProtocol::managerSteps_data() {
    QTest::addColumn<bool>("failed");
    QTest::addColumn<int>("status");
    QTest::addColumn<ProtocolManager::Request>("sent");
    QTest::addColumn<ProtocolManager::Next>("next");
    QTest::addColumn<ProtocolManager::Request>("request");
    QTest::addColumn<int>("state");
    using R = ProtocolManager::Request;
    // Format 1, host 5, attempt 3: three different non-zero values, so a row shows which of them a
    // step keeps, resets or raises.
    const R sent{1, 5, 3};
    // An empty R{} marks a row without a following request; managerSteps does not compare it.
    QTest::newRow("clean end") << false << 200 << sent << Next::Finish << R{} << 0;
    // The new host is the status minus 300, so 302 gives host 2 and 399 gives host 99. The format
    // stays 1, while the attempt count returns to 0 for the new host.
    QTest::newRow("302 goes to host 2 at once") << true << 302 << sent << Next::SwitchHost << R{1, 2, 0} << 0;
    QTest::newRow("300 goes to host 0") << true << 300 << sent << Next::SwitchHost << R{1, 0, 0} << 0;
    QTest::newRow("399 goes to host 99") << true << 399 << sent << Next::SwitchHost << R{1, 99, 0} << 0;
    QTest::newRow("3xx delivered as success still switches")
        << false << 307 << sent << Next::SwitchHost << R{1, 7, 0} << 0;
    QTest::newRow("transport failure retries same host") << true << 0 << sent << Next::RetryLater << R{1, 5, 4} << 0;
    // A 2xx status does not make up for a broken transfer: the failed flag leads to a retry, with
    // the attempt going from 3 to 4 on the same host.
    QTest::newRow("failure with a 2xx status retries") << true << 200 << sent << Next::RetryLater << R{1, 5, 4} << 0;
    // All three fields are reset, so the next request goes to host 0 in format 0. The streaming
    // client treats 400 differently and merely retries.
    QTest::newRow("400 starts over in format 0") << true << 400 << sent << Next::StartOver << R{0, 0, 0} << 0;
    QTest::newRow("404 ends") << true << 404 << sent << Next::End << R{} << 404;
    QTest::newRow("500 ends") << true << 500 << sent << Next::End << R{} << 500;
    QTest::newRow("580 ends") << true << 580 << sent << Next::End << R{} << 580;
    QTest::newRow("581 ends") << true << 581 << sent << Next::End << R{} << 581;
    QTest::newRow("582 ends") << true << 582 << sent << Next::End << R{} << 582;
}

void TestProtocol::managerSteps() {
    QFETCH(bool, failed);
    QFETCH(int, status);
    QFETCH(ProtocolManager::Request, sent);
    QFETCH(ProtocolManager::Next, next);
    QFETCH(ProtocolManager::Request, request);
    QFETCH(int, state);
    const auto step = ProtocolManager::AfterReply(failed, status, sent);
    QCOMPARE(step.next, next);
    // Finish and End send nothing more, so their request is not compared; likewise the state below
    // counts only for End.
    if (next != Next::Finish && next != Next::End) QVERIFY(step.request == request);
    if (next == Next::End) QCOMPARE(step.state, state);
}

// Bit n of the mask stands for group n, for n from 0 to 9: mask 5 has bits 0 and 2 set and gives
// groups 0 and 2.
void TestProtocol::hostGroups_data() {
    QTest::addColumn<int>("mask");
    QTest::addColumn<QVector<int>>("groups");
    QTest::newRow("0 counts as 1") << 0 << QVector<int>{0};
    QTest::newRow("negative counts as 1") << -4 << QVector<int>{0};
    QTest::newRow("1") << 1 << QVector<int>{0};
    QTest::newRow("0b101") << 5 << QVector<int>{0, 2};
    QTest::newRow("all ten") << 0x3FF << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Only a mask of 0 or less is replaced by 1. This one is positive but has just bits 10 and 11
    // set, so the list is empty and callers have to expect that.
    QTest::newRow("bits above 9 are no groups") << 0xC00 << QVector<int>{};
    QTest::newRow("bit 9 and beyond") << 0x600 << QVector<int>{9};
}

void TestProtocol::hostGroups() {
    QFETCH(int, mask);
    QFETCH(QVector<int>, groups);
    QCOMPARE(ProtocolStreaming::HostGroups(mask), groups);
    // The drawn order is random, so it is sorted before the comparison. What is checked is that
    // shuffling neither loses, repeats nor adds a group.
    QVector<int> shuffled = ProtocolStreaming::ShuffledHostGroups(mask);
    std::sort(shuffled.begin(), shuffled.end());
    QCOMPARE(shuffled, groups);
}

// Group g owns hosts 2g and 2g+1. Request n takes group n % size, and the second host of the pair
// on every other pass over the list. For groups {2, 0}, requests 0 and 1 go to hosts 4 and 0,
// requests 2 and 3 to 5 and 1, and request 4 is back at host 4.
void TestProtocol::streamingHosts_data() {
    QTest::addColumn<QVector<int>>("groups");
    QTest::addColumn<QVector<int>>("hosts");
    QTest::newRow("one group alternates its hosts") << QVector<int>{0} << QVector<int>{0, 1, 0, 1, 0};
    QTest::newRow("mask 0b101 drawn as 2, 0") << QVector<int>{2, 0} << QVector<int>{4, 0, 5, 1, 4, 0};
    QTest::newRow("three groups") << QVector<int>{9, 3, 1} << QVector<int>{18, 6, 2, 19, 7, 3, 18};
}

void TestProtocol::streamingHosts() {
    QFETCH(QVector<int>, groups);
    QFETCH(QVector<int>, hosts);
    QVector<int> made;
    for (int n = 0; n < hosts.size(); ++n) made << ProtocolStreaming::HostNumber(groups, n);
    QCOMPARE(made, hosts);
}

// The arguments run host, bytes, attempt, version, unlike ManagerUrl's version, host, attempt,
// bytes; as they are all numbers, a swapped order still compiles. Here bytes opens the query,
// which is why the nginx test looks for "?bytes=" from this client and "&bytes=" from the manager.
void TestProtocol::streamingUrl() {
    QCOMPARE(Protocol::StreamingUrl(kPath, 5, 100, 0, 3),
             QStringLiteral("http://dl5") + kPath + QStringLiteral("?bytes=100&r=0&f=3&v=33"));
    QCOMPARE(Protocol::StreamingUrl(kPath, 0, 5000, 12, 1),
             QStringLiteral("http://dl0") + kPath + QStringLiteral("?bytes=5000&r=12&f=1&v=33"));
}

// The time-out is 1 s plus 1 s for each full round over both hosts of each group, that is 1 + n /
// (2 * listLength). With two groups, attempts 0 to 3 wait 1 s, 4 to 7 wait 2 s, and attempt 8
// waits 3 s.
void TestProtocol::timeouts_data() {
    QTest::addColumn<int>("listLength");
    QTest::addColumn<QVector<int>>("seconds");  // for attempts 0, 1, 2, ...
    QTest::newRow("two groups") << 2 << QVector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3};
    QTest::newRow("one group") << 1 << QVector<int>{1, 1, 2, 2, 3};
}

void TestProtocol::timeouts() {
    QFETCH(int, listLength);
    QFETCH(QVector<int>, seconds);
    for (int n = 0; n < seconds.size(); ++n) QCOMPARE(ProtocolStreaming::TimeoutMs(n, listLength), seconds[n] * 1000);
    // The growth stops at 20 s, also after a very long outage.
    QCOMPARE(ProtocolStreaming::TimeoutMs(38 * listLength, listLength), 20000);
    // By the same formula this attempt would get 1 + 20 = 21 s, so it is the first one that the
    // limit holds back; the line above reaches 20 s without it.
    QCOMPARE(ProtocolStreaming::TimeoutMs(40 * listLength, listLength), 20000);
    // With one group the uncapped value would be about 10^9 s, which no longer fits an int once
    // turned into milliseconds, so the limit has to apply before the multiplication.
    QCOMPARE(ProtocolStreaming::TimeoutMs(2000000000, listLength), 20000);
}

// The column steps is the pause before the next request in units of 100 ms, and made is the number
// of requests sent so far. The pause is 2 * (1 + made / (2 * listLength)) steps, at most 20: with
// two groups, 3 requests give 2 steps, 4 give 4, and 19 give 10.
void TestProtocol::streamingSteps_data() {
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("made");
    QTest::addColumn<int>("listLength");
    QTest::addColumn<bool>("fileShort");
    QTest::addColumn<bool>("wroteData");
    QTest::addColumn<ProtocolStreaming::Next>("next");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("message");
    QTest::addColumn<int>("kind");
    QTest::newRow("done") << 0 << 200 << 1 << 2 << false << false << SNext::Idle << 0 << false << 0;
    QTest::newRow("3xx drops the group") << 0 << 302 << 1 << 1 << false << false << SNext::DropGroup << 0 << false << 0;
    // The status is weighed before the error code, so a non-zero error beside it does not turn
    // this into a retry. The manager, in contrast, ends on 500.
    QTest::newRow("500 starts over") << 302 << 500 << 1 << 1 << false << false << SNext::StartOver << 0 << false << 0;
    QTest::newRow("503 fails with 503") << 302 << 503 << 1 << 1 << false << false << SNext::Fail << 0 << false << 503;
    QTest::newRow("580 unknown file") << 302 << 580 << 1 << 1 << false << false << SNext::Fail << 0 << false << 580;
    QTest::newRow("581 newer client") << 302 << 581 << 1 << 1 << false << false << SNext::Fail << 0 << false << 581;
    QTest::newRow("582 incomplete") << 302 << 582 << 1 << 1 << false << false << SNext::Fail << 0 << false << 582;
    QTest::newRow("400 retries after 200 ms")
        << 302 << 400 << 1 << 2 << false << false << SNext::Retry << 2 << false << 0;
    QTest::newRow("time-out, first passes") << 5 << 0 << 3 << 2 << false << false << SNext::Retry << 2 << false << 0;
    QTest::newRow("time-out, third pass") << 5 << 0 << 4 << 2 << false << false << SNext::Retry << 4 << false << 0;
    QTest::newRow("no message before ten per group")
        << 2 << 0 << 19 << 2 << false << false << SNext::Retry << 10 << false << 0;
    // The user is told once made reaches 10 * listLength: 20 requests for two groups do, the 19 of
    // the row above do not. Retrying goes on all the same.
    QTest::newRow("message at ten per group") << 2 << 0 << 20 << 2 << false << false << SNext::Retry << 12 << true << 0;
    // Uncapped, 500 requests on one group would give 2 * (1 + 250) = 502 steps; the limit of 20
    // keeps the pause at 2 s.
    QTest::newRow("pause stops growing at 2 s")
        << 2 << 0 << 500 << 1 << false << false << SNext::Retry << 20 << true << 0;
    QTest::newRow("failure with 2xx retries")
        << 2 << 200 << 1 << 1 << false << false << SNext::Retry << 2 << false << 0;
    // The connection ended without an error but the file is still short. As data arrived, the next
    // request follows at once.
    QTest::newRow("early clean end with data continues")
        << 0 << 200 << 1 << 1 << true << true << SNext::Continue << 0 << false << 0;
    // No byte was gained here, so the client pauses; without that, a host sending empty replies
    // would be asked again in a tight loop.
    QTest::newRow("early clean end without data pauses")
        << 0 << 200 << 1 << 1 << true << false << SNext::Retry << 2 << false << 0;
}

void TestProtocol::streamingSteps() {
    QFETCH(int, error);
    QFETCH(int, status);
    QFETCH(int, made);
    QFETCH(int, listLength);
    QFETCH(bool, fileShort);
    QFETCH(bool, wroteData);
    QFETCH(ProtocolStreaming::Next, next);
    QFETCH(int, steps);
    QFETCH(bool, message);
    QFETCH(int, kind);
    const auto step = ProtocolStreaming::AfterReply(error, status, made, listLength, fileShort, wroteData);
    QCOMPARE(step.next, next);
    QCOMPARE(step.steps, steps);
    QCOMPARE(step.message, message);
    QCOMPARE(step.kind, kind);
    // The text is checked only in rows that show a message. Host 4 is an arbitrary example and
    // must appear as the label dl4.
    if (message)
        QCOMPARE(ProtocolStreaming::RetryMessage(error, 4),
                 QStringLiteral("Error %1 while downloading from http://dl4").arg(error));
}

void TestProtocol::shuffleIsUniform() {
    // Each of the six orders of three groups about equally often; a shuffle that never leaves an
    // entry in place, or favours one, misses these bounds by far (expected 1000 each, sd about 30).
    QRandomGenerator generator(20240611);
    // The map is keyed by the complete order, so each permutation has its own counter, created at
    // 0 when it first occurs.
    QMap<QVector<int>, int> counts;
    for (int i = 0; i < 6000; ++i) {
        // Every round starts from the same order. Shuffling the previous result again would blur a
        // bias over the rounds and hide it from the counts.
        QVector<int> groups{0, 1, 2};
        ProtocolStreaming::Shuffle(groups, &generator);
        ++counts[groups];
    }
    // The loop below sees only orders that occurred, so an order that never came up would be
    // noticed only here.
    QCOMPARE(counts.size(), 6);
    for (auto it = counts.begin(); it != counts.end(); ++it)
        QVERIFY2(it.value() > 850 && it.value() < 1150, qPrintable(QString::number(it.value())));
}

// Mask 5 leaves groups 0 and 2, and the test counts how often 2 comes first. No generator is
// passed in, so the run has no fixed seed and the bounds must be wide: 200 of 400 are expected
// with a standard deviation of 10, which puts each bound ten deviations away.
void TestProtocol::globalShuffleDrawsBothOrders() {
    int first2 = 0;
    for (int i = 0; i < 400; ++i) first2 += ProtocolStreaming::ShuffledHostGroups(5).first() == 2;
    QVERIFY2(first2 > 100 && first2 < 300, qPrintable(QString::number(first2)));
}

// An empty result means that no Range header is sent. That holds for offset 0, where the whole
// file is wanted, and for the version 1 file, whose offset travels only in the URL's bytes
// parameter.
void TestProtocol::rangeHeader_data() {
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<int>("version");
    QTest::addColumn<QByteArray>("header");
    QTest::newRow("new file asks for the whole") << qint64(0) << 3 << QByteArray();
    QTest::newRow("resume") << qint64(5000) << 3 << QByteArray("bytes=5000-");
    QTest::newRow("beyond 4 GiB") << qint64(5000000000) << 3 << QByteArray("bytes=5000000000-");
    QTest::newRow("older format: only the query") << qint64(5000) << 1 << QByteArray();
}

void TestProtocol::rangeHeader() {
    QFETCH(qint64, offset);
    QFETCH(int, version);
    QFETCH(QByteArray, header);
    QCOMPARE(Protocol::RangeHeader(offset, version), header);
}

// PlaceReply decides what to do with a body when offset bytes are already held. A length of -1
// means the reply announced none. Write appends the body, Skip passes over the first skip bytes,
// Refuse rejects the reply, and ByContent leaves the decision to PlaceByContent.
void TestProtocol::placeReply_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QByteArray>("range");
    QTest::addColumn<Protocol::Start>("start");
    QTest::addColumn<qint64>("skip");
    using S = Protocol::Start;
    // This must equal the total that placeReply passes as a literal, because the lengths and
    // ranges in the rows are derived from it.
    const qint64 T = 10000;  // the complete file
    QTest::newRow("206 at the offset") << 206 << qint64(4000) << T - 4000 << QByteArray("bytes 4000-9999/10000")
                                       << S::Write << qint64(0);
    QTest::newRow("206 at the offset, unknown size")
        << 206 << qint64(4000) << qint64(-1) << QByteArray("bytes 4000-9999/*") << S::Write << qint64(0);
    // The range need not reach the end of the file: 1000 bytes that begin at the offset are
    // appended, and the remainder is left to a later request.
    QTest::newRow("206 of a part only") << 206 << qint64(4000) << qint64(1000) << QByteArray("bytes 4000-4999/10000")
                                        << S::Write << qint64(0);
    QTest::newRow("206 elsewhere") << 206 << qint64(4000) << T - 3000 << QByteArray("bytes 3000-9999/10000")
                                   << S::Refuse << qint64(0);
    // Appending from 4001 would leave a hole of one byte at 4000, so only an exact match with the
    // offset may be written.
    QTest::newRow("206 one byte late") << 206 << qint64(4000) << T - 4001 << QByteArray("bytes 4001-9999/10000")
                                       << S::Refuse << qint64(0);
    QTest::newRow("206 from the start") << 206 << qint64(4000) << T << QByteArray("bytes 0-9999/10000") << S::Skip
                                        << qint64(4000);
    // A length alone does not place a 206, even when it equals the missing 6000 bytes. A 200 of
    // that same length is accepted further down.
    QTest::newRow("206 without a range") << 206 << qint64(4000) << T - 4000 << QByteArray() << S::Refuse << qint64(0);
    QTest::newRow("206 with a broken range")
        << 206 << qint64(4000) << T - 4000 << QByteArray("bytes 4000-/10000") << S::Refuse << qint64(0);
    QTest::newRow("206 with an end before its start")
        << 206 << qint64(4000) << qint64(-1) << QByteArray("bytes 4000-3999/10000") << S::Refuse << qint64(0);
    QTest::newRow("206 in other units") << 206 << qint64(4000) << T - 4000 << QByteArray("items 4000-9999/10000")
                                        << S::Refuse << qint64(0);
    // With no range given, the length decides: 10000 - 4000 = 6000 bytes can only be the missing
    // rest. A length of 10000 or more is taken as the file from its start, and 7000 fits neither
    // case.
    QTest::newRow("200 of the remaining length")
        << 200 << qint64(4000) << T - 4000 << QByteArray() << S::Write << qint64(0);
    QTest::newRow("200 of the whole file") << 200 << qint64(4000) << T << QByteArray() << S::Skip << qint64(4000);
    QTest::newRow("200 of a longer file") << 200 << qint64(4000) << T + 500 << QByteArray() << S::Skip << qint64(4000);
    QTest::newRow("200 of another length")
        << 200 << qint64(4000) << qint64(7000) << QByteArray() << S::Refuse << qint64(0);
    // Chunked or ended by closing: the body's own start says where it goes (this row asserted a refusal,
    // which retried such a host for ever).
    QTest::newRow("200 without a length")
        << 200 << qint64(4000) << qint64(-1) << QByteArray() << S::ByContent << qint64(0);
    QTest::newRow("206 without a length or a range")
        << 206 << qint64(4000) << qint64(-1) << QByteArray() << S::ByContent << qint64(0);
    // A valid range also counts on a 200 and settles the place, so the missing length does not
    // lead to ByContent.
    QTest::newRow("200 with a range at the offset")
        << 200 << qint64(4000) << qint64(-1) << QByteArray("bytes 4000-9999/10000") << S::Write << qint64(0);
    QTest::newRow("new file, any length") << 200 << qint64(0) << qint64(-1) << QByteArray() << S::Write << qint64(0);
    QTest::newRow("new file, 206 from 0")
        << 206 << qint64(0) << T << QByteArray("bytes 0-9999/10000") << S::Write << qint64(0);
    // Offset 0 does not waive the range check: a body that starts at byte 10 would put the wrong
    // bytes at the front of a new file.
    QTest::newRow("new file, 206 from elsewhere")
        << 206 << qint64(0) << T - 10 << QByteArray("bytes 10-9999/10000") << S::Refuse << qint64(0);
    QTest::newRow("1 byte held, whole file") << 200 << qint64(1) << T << QByteArray() << S::Skip << qint64(1);
    QTest::newRow("1 byte missing, our form") << 200 << T - 1 << qint64(1) << QByteArray() << S::Write << qint64(0);
    // The length 0 does equal the remaining 10000 - 10000 bytes, but it is still refused, so the
    // complete-file case must be tested before the remaining-length rule.
    QTest::newRow("nothing missing") << 200 << T << qint64(0) << QByteArray() << S::Refuse << qint64(0);
}

void TestProtocol::placeReply() {
    QFETCH(int, status);
    QFETCH(qint64, offset);
    QFETCH(qint64, length);
    QFETCH(QByteArray, range);
    QFETCH(Protocol::Start, start);
    QFETCH(qint64, skip);
    const Protocol::Placement p = Protocol::PlaceReply(status, offset, 10000, length, range);
    // The enum values are compared as ints so that a failure prints their numbers.
    QCOMPARE(int(p.start), int(start));
    QCOMPARE(p.skip, skip);
}

// These rows cover replies whose headers do not say where the body belongs. The start of the body
// is set against the start of the held file to tell a complete file from the missing rest.
void TestProtocol::placeByContent_data() {
    QTest::addColumn<QByteArray>("held");  // what the file holds: the resume offset is its length
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<Protocol::Start>("start");
    using S = Protocol::Start;
    const QByteArray id = QByteArray::fromHex("00112233445566778899aabb");
    QByteArray file = VexaHeader::Build(3, id) + QByteArray(5000, 'x');
    // Adding i / 256 shifts the pattern from one block of 256 bytes to the next. With i * 7 alone
    // it would repeat every 256 bytes, and data from different offsets could look the same.
    for (int i = VexaHeader::Length(3); i < file.size(); ++i) file[i] = char(i * 7 + i / 256);
    // Only the header differs, built from another id; the 5000 bytes after its 184 are the same,
    // so the header alone has to show that this is another file.
    QByteArray other = VexaHeader::Build(3, QByteArray::fromHex("ffeeddccbbaa998877665544")) + file.mid(184);
    QByteArray legacy = file;
    legacy[0] = 0;  // a header without a digest
    // The lengths lie on both sides of the 184-byte header, from a single byte to far into the
    // data, so the decision is tried with a partial header as well as a complete one.
    for (const int held : {1, 13, 183, 184, 186, 4000}) {
        QTest::addRow("%d held, the file from its start", held) << file.left(held) << file << S::Skip;
        QTest::addRow("%d held, the rest", held) << file.left(held) << file.mid(held) << S::Write;
        // Skip means only that the body begins like a file, not that it is the file held. The
        // download manager's comparison of the skipped bytes is what finds the difference, which
        // is why foreign partials cost two requests in the nginx test.
        QTest::addRow("%d held, another file's start", held) << file.left(held) << other << S::Skip;
        // Without a digest only a header's worth of held bytes tells; fewer are fetched again.
        const bool tells = held >= VexaHeader::kShortest;
        // With too little held to tell, the answer is Again for the whole file and for the rest
        // alike, since a wrong guess would misplace the data.
        QTest::addRow("%d held, no digest, from the start", held)
            << legacy.left(held) << legacy << (tells ? S::Skip : S::Again);
        QTest::addRow("%d held, no digest, the rest", held)
            << legacy.left(held) << legacy.mid(held) << (tells ? S::Write : S::Again);
    }
    // Only 5184 - 5100 = 84 bytes remain, less than a header, so a body too short to hold one must
    // still be recognised as the rest.
    QTest::newRow("a short rest") << file.left(5100) << file.mid(5100) << S::Write;
    QTest::newRow("an empty rest") << file.left(5184) << QByteArray() << S::Write;
}

void TestProtocol::placeByContent() {
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, body);
    QFETCH(Protocol::Start, start);
    const qint64 offset = held.size();
    // Both byte strings are clipped to the longest header, while the offset is passed separately
    // because it can no longer be read from the clipped start.
    const Protocol::Placement p =
        Protocol::PlaceByContent(body.left(VexaHeader::kLongest), held.left(VexaHeader::kLongest), offset);
    QCOMPARE(int(p.start), int(start));
    // The number of bytes to skip is the full held length, 4000 in the largest case, not the size
    // of the clipped part. For Write and Again it has to be 0.
    QCOMPARE(p.skip, start == Protocol::Start::Skip ? offset : 0);
}

// This main creates a QCoreApplication, so the tests run without a display. The moc include after
// it is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestProtocol)
#include "tst_protocol.moc"
