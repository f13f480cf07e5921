// The reader against the WebVTT file-parsing cases of web-platform-tests (tests/model/data/wpt-file-parsing):
// for each file, the cues a browser reads (their number, text and times) and, where the case checks them,
// the cue settings this player keeps. A browser's cue text is the raw text; the reader's is the text as
// shown, which for these files (no tags, no entities) is the same.
#include <QtTest>

#include "model/CaptionReader.h"

using Fault = CaptionReader::Fault;

namespace {
QString Folder() {
    return qEnvironmentVariable("VX_SOURCE_DIR") + QStringLiteral("/tests/model/data/wpt-file-parsing/");
}

// "start-stop text", times in milliseconds.
QStringList Shown(const QVector<CaptionCue>& cues) {
    QStringList out;
    for (const CaptionCue& c : cues) out << QStringLiteral("%1-%2 %3").arg(c.start).arg(c.stop).arg(c.text);
    return out;
}

// The settings as a browser's VTTCue names them, each only when it is not the default, so that a row
// names what its case sets: "line:-1", "line:10% lineAlign:end", "position:25 positionAlign:center",
// "align:start", "size:50", "vertical:rl"; "" for a cue with none.
QString Place(const CuePlace& p) {
    QStringList out;
    if (p.line != CuePlace::kAuto) out << QStringLiteral("line:%1%2").arg(p.line).arg(p.linePercent ? "%" : "");
    static const char* const kLineAligns[] = {"start", "center", "end"};
    if (p.lineAlign != CuePlace::LineAlign::Start)
        out << QStringLiteral("lineAlign:") + QLatin1String(kLineAligns[int(p.lineAlign)]);
    if (p.position != CuePlace::kAuto) out << QStringLiteral("position:%1").arg(p.position);
    static const char* const kPositionAligns[] = {"auto", "line-left", "center", "line-right"};
    if (p.positionAlign != CuePlace::PositionAlign::Auto)
        out << QStringLiteral("positionAlign:") + QLatin1String(kPositionAligns[int(p.positionAlign)]);
    static const char* const kAligns[] = {"center", "start", "end", "left", "right"};
    if (p.align != CuePlace::Align::Center) out << QStringLiteral("align:") + QLatin1String(kAligns[int(p.align)]);
    if (p.size != 100) out << QStringLiteral("size:%1").arg(p.size);
    static const char* const kVerticals[] = {"", "rl", "lr"};
    if (p.vertical != CuePlace::Vertical::None)
        out << QStringLiteral("vertical:") + QLatin1String(kVerticals[int(p.vertical)]);
    return out.join(QLatin1Char(' '));
}

QStringList Places(const QVector<CaptionCue>& cues) {
    QStringList out;
    for (const CaptionCue& c : cues) out << Place(c.place);
    return out;
}

// Cues of one second from the start, the usual shape of these cases.
QStringList Second(const QStringList& texts) {
    QStringList out;
    for (const QString& t : texts) out << QStringLiteral("0-1000 ") + t;
    return out;
}

QStringList Numbered(const QString& stem, int from, int to) {
    QStringList out;
    for (int i = from; i <= to; ++i) out << stem + QString::number(i);
    return out;
}

QStringList Repeated(const QString& text, int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << text;
    return out;
}
}  // namespace

class TestWebVttParsing : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY2(QFileInfo::exists(Folder() + "arrows.vtt"), qPrintable(Folder())); }

    void files_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("cues");    // as the browser reads them
        QTest::addColumn<QStringList>("places");  // the settings the case checks; empty when it checks none

        QTest::newRow("arrows") << "arrows" << Second(Numbered("text", 1, 6)) << QStringList();
        QTest::newRow("ids") << "ids" << Second(Numbered("text", 1, 5)) << QStringList();
        QTest::newRow("newlines: CR, LF, CRLF and LF CR")
            << "newlines" << Second(Numbered("text", 1, 4)) << QStringList();
        QTest::newRow("nulls: U+FFFD in the header, identifiers, text and settings")
            << "nulls"
            << Second({"text1", "text2", QStringLiteral("\uFFFDtext\uFFFD3"), "text4", "text5", "text6", "text7"})
            << QStringList{"", "", "", "", "", "", "align:end"};
        QTest::newRow("regions-id") << "regions-id" << Second(Repeated("valid", 4)) << QStringList();
        QTest::newRow("regions-old: the old region lines are header")
            << "regions-old" << Second({"text1", "text2"}) << QStringList();
        QTest::newRow("regions-regionanchor")
            << "regions-regionanchor" << Second(Repeated("text", 20)) << QStringList();
        QTest::newRow("regions-scroll") << "regions-scroll" << Second(Repeated("text", 6)) << QStringList();
        QTest::newRow("regions-viewportanchor")
            << "regions-viewportanchor" << Second(Repeated("text", 20)) << QStringList();
        QTest::newRow("settings-align") << "settings-align" << Second(Numbered("text", 1, 13))
                                        << QStringList{"",          "align:start", "",
                                                       "align:end", "align:left",  "align:right",
                                                       "align:end", "align:end",   "align:end",
                                                       "align:end", "align:end",   "align:end",
                                                       ""};

        // Line numbers are whole and at most kFarthestLine lines away: 1.5 is drawn on line 2, and
        // 65536 or 1.8e308 on the farthest; numbers beyond a double (the browser's own limit) are no line.
        QStringList lineTexts = Numbered("valid", 0, 14) + Numbered("invalid", 15, 35) + Numbered("text", 36, 44);
        QStringList lines{"line:-1",  "line:0",    "line:0",     "line:1",    "line:100",
                          "line:101", "line:1000", "line:1000",  "line:1000", "line:1000",
                          "line:2",   "line:1000", "line:-1000", "line:0",    "line:0"};
        lines += Repeated("", 21);
        lines += QStringList{
            "line:0%",   "line:0%", "line:100%", "line:100%", "line:100% lineAlign:center", "line:100% lineAlign:end",
            "line:100%", "line:0%", "line:0%"};
        QTest::newRow("settings-line") << "settings-line" << Second(lineTexts) << lines;

        QTest::newRow("settings-multiple") << "settings-multiple" << Second({"text1", "text2"})
                                           << QStringList{"line:1% position:25 align:start size:50 vertical:lr",
                                                          "line:1 position:100 size:0 vertical:rl"};

        QStringList positions{"position:1",
                              "position:100",
                              "position:1",
                              "position:2",
                              "position:1 positionAlign:line-left",
                              "position:1 positionAlign:center",
                              "position:1 positionAlign:line-right",
                              "position:1",
                              "position:1",
                              "position:1"};
        positions += Repeated("", 12);
        QTest::newRow("settings-position")
            << "settings-position" << Second(Numbered("text", 1, 10) + Repeated("invalid", 12)) << positions;
        QTest::newRow("settings-region") << "settings-region" << Second(Numbered("text", 1, 5) + Repeated("invalid", 4))
                                         << QStringList();
        QStringList sizes{"", "size:2", "size:0", "size:0", "", "size:50", "size:2"};
        sizes += Repeated("", 9);
        QTest::newRow("settings-size") << "settings-size" << Second(Numbered("text", 1, 7) + Repeated("invalid", 9))
                                       << sizes;
        QTest::newRow("settings-vertical")
            << "settings-vertical" << Second(Numbered("text", 1, 4) + Repeated("invalid", 4))
            << QStringList{"", "vertical:lr", "vertical:rl", "vertical:lr", "", "", "", ""};
        // A browser loads these as empty tracks; the player offers no track without a cue (NoCues).
        QTest::newRow("signature-no-newline: no cue") << "signature-no-newline" << QStringList() << QStringList();
        QTest::newRow("stylesheets-none: no cue") << "stylesheets-none" << QStringList() << QStringList();
        QTest::newRow("stylesheets-newlines: a STYLE block before the cues, none after")
            << "stylesheets-newlines" << Second({"text", "text"}) << QStringList();
        QTest::newRow("timings-negative: a cue may end before it starts")
            << "timings-negative"
            << QStringList{"0-0 text1", "1000-999 text2", "60000-59999 text3", "3600000-3599999 text4"}
            << QStringList();
        QTest::newRow("timings-omitted-hours")
            << "timings-omitted-hours" << Second(Numbered("text", 1, 3)) << QStringList();
        QTest::newRow("timings-too-long") << "timings-too-long" << Second({"text1", "text2"}) << QStringList();
        QTest::newRow("timings-too-short") << "timings-too-short" << Second({"text1", "text2"}) << QStringList();
        QTest::newRow("whitespace-chars: space, tab and form feed, but no vertical tab")
            << "whitespace-chars" << Second({"   text1", "text2", "text3"}) << QStringList();
    }
    void files() {
        QFETCH(QString, file);
        QFETCH(QStringList, cues);
        QFETCH(QStringList, places);
        QFile f(Folder() + file + ".vtt");
        QVERIFY(f.open(QIODevice::ReadOnly));
        const CaptionReader::Result r = CaptionReader::Read(f.readAll(), file + ".vtt");
        QCOMPARE(CaptionReader::FaultName(r.fault),
                 CaptionReader::FaultName(cues.isEmpty() ? Fault::NoCues : Fault::None));
        QCOMPARE(r.format, CaptionReader::Format::WebVtt);
        QCOMPARE(Shown(r.cues), cues);
        if (!places.isEmpty()) QCOMPARE(Places(r.cues), places);
    }
};

QTEST_GUILESS_MAIN(TestWebVttParsing)
#include "tst_webvttparsing.moc"
