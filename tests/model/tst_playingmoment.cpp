// The moment captions follow: the decoder's reports and seeks stand in until the moment heard has
// come from the new place, then the moment heard is taken. Times are given, not waited for.
#include <QtTest>

#include "model/PlayingMoment.h"

namespace {
// An event: 'S' started, 'R' a second reported, 'K' a seek, 'X' reset; `ms` the moment, `now` when.
struct Event {
    char kind;
    qint64 ms;
    qint64 now;
};
// A reading at `now`, playing or not, at `rate`, with the player's moment heard; and what it gives.
struct Reading {
    qint64 now;
    bool playing;
    double rate;
    qint64 heard;
    qint64 expected;
};
constexpr qint64 kNone = PlayingMoment::kUnknown;
}  // namespace
Q_DECLARE_METATYPE(QList<Event>)
Q_DECLARE_METATYPE(QList<Reading>)

class TestPlayingMoment : public QObject {
    Q_OBJECT
private slots:
    void readings_data() {
        QTest::addColumn<QList<Event>>("events");
        QTest::addColumn<QList<Reading>>("readings");
        QTest::newRow("nothing reported yet")
            << QList<Event>{{'S', 0, 0}} << QList<Reading>{{500, true, 1.0, 300, kNone}};
        QTest::newRow("a report runs on with the clock at the rate, short of the next second")
            << QList<Event>{{'S', 0, 0}, {'R', 5000, 1000}}
            << QList<Reading>{{1400, true, 2.0, kNone, 5800}, {3000, true, 1.0, kNone, 5999}};
        QTest::newRow("paused, the report stands still")
            << QList<Event>{{'S', 0, 0}, {'R', 5000, 1000}} << QList<Reading>{{3000, false, 1.0, kNone, 5000}};
        QTest::newRow("the moment heard is taken once near the reports")
            << QList<Event>{{'S', 0, 0}, {'R', 5000, 1000}} << QList<Reading>{{1100, true, 1.0, 4950, 4950}};
        QTest::newRow("after a seek the old place is still heard: the target stands in")
            << QList<Event>{{'S', 0, 0}, {'R', 5000, 0}, {'K', 60000, 1000}}
            << QList<Reading>{{1100, true, 1.0, 5100, 60100}, {2000, true, 1.0, 5900, 60999}};
        QTest::newRow("near the target but within the drain: the old sound may still play")
            << QList<Event>{{'S', 0, 0}, {'K', 60000, 1000}}
            << QList<Reading>{{1100, true, 1.0, 60050, 60100}, {1300, true, 1.0, 60250, 60250}};
        QTest::newRow("once settled, the moment heard is followed even where it lags")
            << QList<Event>{{'S', 0, 0}, {'R', 5000, 1000}}
            << QList<Reading>{{1300, true, 1.0, 5000, 5000}, {1400, true, 1.0, 1000, 1000}};
        QTest::newRow("a new item settles again")
            << QList<Event>{{'S', 0, 0}, {'R', 5000, 1000}, {'S', 0, 2000}, {'R', 0, 2100}}
            << QList<Reading>{{2150, true, 1.0, 5900, 50}};
        QTest::newRow("closed: no moment") << QList<Event>{{'S', 0, 0}, {'R', 5000, 1000}, {'X', 0, 1500}}
                                           << QList<Reading>{{1600, true, 1.0, 5000, kNone}};
    }
    void readings() {
        QFETCH(QList<Event>, events);
        QFETCH(QList<Reading>, readings);
        PlayingMoment moment;
        for (const Event& e : events) {
            switch (e.kind) {
            case 'S':
                moment.Started(e.now);
                break;
            case 'R':
                moment.Reported(e.ms, e.now);
                break;
            case 'K':
                moment.Sought(e.ms, e.now);
                break;
            default:
                moment.Reset();
            }
        }
        for (const Reading& r : readings) QCOMPARE(moment.At(r.now, r.playing, r.rate, r.heard), r.expected);
    }
};

QTEST_GUILESS_MAIN(TestPlayingMoment)
#include "tst_playingmoment.moc"
