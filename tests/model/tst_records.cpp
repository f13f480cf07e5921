/*
 * Pins the addresses, byte records and merge rules of the model to values spelled out by hand. A
 * table-driven slot takes its rows from the _data slot of the same name, and Qt Test runs the body
 * once per row. The pending-pass rows build their queue with the same Upload() whose layout
 * records() fixes, then read it back through ExamOfResult() before merging, so a change of layout
 * reaches both tests. The state objects are made anew for each row, so rows do not depend on their
 * order.
 */
#include <QUrlQuery>
#include <QtTest>

#include "core/BuildProfile.h"
#include "model/ApiRecords.h"
#include "model/PackageState.h"
#include "model/WatchedIntervals.h"

using Pairs = QList<QPair<qint16, qint16>>;
// The alias keeps the comma inside QPair away from the macro, which would otherwise see two
// arguments.
Q_DECLARE_METATYPE(Pairs)

namespace {
// One playback report: the second reached, and whether a seek led there.
struct Step {
    int second;
    bool afterSeek;
};
}  // namespace
// Stands outside the unnamed namespace because the macro specialises a Qt template, which must
// happen at global scope.
Q_DECLARE_METATYPE(QList<Step>)

class TestRecords : public QObject {
    Q_OBJECT
private slots:
    void urls() {
        // Written out rather than taken from ApiRecords, so that a changed order or value of the
        // fields shows. The three kinds of address share it.
        const QString query = QStringLiteral("p=1&v=33&u=") + QString::fromLatin1(kBuild.publisherId);
        const QUrl api = ApiRecords::ApiUrl();
        QCOMPARE(api.scheme(), QStringLiteral("https"));
        QCOMPARE(api.host(), QString::fromLatin1(kBuild.apiHost));
        QCOMPARE(api.path(), QStringLiteral("/"));
        QCOMPARE(api.query(), query);
        QCOMPARE(ApiRecords::UpdateUrl().path(), QStringLiteral("/player/"));
        QCOMPARE(ApiRecords::UpdateUrl().query(), query);
        QCOMPARE(ApiRecords::PictureUrl(QStringLiteral("cover.png")).path(), QStringLiteral("/img/cover.png"));
        // Characters that would end the path stay part of the name.
        const QUrl odd = ApiRecords::PictureUrl(QStringLiteral("a?b#c.png"));
        // path() returns the decoded name, so ? and # come back as typed. The unchanged query
        // below shows that neither was taken for a delimiter.
        QCOMPARE(odd.path(), QStringLiteral("/img/a?b#c.png"));
        QCOMPARE(odd.query(), query);
    }

    void records() {
        const QByteArray lid = QByteArray::fromHex("00112233445566778899aabb");
        const QByteArray cid = QByteArray::fromHex("ccddeeff0011223344556677");
        // Layout: two leading bytes, 12 bytes of lid, 12 of cid, then the number as 8 bytes with
        // the highest first, 34 bytes in all.
        QCOMPARE(ApiRecords::Refresh(lid, cid, 0x0102030405060708LL).toHex(),
                 QByteArray("0b01") + lid.toHex() + cid.toHex() + "0102030405060708");
        // Negative numbers travel as two's complement, so -2 ends in fe after seven ff bytes.
        QCOMPARE(ApiRecords::Refresh(lid, cid, -2).right(8).toHex(), QByteArray("fffffffffffffffe"));
        // The first byte comes from the kind: -1 gives 0x6e, which is 110, and -2 below gives 111,
        // so it grows as the kind falls.
        QCOMPARE(ApiRecords::Upload(-1, lid, cid, "xy").toHex(),
                 QByteArray("6e01") + lid.toHex() + cid.toHex() + "7879");
        QCOMPARE(quint8(ApiRecords::Upload(-2, lid, cid, "").at(0)), quint8(111));
        QCOMPARE(ApiRecords::Request(lid, "q").toHex(), QByteArray("3201") + lid.toHex() + "71");
        const QByteArray item = QByteArray::fromHex("a1a2a3a4a5a6a7a8a9aaabacadae");  // longer than 12 bytes
        // The 14-byte id is cut to its first 12, ending at ac. Each pair then takes two signed
        // 16-bit numbers, high byte first: 10 is 000a, -1 is ffff and 300 is 012c.
        QCOMPARE(ApiRecords::WatchedBody(item, {{0, 10}, {-1, 300}}).toHex(),
                 QByteArray("a1a2a3a4a5a6a7a8a9aaabac") + "0000000a" + "ffff012c");
    }

    // The rows fit a build number of 33, the v of the query in urls(). In "30-34" it reaches the
    // first number but not the second, giving 1; in "34-35" it is below the first, giving 550; in
    // "30-33" it equals the second, giving 0.
    void updateNotice_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("notice");
        QTest::newRow("newer build available") << QByteArray("30-34") << 1;
        QTest::newRow("this build refused") << QByteArray("34-35") << 550;
        QTest::newRow("current") << QByteArray("30-33") << 0;
        QTest::newRow("no dash") << QByteArray("3034") << 0;
        QTest::newRow("three parts") << QByteArray("30-34-35") << 0;
        QTest::newRow("not numbers") << QByteArray("a-b") << 0;
        // The first number alone would refuse this build, but a reply with one bad half counts as
        // no notice at all.
        QTest::newRow("newest not a number") << QByteArray("34-x") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
        QTest::newRow("trailing newline") << QByteArray("30-34\n") << 1;
    }
    void updateNotice() {
        QFETCH(QByteArray, reply);
        QFETCH(int, notice);
        QCOMPARE(ApiRecords::UpdateNotice(reply), notice);
    }

    // Expected pairs are in units of 5 seconds, not in seconds.
    void watched_data() {
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<int>("closedAt");
        QTest::addColumn<Pairs>("queued");
        QList<Step> seekAt40 = {{0, false}};
        for (int s = 1; s <= 40; ++s) seekAt40.append({s, false});
        seekAt40.append({70, true});
        for (int s = 71; s <= 100; ++s) seekAt40.append({s, false});
        // 40 / 5 = 8 closes the first stretch; the seek opens a second one at 70 / 5 = 14, which
        // ends at 100 / 5 = 20. The skipped 30 seconds are in neither.
        QTest::newRow("seek 40 to 70, close at 100") << seekAt40 << 100 << Pairs{{0, 8}, {14, 20}};
        QTest::newRow("only 4 seconds") << QList<Step>{{0, false}, {2, false}, {4, false}} << 4 << Pairs{};
        // A stretch must be longer than 5 seconds to be queued.
        QTest::newRow("exactly 5 seconds is not enough") << QList<Step>{{0, false}, {5, false}} << 5 << Pairs{};
        // 12 / 5 = 2.4 goes down to 2 and 23 / 5 = 4.6 goes up to 5.
        QTest::newRow("rounds to the nearest unit") << QList<Step>{{12, true}, {23, false}} << 23 << Pairs{{2, 5}};
        // A jump without the seek flag still counts as one stretch; the flag splits stretches, not
        // the gap between reports.
        QTest::newRow("0 to 50") << QList<Step>{{0, false}, {50, false}} << 50 << Pairs{{0, 10}};
        // Stretches that overlap stay separate and in the order they were played; they are not
        // merged.
        QTest::newRow("backward seek") << QList<Step>{{0, false}, {30, false}, {10, true}, {20, false}} << 20
                                       << Pairs{{0, 6}, {2, 4}};
        QTest::newRow("opening report ignored")
            << QList<Step>{{-1, false}, {0, false}, {9, false}} << 9 << Pairs{{0, 2}};
    }
    void watched() {
        QFETCH(QList<Step>, steps);
        QFETCH(int, closedAt);
        QFETCH(Pairs, queued);
        WatchedIntervals w;
        for (const Step& s : steps) w.Playing(s.second, s.afterSeek);
        // Must be read before Close(), which sets the position back to 0.
        QCOMPARE(w.Position(), closedAt);
        w.Close();
        QCOMPARE(w.Position(), 0);
        QCOMPARE(w.Take(), queued);
        // Take() hands the stretches over and empties the list, so the same ones cannot be queued
        // twice.
        QVERIFY(w.Watched().isEmpty());
    }

    // A refresh's state merged with this machine's: a pass stays while its result record waits in
    // the uploads queue, and only for the package the record is of.
    void passesKeptWhilePending_data() {
        QTest::addColumn<QByteArray>("server");         // the state the refresh brought
        QTest::addColumn<QByteArray>("local");          // the state stored here before it
        QTest::addColumn<QList<QByteArray>>("queued");  // upload records still waiting
        QTest::addColumn<QStringList>("passed");
        const QByteArray lid(12, 'L'), other(12, 'O'), cid(12, 'C');
        const QByteArray a = QByteArray::fromHex("0a0a0a0a0a0a0a0a0a0a0a0a"),
                         b = QByteArray::fromHex("0b0b0b0b0b0b0b0b0b0b0b0b");
        // The body of an exam result is the 12-byte exam id and one more byte.
        const QByteArray resultA = ApiRecords::Upload(ApiRecords::kExamResult, lid, cid, a + '\x05');
        const QByteArray resultAElsewhere = ApiRecords::Upload(ApiRecords::kExamResult, other, cid, a + '\x05');
        // Carries the same id as resultA, so only the kind of the record can keep it from counting
        // as an exam.
        const QByteArray watchedA = ApiRecords::Upload(ApiRecords::kWatched, lid, cid, a + QByteArray(4, '\0'));
        const QByteArray local = R"({"exams":["0a0a0a0a0a0a0a0a0a0a0a0a"]})";
        QTest::newRow("passed offline, record queued")
            << QByteArray(R"({"exams":[]})") << local << QList<QByteArray>{resultA}
            << QStringList{QString::fromLatin1(a.toHex())};
        QTest::newRow("record sent: the server's word holds")
            << QByteArray(R"({"exams":[]})") << local << QList<QByteArray>{} << QStringList{};
        QTest::newRow("a record of another package")
            << QByteArray(R"({"exams":[]})") << local << QList<QByteArray>{resultAElsewhere} << QStringList{};
        QTest::newRow("a watched record names no exam")
            << QByteArray(R"({"exams":[]})") << local << QList<QByteArray>{watchedA} << QStringList{};
        // A queued result is no proof of a pass: the local state must list the exam too.
        QTest::newRow("a failed attempt queued, never passed here")
            << QByteArray(R"({"exams":[]})") << QByteArray(R"({"exams":[]})") << QList<QByteArray>{resultA}
            << QStringList{};
        QTest::newRow("the server knows it already: listed once")
            << QByteArray(R"({"exams":["0a0a0a0a0a0a0a0a0a0a0a0a","0b0b0b0b0b0b0b0b0b0b0b0b"]})") << local
            << QList<QByteArray>{resultA}
            << QStringList{QString::fromLatin1(a.toHex()), QString::fromLatin1(b.toHex())};
        // The ids end at byte 2 + 12 + 12 = 26, so 30 bytes leave only 4 of the exam id's 12.
        QTest::newRow("a cut record") << QByteArray(R"({"exams":[]})") << local << QList<QByteArray>{resultA.left(30)}
                                      << QStringList{};
    }
    void passesKeptWhilePending() {
        QFETCH(QByteArray, server);
        QFETCH(QByteArray, local);
        QFETCH(QList<QByteArray>, queued);
        QFETCH(QStringList, passed);
        QList<QByteArray> pending;
        for (const QByteArray& record : queued) {
            // Empty for another package, another kind of record or a cut one; such records must
            // not reach the pending list.
            const QByteArray exam = ApiRecords::ExamOfResult(record, QByteArray(12, 'L'));
            if (!exam.isEmpty()) pending << exam;
        }
        PackageState merged = PackageState::Parse(server);
        // Changes the server's state in place: an exam is added when it is both in the local state
        // and pending, and not listed yet.
        merged.KeepPassed(PackageState::Parse(local), pending);
        QCOMPARE(merged.Exams(), passed);
    }
};

QTEST_MAIN(TestRecords)
#include "tst_records.moc"
