// A body placed at the resume offset chunk by chunk, as the clients read it: the bytes before the
// offset are compared with the file however the chunks fall (a difference in the last held byte,
// arriving in a late chunk, still stops the body), and nothing lands past the file's end. The
// network tables see bodies split only as the loopback happens to split them.
#include <QTemporaryFile>
#include <QtTest>
#include <mutex>

#include "downloads/ReplyPlacement.h"
#include "model/VexaHeader.h"

namespace {
QByteArray Media(int size) {
    QByteArray data(size, Qt::Uninitialized);
    quint32 seed = 2024;
    for (int i = 0; i < size; ++i) {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        data[i] = char(seed);
    }
    return data;
}
}  // namespace

class TestReplyPlacement : public QObject {
    Q_OBJECT
private slots:
    void chunks_data();
    void chunks();
    void byContent_data();
    void byContent();
};

void TestReplyPlacement::chunks_data() {
    QTest::addColumn<QByteArray>("held");   // the file before the reply: the resume offset is its length
    QTest::addColumn<qint64>("total");      // the file's complete length
    QTest::addColumn<QByteArray>("range");  // Content-Range; the status is 206 with one, else 200
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<int>>("chunks");   // sizes of the first chunks; the rest comes in one
    QTest::addColumn<QByteArray>("written");  // what lands at the offset and after
    QTest::addColumn<bool>("mismatch");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("cut");  // the body went on past the file's end

    const QByteArray m = Media(3000);
    QByteArray lastDiffers = m.left(1000), firstDiffers = m.left(1000);
    lastDiffers[999] = char(~lastDiffers[999]);
    firstDiffers[0] = char(~firstDiffers[0]);
    QList<int> bytes, hundreds;
    for (int i = 0; i < 1200; ++i) bytes << 1;
    for (int i = 0; i < 12; ++i) hundreds << 100;
    const QByteArray none;
    const QByteArray held = m.left(1000);
    const QByteArray fromZero("bytes 0-2999/3000"), atOffset("bytes 1000-2999/3000");
    QTest::newRow("whole file, one chunk")
        << held << qint64(3000) << none << m << QList<int>{} << m.mid(1000) << false << false << false;
    QTest::newRow("whole file, 1-byte chunks past the offset")
        << held << qint64(3000) << none << m << bytes << m.mid(1000) << false << false << false;
    QTest::newRow("chunks straddling the offset")
        << held << qint64(3000) << none << m << QList<int>{700, 700} << m.mid(1000) << false << false << false;
    QTest::newRow("206 from 0, the offset between chunks")
        << held << qint64(3000) << fromZero << m << QList<int>{999, 1, 1} << m.mid(1000) << false << false << false;
    QTest::newRow("last held byte differs, tenth chunk")
        << lastDiffers << qint64(3000) << none << m << hundreds << none << true << false << false;
    QTest::newRow("first held byte differs")
        << firstDiffers << qint64(3000) << none << m << QList<int>{1} << none << true << false << false;
    QTest::newRow("206 at the offset, no skip")
        << held << qint64(3000) << atOffset << m.mid(1000) << QList<int>{10} << m.mid(1000) << false << false << false;
    QTest::newRow("206 elsewhere") << held << qint64(3000) << QByteArray("bytes 500-2999/3000") << m.mid(500)
                                   << QList<int>{} << none << false << true << false;
    QTest::newRow("file shorter than the host's, cut after the skip")
        << held << qint64(2500) << none << m << QList<int>{1200} << m.mid(1000, 1500) << false << false << true;
    QTest::newRow("file shorter than the host's, cut in the second chunk")
        << held << qint64(2000) << atOffset << m.mid(1000) << QList<int>{600, 600} << m.mid(1000, 1000) << false
        << false << true;
}

void TestReplyPlacement::chunks() {
    QFETCH(QByteArray, held);
    QFETCH(qint64, total);
    QFETCH(QByteArray, range);
    QFETCH(QByteArray, body);
    QFETCH(QList<int>, chunks);
    QFETCH(QByteArray, written);
    QFETCH(bool, mismatch);
    QFETCH(bool, refused);
    QFETCH(bool, cut);

    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(held), qint64(held.size()));
    std::mutex lock;
    ReplyPlacement placement;
    placement.Reset();
    const qint64 offset = held.size();
    qint64 at = offset;
    QByteArray landed;
    bool ended = false;  // cut at the file's end: the clients abort the reply there
    const bool placed = placement.Place(range.isEmpty() ? 200 : 206, offset, total, body.size(), range);
    QCOMPARE(placed, !refused);
    int from = 0;
    for (int i = 0; placed && !ended && from < body.size(); ++i) {
        const int n = i < chunks.size() ? chunks[i] : body.size() - from;
        QByteArray data = body.mid(from, n);
        from += n;
        if (!placement.Skip(&data, at, file, lock)) break;
        ended = ReplyPlacement::Cut(&data, at, total);
        // Written as the clients write it, so later comparisons read the file as it then is.
        QVERIFY(file.seek(at));
        QCOMPARE(file.write(data), qint64(data.size()));
        at += data.size();
        landed += data;
    }
    QCOMPARE(landed, written);
    QCOMPARE(placement.Mismatch(), mismatch);
    QCOMPARE(placement.Refused(), refused);
    QCOMPARE(placement.Dropped(), mismatch || refused);
    QCOMPARE(ended, cut);
    // Nothing before the offset was touched.
    QVERIFY(file.seek(0));
    QCOMPARE(file.read(offset), held);
}

// Bodies without a length or a range: held back until a header's worth has come (or the reply ended),
// then placed by their start, however the chunks fall.
void TestReplyPlacement::byContent_data() {
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QList<int>>("chunks");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<bool>("mismatch");

    const QByteArray file = VexaHeader::Build(3, QByteArray::fromHex("00112233445566778899aabb")) + Media(3000);
    const QByteArray other = VexaHeader::Build(3, QByteArray::fromHex("0102030405060708090a0b0c")) + Media(3000);
    QByteArray legacy = Media(3000);
    legacy[0] = 0;
    QList<int> bytes;
    for (int i = 0; i < 400; ++i) bytes << 1;
    const QByteArray none;
    QTest::newRow("whole file, 1-byte chunks") << file.left(1000) << file << bytes << file.mid(1000) << false;
    QTest::newRow("the rest, chunks around a header's worth")
        << file.left(1000) << file.mid(1000) << QList<int>{100, 85, 1, 50} << file.mid(1000) << false;
    QTest::newRow("the rest, ended before a header's worth")
        << file.left(file.size() - 50) << file.right(50) << QList<int>{20} << file.right(50) << false;
    QTest::newRow("inside the header, the rest in 1-byte chunks")
        << file.left(10) << file.mid(10) << bytes << file.mid(10) << false;
    QTest::newRow("inside the header, the whole file")
        << file.left(10) << file << QList<int>{7} << file.mid(10) << false;
    QTest::newRow("another file's start") << file.left(1000) << other << QList<int>{} << none << true;
    QTest::newRow("inside a header without a digest: fetched again")
        << legacy.left(10) << legacy.mid(10) << QList<int>{300} << none << true;
}

void TestReplyPlacement::byContent() {
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, body);
    QFETCH(QList<int>, chunks);
    QFETCH(QByteArray, written);
    QFETCH(bool, mismatch);

    QTemporaryFile file;
    QVERIFY(file.open());
    QCOMPARE(file.write(held), qint64(held.size()));
    std::mutex lock;
    ReplyPlacement placement;
    const qint64 offset = held.size();
    const qint64 total = offset + written.size() + 100000;
    QVERIFY(placement.Place(200, offset, total, -1, QByteArray()));
    qint64 at = offset;
    QByteArray landed;
    int from = 0;
    for (int i = 0; !placement.Dropped(); ++i) {
        const int n = i < chunks.size() ? chunks[i] : body.size() - from;
        QByteArray data = body.mid(from, n);
        from += n;
        const bool ended = from >= body.size();
        if (placement.Hold(&data, ended, offset, file, lock) && placement.Skip(&data, at, file, lock)) {
            QVERIFY(file.seek(at));
            QCOMPARE(file.write(data), qint64(data.size()));
            at += data.size();
            landed += data;
        }
        if (ended) break;
    }
    QVERIFY(!placement.Holding());
    QCOMPARE(landed, written);
    QCOMPARE(placement.Mismatch(), mismatch);
    QVERIFY(!placement.Refused());
}

QTEST_GUILESS_MAIN(TestReplyPlacement)
#include "tst_replyplacement.moc"
