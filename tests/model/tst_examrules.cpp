// The exam's rules without a display: scoring, the result record, the reporting rule, the wait and
// countdown texts, the stored wait arithmetic and the answer places.
#include <QRandomGenerator>
#include <QSet>
#include <QTranslator>
#include <QtTest>

#include "core/Resources.h"
#include "model/AnswerPlaces.h"
#include "model/ExamScore.h"
#include "model/ExamTimes.h"

using ExamScore::Answer;

namespace {
// Checks the exam's plain functions by table: a slot ending in `_data` fills rows, and Qt runs the
// slot of the same name once per row, where `QFETCH` reads the columns by name and type. Both must
// therefore change together. The current time is passed in as a number and the random generator
// has a fixed seed, so results do not vary from run to run. `Id` and `Answers` supply the answer
// lists, in which option 0 stands for the right choice and -1 for none.
QByteArray Id(char last) {
    // Twelve bytes, of which only the last varies, so two ids are equal exactly when their last
    // characters are.
    QByteArray id(12, '\x5e');
    id[11] = last;
    return id;
}

// n questions of which the first `right` are answered correctly, the next `wrong` with option 2,
// the rest left unanswered.
QList<Answer> Answers(int right, int wrong, int unanswered) {
    QList<Answer> answers;
    // Runs on through all three loops, so no two questions share an id: `Answers(1, 7, 0)` ends
    // its ids in 'a' for the right answer and 'b' to 'h' for the wrong ones.
    char q = 'a';
    for (int i = 0; i < right; ++i) answers.append({Id(q++), 0});
    for (int i = 0; i < wrong; ++i) answers.append({Id(q++), 2});
    for (int i = 0; i < unanswered; ++i) answers.append({Id(q++), -1});
    return answers;
}
}  // namespace

// Qt finds the tests through the meta-object, so a new one only has to be declared under `private
// slots`. As the class sits in a .cpp file, the .moc include at the end is needed for it to link.
class TestExamRules : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the first test, so `Init` has run by the time `waitText`
    // loads its translations from ":/qm/".
    void initTestCase() { Resources::Init(); }

    void scoring_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<int>("unanswered");
        QTest::addColumn<int>("mark");
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("passes");
        QTest::newRow("3 of 6 at mark 50 passes (50 = 50)") << 3 << 3 << 0 << 50 << 50 << true;
        QTest::newRow("2 of 5 at mark 50 fails (40)") << 2 << 3 << 0 << 50 << 40 << false;
        // Half a percent goes up, and the rounded number is what meets the mark: 12.5 becomes 13
        // and passes at 13, though the exact share lies below it.
        QTest::newRow("1 of 8: 12.5 rounds to 13") << 1 << 7 << 0 << 13 << 13 << true;
        QTest::newRow("1 of 8 misses mark 14") << 1 << 7 << 0 << 14 << 13 << false;
        QTest::newRow("2 of 3: 66.7 rounds to 67") << 2 << 1 << 0 << 67 << 67 << true;
        QTest::newRow("1 of 6: 16.67 rounds to 17") << 1 << 5 << 0 << 17 << 17 << true;
        // Unanswered questions stay in the total: 1 right of 1 + 3 is 25 %, not 100 %.
        QTest::newRow("unanswered count as wrong") << 1 << 0 << 3 << 30 << 25 << false;
        QTest::newRow("mark 0: nothing right still passes") << 0 << 4 << 0 << 0 << 0 << true;
        // A total of 0 leaves nothing to divide by; the score is set to 100, which passes even the
        // highest mark.
        QTest::newRow("no questions: nothing to get wrong") << 0 << 0 << 0 << 100 << 100 << true;
    }
    void scoring() {
        QFETCH(int, right);
        QFETCH(int, wrong);
        QFETCH(int, unanswered);
        QFETCH(int, mark);
        QFETCH(int, percent);
        QFETCH(bool, passes);
        const QList<Answer> answers = Answers(right, wrong, unanswered);
        QCOMPARE(ExamScore::Correct(answers), right);
        QCOMPARE(ExamScore::Percent(ExamScore::Correct(answers), answers.size()), percent);
        // Takes the percent from the row, not the one computed above, so the pass rule is checked
        // apart from the rounding.
        QCOMPARE(ExamScore::Passes(percent, mark), passes);
    }

    // Exam id, correct count, then only the answered questions in display order with their choice.
    void resultRecord() {
        const QByteArray exam = QByteArray::fromHex("5e00000000000000000000f1");
        // The ids are out of order and the unanswered one stands in the middle, so a record that
        // sorted its entries or kept empty answers would differ.
        const QList<Answer> answers = {{Id('c'), 0}, {Id('a'), -1}, {Id('b'), 3}, {Id('d'), 0}};
        QByteArray expected = exam;
        // Two, for 'c' and 'd'. The wrong answer 'b' is listed below but not counted.
        expected += '\x02';
        // The zero is added as a single char. As a string literal it would end at once and add no
        // byte.
        expected += Id('c') + '\x00';
        expected += Id('b') + '\x03';
        expected += Id('d') + '\x00';
        QCOMPARE(ExamScore::ResultRecord(exam, answers), expected);
        // 52 bytes: the exam id, the count, and for each of three answered questions a 12-byte id
        // with one byte of choice.
        QCOMPARE(ExamScore::ResultRecord(exam, answers).size(), 12 + 1 + 3 * 13);
        QCOMPARE(ExamScore::ResultRecord(exam, {}), exam + '\x00');

        // The count is kept modulo 256.
        QList<Answer> many;
        // `char(i)` wraps at 256, so the last id repeats the first. Both still count: 257 leaves
        // 1, whereas merged duplicates would give 256 and leave 0.
        for (int i = 0; i < 257; ++i) many.append({Id(char(i)), 0});
        QCOMPARE(quint8(ExamScore::ResultRecord(exam, many).at(12)), quint8(1));
    }

    void reporting_data() {
        QTest::addColumn<bool>("passedBefore");
        QTest::addColumn<bool>("passedNow");
        QTest::addColumn<bool>("online");
        QTest::addColumn<bool>("reports");
        // The rows follow one rule: a result is reported if the exam was not passed before and is
        // either passed now or taken online. An earlier pass silences everything after it.
        QTest::newRow("offline first pass") << false << true << false << true;
        QTest::newRow("offline failure") << false << false << false << false;
        QTest::newRow("online failure") << false << false << true << true;
        QTest::newRow("online pass") << false << true << true << true;
        QTest::newRow("passed before, passes again") << true << true << false << false;
        QTest::newRow("passed before, online, fails") << true << false << true << false;
    }
    void reporting() {
        QFETCH(bool, passedBefore);
        QFETCH(bool, passedNow);
        QFETCH(bool, online);
        QFETCH(bool, reports);
        QCOMPARE(ExamScore::Reports(passedBefore, passedNow, online), reports);
    }

    // The wait in the rule list: minutes up to an hour, whole hours up to a day, whole days beyond,
    // in the words of the interface language.
    void waitText_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 minute") << "Farsi" << 1 << QStringLiteral("1 دقیقه");
        // The upper limits belong to the smaller unit: 60 is still minutes and 1440 still hours,
        // and the larger unit starts one minute later.
        QTest::newRow("60 minutes") << "Farsi" << 60 << QStringLiteral("60 دقیقه");
        QTest::newRow("61 minutes: 1 h") << "Farsi" << 61 << QStringLiteral("1 ساعت");
        QTest::newRow("120 minutes: 2 h") << "Farsi" << 120 << QStringLiteral("2 ساعت");
        // Hours are rounded to the nearest, halves up: 90 / 60 = 1.5 gives 2, while 61 / 60 gives
        // 1.
        QTest::newRow("90 minutes: 2 h") << "Farsi" << 90 << QStringLiteral("2 ساعت");
        QTest::newRow("1440 minutes: 24 h") << "Farsi" << 1440 << QStringLiteral("24 ساعت");
        QTest::newRow("1441 minutes: 1 day") << "Farsi" << 1441 << QStringLiteral("1 روز");
        QTest::newRow("3 days") << "Farsi" << 3 * 1440 << QStringLiteral("3 روز");
        QTest::newRow("English minutes") << "English" << 45 << QStringLiteral("45 min");
        QTest::newRow("English hours") << "English" << 120 << QStringLiteral("2 h");
        QTest::newRow("English days") << "English" << 3 * 1440 << QStringLiteral("3 d");
        QTest::newRow("Arabic minutes") << "Arabic" << 45 << QStringLiteral("45 دقيقة");
        QTest::newRow("Arabic hours") << "Arabic" << 120 << QStringLiteral("2 ساعة");
        QTest::newRow("Arabic days") << "Arabic" << 3 * 1440 << QStringLiteral("3 يوم");
        QTest::newRow("Kurdi minutes") << "Kurdi" << 45 << QStringLiteral("45 خولەک");
        QTest::newRow("Kurdi hours") << "Kurdi" << 120 << QStringLiteral("2 کاتژمێر");
        QTest::newRow("Kurdi days") << "Kurdi" << 3 * 1440 << QStringLiteral("3 ڕۆژ");
    }
    void waitText() {
        QFETCH(QString, language);
        QFETCH(int, minutes);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(QStringLiteral(":/qm/") + language));
        QCoreApplication::installTranslator(&translator);
        const QString shown = ExamTimes::WaitText(minutes);
        // Removed before the comparison, because a failing `QCOMPARE` leaves the function at once;
        // this way no row hands its language on to the next.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(shown, text);
    }

    void countdown_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("3725") << qint64(3725) << QStringLiteral("1:2:5");
        // 90061 = 86400 + 3600 + 60 + 1. Days are set off by "d/", and no field is padded with
        // zeros.
        QTest::newRow("90061") << qint64(90061) << QStringLiteral("1d/1:1:1");
        QTest::newRow("7200: 2 hours") << qint64(7200) << QStringLiteral("2:0:0");
        QTest::newRow("a full minute") << qint64(60) << QStringLiteral("1:0");
        QTest::newRow("61") << qint64(61) << QStringLiteral("1:1");
        QTest::newRow("59") << qint64(59) << QStringLiteral("59");
        // Leading units that are zero are left out, but those below the first one shown stay, so a
        // full hour is "1:0:0" and not "1".
        QTest::newRow("a full hour") << qint64(3600) << QStringLiteral("1:0:0");
        QTest::newRow("a full day") << qint64(86400) << QStringLiteral("1d/0:0:0");
        QTest::newRow("1") << qint64(1) << QStringLiteral("1");
    }
    void countdown() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ExamTimes::Countdown(seconds), text);
    }

    void clockText_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("one minute") << qint64(60) << QStringLiteral("00:01:00");
        QTest::newRow("zero") << qint64(0) << QStringLiteral("00:00:00");
        // Unlike the countdown, the clock has three fields of two digits even at zero: 5400 s is 1
        // h 30 min.
        QTest::newRow("90 minutes") << qint64(5400) << QStringLiteral("01:30:00");
        QTest::newRow("59 s") << qint64(59) << QStringLiteral("00:00:59");
    }
    void clockText() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(ExamTimes::Clock(seconds), text);
    }

    // The stored start of a server's wait makes the wait read back later end with the server's.
    void storedWait() {
        const qint64 now = 1'800'000'000;
        // The wait is in minutes, the times in seconds: 2 * 60 - 30 = 90 left.
        QCOMPARE(ExamTimes::WaitLeft(2, now - 30, now), qint64(90));
        QCOMPARE(ExamTimes::WaitLeft(1, now - 60, now), qint64(0));
        // A start of 0 lies so far back that the wait is long over. Only "below 1" is asked for,
        // so the result may be negative.
        QCOMPARE(ExamTimes::WaitLeft(5, 0, now) < 1, true);  // no stored row
        // With 45 s left of a 600 s wait, the start has to lie 555 s before `now`, although the
        // learner's wait may really have begun at another time.
        const qint64 start = ExamTimes::StartForServerWait(10, 45, now);
        QCOMPARE(ExamTimes::WaitLeft(10, start, now), qint64(45));
        QCOMPARE(ExamTimes::WaitLeft(10, start, now + 45), qint64(0));
    }

    void places_data() {
        QTest::addColumn<int>("options");
        QTest::addColumn<int>("cells");
        // Fewer than four options still get four cells, so some cells stay without an option; more
        // than four get one each.
        QTest::newRow("two options") << 2 << 4;
        QTest::newRow("three options") << 3 << 4;
        QTest::newRow("four options") << 4 << 4;
        QTest::newRow("six options: every one gets a cell") << 6 << 6;
    }
    // A permutation of the cells, and over many draws the right answer lands in every cell.
    void places() {
        QFETCH(int, options);
        QFETCH(int, cells);
        // The fixed seed repeats the same 200 draws in every run, so the check that all cells are
        // reached cannot fail by chance.
        QRandomGenerator random(7);
        QSet<int> rightAnswerCells;
        for (int draw = 0; draw < 200; ++draw) {
            const QList<int> places = AnswerPlaces::Shuffle(options, random);
            QCOMPARE(places.size(), cells);
            // Sorted in a copy, because the first place of the unsorted list is still needed
            // below. Sorted, a permutation reads 0, 1, 2 and so on, which shows up both gaps and
            // duplicates.
            QList<int> sorted = places;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < cells; ++i) QCOMPARE(sorted.at(i), i);
            // The list is indexed by option, so its first entry is the cell of option 0, the right
            // answer.
            rightAnswerCells.insert(places.first());
        }
        QCOMPARE(rightAnswerCells.size(), cells);
    }
};

// Creates an application object without a GUI, so the test also runs where there is no display.
QTEST_GUILESS_MAIN(TestExamRules)
#include "tst_examrules.moc"
