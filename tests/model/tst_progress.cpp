// A learner's progress without widgets or a database: the watched stretches grown from the upload
// record's pairs, the 90 % rule, the course's completion and the item "Continue" opens.
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include "model/ContinueChoice.h"
#include "model/CourseListing.h"
#include "model/CourseProgress.h"
#include "model/WatchedIntervals.h"
#include "model/WatchedSpans.h"

namespace {
// Follows progress from single playback reports to the figures built on them. `Sessions` sends
// lists of `Step` through `WatchedIntervals` and adds the resulting pairs to one `WatchedSpans`,
// which `Flat` turns into plain pairs for comparison. `Course` builds the listing that both the
// completion and the "Continue" tests use, so a change to its items or times shifts the expected
// values in both. Whether an exam is passed or an item finished comes from small functions handed
// in by the tests, so no store is needed.
struct Step {
    int second;
    bool afterSeek;
};
using Spans = QVector<QPair<qint64, qint64>>;      // milliseconds
using Watched = QList<QPair<QByteArray, qint64>>;  // from 0, in milliseconds

Spans Flat(const WatchedSpans& w) {
    Spans out;
    for (const WatchedSpans::Span& s : w.Spans()) out.append({s.from, s.to});
    return out;
}

// The decoder's per-second reports of each session, each session closed as the item closes, and
// the upload record's pairs fed to the local stretches exactly as the closing does.
WatchedSpans Sessions(const QList<QList<Step>>& sessions, qint64 length) {
    // Lives across all sessions, so each one adds to what the earlier ones left.
    WatchedSpans spans(length);
    for (const QList<Step>& steps : sessions) {
        // A fresh recorder per session, so the end of one run cannot be joined to the start of the
        // next. It is closed before `Take` so that the run still open is among the pairs.
        WatchedIntervals w;
        for (const Step& s : steps) w.Playing(s.second, s.afterSeek);
        w.Close();
        spans.AddUploadPairs(w.Take());
    }
    return spans;
}

// Both ends are included: `Run(0, 80, 4)` gives 0, 4, 8 up to 80. Only the first step can carry
// the seek mark; the rest continue from it.
QList<Step> Run(int from, int to, int by = 1, bool seekFirst = false) {
    QList<Step> steps;
    for (int s = from; s <= to; s += by) steps.append({s, seekFirst && s == from});
    return steps;
}

// A course: segment S1 with lectures L1 (100 s) and L2 (300 s), a gating exam E1, segment S2 with
// text T1 and lecture L3 (600 s) behind the exam, then a last lecture L4 (100 s).
QVector<ListedRow> Course() {
    // The lecture times add up to 100 + 300 + 600 + 100 = 1100 s, on which the expected
    // completions rest. The text's own `time` has no share in that sum.
    const char* json = R"([
        {"type":"seg","_id":"50","name":"S1","stat":1},
        {"type":"vid","_id":"01","name":"L1","stat":1,"time":100000,"cdn":[1]},
        {"type":"vid","_id":"02","name":"L2","stat":1,"time":300000,"cdn":[1]},
        {"type":"exm","_id":"e1","name":"E1","stat":1,"exam":{"preq":1}},
        {"type":"seg","_id":"51","name":"S2","stat":1},
        {"type":"txt","_id":"70","name":"T1","stat":1,"time":3},
        {"type":"vid","_id":"03","name":"L3","stat":1,"time":600000,"cdn":[1]},
        {"type":"vid","_id":"04","name":"L4","stat":1,"time":100000,"cdn":[1]}])";
    return CourseListing::Build(QJsonDocument::fromJson(json).array());
}
QByteArray Id(const char* hex) {
    return QByteArray::fromHex(hex);
}
}  // namespace

// Test data columns need a type known to Qt's meta-type system, and `Step` is our own. The macro
// specialises a Qt template, so it must stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<QList<Step>>)

class TestProgress : public QObject {
    Q_OBJECT
private slots:
    void merge_data() {
        QTest::addColumn<QList<QList<Step>>>("sessions");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<Spans>("spans");
        // Units of 5 s: second 62 is unit 12 (60 s), 63 unit 13 (65 s).
        QTest::newRow("one run") << QList<QList<Step>>{Run(0, 60)} << qint64(600000) << Spans{{0, 60000}};
        QTest::newRow("overlapping sessions")
            << QList<QList<Step>>{Run(0, 60), Run(40, 120, 1, true)} << qint64(600000) << Spans{{0, 120000}};
        // Stretches that only share an end point become one: 0 to 60 s and 60 to 90 s give 0 to 90
        // s.
        QTest::newRow("touching ends") << QList<QList<Step>>{Run(0, 60), Run(60, 90, 1, true)} << qint64(600000)
                                       << Spans{{0, 90000}};
        QTest::newRow("apart stays apart") << QList<QList<Step>>{Run(0, 60), Run(200, 260, 1, true)} << qint64(600000)
                                           << Spans{{0, 60000}, {200000, 260000}};
        // The third session, 50 to 210 s, overlaps both earlier ones, so adding it must merge
        // several stretches at once and leave a single one.
        QTest::newRow("later session bridges two")
            << QList<QList<Step>>{Run(0, 60), Run(200, 260, 1, true), Run(50, 210, 1, true)} << qint64(600000)
            << Spans{{0, 260000}};
        QTest::newRow("seek inside a stretch")
            << QList<QList<Step>>{Run(0, 60) + Run(20, 40, 1, true)} << qint64(600000) << Spans{{0, 60000}};
        // Steps of 4 s without a seek mark still count as continuous playing, not as jumps.
        QTest::newRow("rate 4: a report every 4 media seconds")
            << QList<QList<Step>>{Run(0, 80, 4)} << qint64(600000) << Spans{{0, 80000}};
        // The cut falls on the exact length, 122.5 s, even though that is no multiple of the 5 s
        // unit.
        QTest::newRow("beyond the duration is cut")
            << QList<QList<Step>>{Run(0, 130)} << qint64(122500) << Spans{{0, 122500}};
        // A stretch that starts past the end disappears altogether and leaves no empty one behind.
        QTest::newRow("wholly beyond the duration")
            << QList<QList<Step>>{Run(0, 30), Run(200, 260, 1, true)} << qint64(100000) << Spans{{0, 30000}};
        QTest::newRow("too short to count") << QList<QList<Step>>{Run(0, 5)} << qint64(600000) << Spans{};
    }
    void merge() {
        QFETCH(QList<QList<Step>>, sessions);
        QFETCH(qint64, length);
        QFETCH(Spans, spans);
        const WatchedSpans merged = Sessions(sessions, length);
        QCOMPARE(Flat(merged), spans);
        // The stored form gives back the same stretches, also when its tail is torn.
        QCOMPARE(Flat(WatchedSpans::Decode(merged.Encode(), length)), spans);
        // Nine stray bytes at the end must neither add a stretch nor spoil the ones stored before
        // them.
        QCOMPARE(Flat(WatchedSpans::Decode(merged.Encode() + QByteArray(9, '\x7f'), length)), spans);
    }

    // The order stretches arrive in does not matter, and a stored row longer than the item is cut.
    void mergeOrderAndCut() {
        WatchedSpans a(100000), b(100000);
        // Holds both cases of joining: 0 to 10 s touches 10 to 20 s, and 50 to 70 s overlaps 65 to
        // 90 s, which leaves two stretches.
        const QList<QPair<qint64, qint64>> parts{{50000, 70000}, {0, 10000}, {10000, 20000}, {65000, 90000}};
        for (const auto& p : parts) a.Add(p.first, p.second);
        // The index is signed so that the loop can end at -1.
        for (int i = parts.size() - 1; i >= 0; --i) b.Add(parts[i].first, parts[i].second);
        QCOMPARE(Flat(a), (Spans{{0, 20000}, {50000, 90000}}));
        QCOMPARE(Flat(b), Flat(a));
        // Made without a length, so the 500 s are stored uncut and the cut to 200 s happens in
        // `Decode`.
        WatchedSpans stored;
        stored.Add(0, 500000);
        QCOMPARE(Flat(WatchedSpans::Decode(stored.Encode(), 200000)), (Spans{{0, 200000}}));
    }

    void ninetyPercent_data() {
        QTest::addColumn<qint64>("length");
        QTest::addColumn<qint64>("watched");
        QTest::addColumn<bool>("counts");
        QTest::newRow("exactly 90 %") << qint64(100000) << qint64(90000) << true;
        QTest::newRow("1 ms short of 90 %") << qint64(100000) << qint64(89999) << false;
        QTest::newRow("all") << qint64(100000) << qint64(100000) << true;
        // 90 % of 333 is 299.7, so 300 ms is the first whole value that reaches it and 299 falls
        // short.
        QTest::newRow("odd length, 90 % rounded up") << qint64(333) << qint64(300) << true;
        QTest::newRow("odd length, just below") << qint64(333) << qint64(299) << false;
        // Without a length there is nothing to take 90 % of, so no amount of watching counts.
        QTest::newRow("unknown length") << qint64(0) << qint64(5000) << false;
    }
    void ninetyPercent() {
        QFETCH(qint64, length);
        QFETCH(qint64, watched);
        QFETCH(bool, counts);
        WatchedSpans w(length);
        w.Add(0, watched);
        QCOMPARE(w.IsWatched(), counts);
        WatchedSpans marked(length);
        marked.MarkWatched();
        // Marking by hand follows the same rule: with length 0 the item stays unwatched.
        QCOMPARE(marked.IsWatched(), length > 0);
    }

    // Media 1100 s in four lectures, so an exam weighs 275 s; the whole is 1375 s.
    void completion_data() {
        QTest::addColumn<Watched>("watched");
        QTest::addColumn<bool>("examPassed");
        QTest::addColumn<int>("perMille");
        using W = Watched;
        QTest::newRow("nothing") << W{} << false << 0;
        // Below 90 % the time counts as it is: 150 of 1375 s is 109 per mille, with the remainder
        // dropped by integer division.
        QTest::newRow("half of L2") << W{{Id("02"), 150000}} << false << 150000 * 1000 / 1375000;
        // From 90 % on the full length counts, so 90 s watched enter as 100 s and give 72 per
        // mille rather than 65.
        QTest::newRow("L1 at 90 % counts whole") << W{{Id("01"), 90000}} << false << 100000 * 1000 / 1375000;
        QTest::newRow("exam only") << W{} << true << 275000 * 1000 / 1375000;
        // L2 with 280 of 300 s and L4 with 95 of 100 s are both past 90 %, so with the exam the
        // sum reaches the full 1000.
        QTest::newRow("everything") << W{{Id("01"), 100000}, {Id("02"), 280000}, {Id("03"), 600000}, {Id("04"), 95000}}
                                    << true << 1000;
        // Gives 800. The product 1100000 * 1000 still fits a 32-bit int, but about twice that
        // would not, so keep this in mind when lengthening the course.
        QTest::newRow("all media, exam not passed")
            << W{{Id("01"), 100000}, {Id("02"), 300000}, {Id("03"), 600000}, {Id("04"), 100000}} << false
            << 1100000 * 1000 / 1375000;
        QTest::newRow("stored beyond the duration is cut")
            << W{{Id("04"), 99000000}} << false << 100000 * 1000 / 1375000;
        QTest::newRow("an item the course no longer lists") << W{{Id("99"), 500000}} << false << 0;
    }
    void completion() {
        QFETCH(Watched, watched);
        QFETCH(bool, examPassed);
        QFETCH(int, perMille);
        QHash<QByteArray, WatchedSpans> stored;
        for (const auto& w : watched) {
            WatchedSpans spans;  // the length the row was stored with is unknown here
            // With no length to cut against, the 99000 s of one row pass through here whole; the
            // limit has to come from the item's time in the listing.
            spans.Add(0, w.second);
            stored.insert(w.first, spans);
        }
        const CourseProgress progress(Course(), stored,
                                      [examPassed](const QByteArray& id) { return examPassed && id == Id("e1"); });
        QCOMPARE(progress.PerMille(), perMille);
    }

    void completionWithoutMedia() {
        const char* json = R"([{"type":"exm","_id":"e1","stat":1},{"type":"exm","_id":"e2","stat":1},
                              {"type":"txt","_id":"70","stat":1}])";
        const QVector<ListedRow> rows = CourseListing::Build(QJsonDocument::fromJson(json).array());
        // Without lectures there is no average to weigh exams by, so they weigh the same: one of
        // two passed is 500. The text adds nothing to either side.
        QCOMPARE(CourseProgress(rows, {}, [](const QByteArray& id) { return id == Id("e2"); }).PerMille(), 500);
        // An empty course gives 0 instead of dividing by zero, and with no exam to ask about, the
        // missing function does no harm.
        QCOMPARE(CourseProgress({}, {}, nullptr).PerMille(), 0);
    }

    void continueChoice_data() {
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QList<QByteArray>>("finished");
        QTest::addColumn<bool>("examPassed");
        QTest::addColumn<QByteArray>("opens");
        QTest::addColumn<bool>("resume");
        using F = QList<QByteArray>;
        // With no last item the search starts at the top and passes over the segment heading,
        // which cannot be opened.
        QTest::newRow("no item yet") << QByteArray() << F{} << false << Id("01") << false;
        QTest::newRow("no item yet, first finished") << QByteArray() << F{Id("01")} << false << Id("02") << false;
        // The only case that resumes: the last item is itself unfinished, so it is opened again
        // instead of a later one.
        QTest::newRow("last unfinished resumes") << Id("02") << F{} << false << Id("02") << true;
        QTest::newRow("last finished, next listed") << Id("01") << F{Id("01")} << false << Id("02") << false;
        QTest::newRow("last finished, next is the exam")
            << Id("02") << F{Id("01"), Id("02")} << false << Id("e1") << false;
        QTest::newRow("exam passed, text next") << Id("e1") << F{Id("e1")} << true << Id("70") << false;
        QTest::newRow("later items finished are skipped")
            << Id("e1") << F{Id("e1"), Id("70"), Id("03")} << true << Id("04") << false;
        // T1, L3 and L4 all lie behind the exam, so nothing is left to open and the id stays
        // empty.
        QTest::newRow("locked next items are skipped")
            << Id("02") << F{Id("02"), Id("e1")} << false << QByteArray() << false;
        // The search only goes forward: L1 and L2 are unfinished here, yet they come before L3 and
        // are not offered.
        QTest::newRow("everything after it finished")
            << Id("03") << F{Id("03"), Id("04")} << true << QByteArray() << false;
        // An id missing from the listing has no position to go on from, so it is treated like no
        // last item, and nothing is resumed.
        QTest::newRow("an item no longer listed starts over") << Id("99") << F{} << false << Id("01") << false;
    }
    void continueChoice() {
        QFETCH(QByteArray, last);
        QFETCH(QList<QByteArray>, finished);
        QFETCH(bool, examPassed);
        QFETCH(QByteArray, opens);
        QFETCH(bool, resume);
        const QVector<ListedRow> rows = Course();
        // "locked next items": the exam counts as finished for the sake of the row but is not passed,
        // so everything behind it stays locked.
        const ContinueChoice choice = ContinueChoice::Choose(
            rows, last, [&](const ListedRow& r) { return finished.contains(r.item.Id()); },
            [&](const ListedRow& r) { return r.gate >= 0 && !examPassed; });
        // Compared as hex so that a failure prints readable ids instead of raw bytes.
        QCOMPARE(choice.id.toHex(), opens.toHex());
        QCOMPARE(choice.resume, resume);
    }
};

QTEST_MAIN(TestProgress)
#include "tst_progress.moc"
