// Cues that overlap show together: which cues show at a moment, however long an early one lasts, and
// how they stack (the earliest at the bottom, as browsers lay them out) with their styles in place.
#include <QtTest>

#include "model/CueTimeline.h"

namespace {
struct Cue {
    qint32 start, stop;
    const char* text;
};
QVector<CaptionCue> Make(const QList<Cue>& list) {
    QVector<CaptionCue> cues;
    for (const Cue& c : list) {
        CaptionCue cue;
        cue.start = c.start;
        cue.stop = c.stop;
        cue.text = QString::fromUtf8(c.text);
        cues.append(cue);
    }
    return cues;
}
}  // namespace
Q_DECLARE_METATYPE(QList<Cue>)

class TestCueTimeline : public QObject {
    Q_OBJECT
private slots:
    void showing_data() {
        QTest::addColumn<QList<Cue>>("cues");  // ordered by start, as the reader gives them
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("shown");  // empty: nothing shows
        const QList<Cue> apart{{0, 1000, "one"}, {2000, 3000, "two"}};
        QTest::newRow("one cue") << apart << qint64(500) << "one";
        QTest::newRow("between cues") << apart << qint64(1500) << "";
        QTest::newRow("a cue's stop is not shown") << apart << qint64(1000) << "";
        QTest::newRow("before any") << apart << qint64(-1) << "";
        const QList<Cue> speakers{{0, 3000, "first speaker"}, {1000, 2000, "second speaker"}};
        QTest::newRow("two at once: the later above") << speakers << qint64(1500) << "second speaker\nfirst speaker";
        QTest::newRow("the later gone again") << speakers << qint64(2500) << "first speaker";
        const QList<Cue> rolling{{0, 10000, "long"}, {2000, 3000, "a"}, {4000, 5000, "b"}, {6000, 7000, "c"}};
        QTest::newRow("a long early cue still shows") << rolling << qint64(4500) << "b\nlong";
        QTest::newRow("only the long one") << rolling << qint64(5500) << "long";
        const QList<Cue> frame{{0, 1040, "overlaps by a frame"}, {1000, 2000, "next"}};
        QTest::newRow("SubRip's frame of overlap") << frame << qint64(1020) << "next\noverlaps by a frame";
        QTest::newRow("three at once") << QList<Cue>{{0, 900, "x"}, {100, 900, "y"}, {200, 900, "z"}} << qint64(300)
                                       << "z\ny\nx";
    }
    void showing() {
        QFETCH(QList<Cue>, cues);
        QFETCH(qint64, ms);
        QFETCH(QString, shown);
        const QVector<CaptionCue> track = Make(cues);
        const QVector<int> at = CueTimeline::Showing(track, CueTimeline::Reach(track), ms);
        QCOMPARE(at.isEmpty() ? QString() : CueTimeline::Stacked(track, at).text, shown);
    }

    // Each cue's styled stretches stay on its own words, and the stack is placed where the earliest asks.
    void stackKeepsStylesAndPlace() {
        QVector<CaptionCue> track = Make({{0, 3000, "plain words"}, {1000, 2000, "bold words"}});
        track[0].place.line = 0;
        track[1].spans.append({0, 4, CueSpan::Bold});
        track[1].voice = QStringLiteral("Ana");
        const CaptionCue stacked = CueTimeline::Stacked(track, {0, 1});
        QCOMPARE(stacked.text, QStringLiteral("bold words\nplain words"));
        QCOMPARE(stacked.spans.size(), 1);
        QCOMPARE(stacked.text.mid(stacked.spans.first().from, stacked.spans.first().length), QStringLiteral("bold"));
        QCOMPARE(stacked.place.line, qint16(0));
        QVERIFY(stacked.voice.isEmpty());  // two speakers: no one name for both
        QCOMPARE(stacked.start, 1000);
        QCOMPARE(stacked.stop, 2000);
    }
};

QTEST_GUILESS_MAIN(TestCueTimeline)
#include "tst_cuetimeline.moc"
