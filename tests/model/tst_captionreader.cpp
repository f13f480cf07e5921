#include <QElapsedTimer>
#include <QtTest>

#include "model/CaptionReader.h"
#include "model/CaptionWriter.h"

using Fault = CaptionReader::Fault;
using Format = CaptionReader::Format;
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(CuePlace::Align)

namespace {
// "start-stop text" per cue, times in milliseconds: what a learner would see and when.
QStringList Shown(const QVector<CaptionCue>& cues) {
    QStringList out;
    for (const CaptionCue& c : cues) out << QStringLiteral("%1-%2 %3").arg(c.start).arg(c.stop).arg(c.text);
    return out;
}

QString Spans(const CaptionCue& cue) {
    QStringList out;
    for (const CueSpan& s : cue.spans) out << QStringLiteral("%1:%2").arg(cue.text.mid(s.from, s.length)).arg(s.style);
    return out.join(QLatin1Char(' '));
}

QByteArray ManyCues(int count) {
    QByteArray out = "WEBVTT\n\n";
    for (int i = 0; i < count; ++i) {
        const int s = i * 2;
        out += QStringLiteral("%1:%2:%3.000 --> %1:%2:%3.900\nw%4\n\n")
                   .arg(s / 3600, 2, 10, QLatin1Char('0'))
                   .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                   .arg(s % 60, 2, 10, QLatin1Char('0'))
                   .arg(i)
                   .toLatin1();
    }
    return out;
}
}  // namespace

class TestCaptionReader : public QObject {
    Q_OBJECT
private slots:
    void forms_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QStringList>("cues");
        QTest::newRow("WebVTT, hours left out")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.500\nHello\nworld\n\n00:03.000 --> 01:00.000\nTwo\n")
            << Format::WebVtt << QStringList{"1000-2500 Hello\nworld", "3000-60000 Two"};
        QTest::newRow("WebVTT with byte order mark, header text, notes, style and identifiers")
            << QByteArray(
                   "\xEF\xBB\xBFWEBVTT - a lecture\nKind: captions\n\nSTYLE\n::cue { color: red }\n\n"
                   "NOTE written by hand\n--> an arrow in a note\n\nintro\n01:02:03.004 --> 01:02:04.000\n"
                   "First\n\nNOTE between\n\n2\n01:02:05.000 --> 01:02:06.000 align:start\nSecond\n")
            << Format::WebVtt << QStringList{"3723004-3724000 First", "3725000-3726000 Second"};
        QTest::newRow("WebVTT with CRLF and a cue without text")
            << QByteArray("WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\n\r\n00:00:02.000 --> 00:00:03.000\r\nx\r\n")
            << Format::WebVtt << QStringList{"1000-2000 ", "2000-3000 x"};
        QTest::newRow("WebVTT cues without blank lines between them")
            << QByteArray("WEBVTT\n00:00.000 --> 00:01.000\na\n00:01.000 --> 00:02.000\nb") << Format::WebVtt
            << QStringList{"0-1000 a", "1000-2000 b"};
        QTest::newRow("WebVTT at 99 hours") << QByteArray("WEBVTT\n\n99:59:58.000 --> 99:59:59.999\nlate\n")
                                            << Format::WebVtt << QStringList{"359998000-359999999 late"};
        QTest::newRow("SubRip")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:02,500 --> 00:00:04,000\nTwo\nlines\n")
            << Format::SubRip << QStringList{"1000-2000 One", "2500-4000 Two\nlines"};
        QTest::newRow("SubRip with CR line ends, short fractions, no final break")
            << QByteArray("1\r00:00:01,5 --> 00:00:02.25\rOne\r\r2\r00:00:03,000 --> 00:00:04,000\rTwo")
            << Format::SubRip << QStringList{"1500-2250 One", "3000-4000 Two"};
        QTest::newRow("SubRip with a blank line inside a cue and no blank line before the next")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n\nmore\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n")
            << Format::SubRip << QStringList{"1000-2000 One\nmore", "3000-4000 Two"};
        QTest::newRow("SubRip without numbers, Farsi text")
            << QByteArray("\n00:00:01,000 --> 00:00:02,000\n\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\n") << Format::SubRip
            << QStringList{QStringLiteral("1000-2000 سلام")};
    }
    void forms() {
        QFETCH(QByteArray, file);
        QFETCH(Format, format);
        QFETCH(QStringList, cues);
        const CaptionReader::Result r = CaptionReader::Read(file);
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(Fault::None));
        QCOMPARE(r.format, format);
        QCOMPARE(Shown(r.cues), cues);
    }

    // What the writer makes of a track reads back as the same cues: SubRip is kept and served as this.
    void writeRead_data() {
        forms_data();
        QTest::newRow("markup, speaker and settings")
            << QByteArray(
                   "WEBVTT\n\n00:01.000 --> 00:02.000 line:-2 position:30% align:right\n"
                   "<v Ana &amp; Bo>a <b>b <i>c &lt;--&gt; </i></b>d &amp; <u>e</u>\n\n"
                   "2\n00:03.000 --> 00:04.000 line:5%\n&#x1F600;x")
            << Format::WebVtt
            << QStringList{"1000-2000 a b c <--> d & e", QString::fromUtf8("3000-4000 \xF0\x9F\x98\x80x")};
        QTest::newRow("a speaker whose name ends as an arrow starts")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\n<v Ana-- >--x\n") << Format::WebVtt
            << QStringList{"1000-2000 --x"};
    }
    void writeRead() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, cues);
        const CaptionReader::Result first = CaptionReader::Read(file);
        QCOMPARE(first.fault, Fault::None);
        const QByteArray written = CaptionWriter::WebVtt(first.cues);
        const CaptionReader::Result again = CaptionReader::Read(written);
        QCOMPARE(again.fault, Fault::None);
        QCOMPARE(again.format, Format::WebVtt);
        QCOMPARE(Shown(again.cues), cues);
        for (int i = 0; i < cues.size(); ++i) {
            const CaptionCue &a = first.cues.at(i), &b = again.cues.at(i);
            QCOMPARE(Spans(b), Spans(a));
            QCOMPARE(b.voice, a.voice);
            QCOMPARE(b.place.line, a.place.line);
            QCOMPARE(b.place.linePercent, a.place.linePercent);
            QCOMPARE(b.place.position, a.place.position);
            QCOMPARE(b.place.align, a.place.align);
        }
    }

    void markup_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("voice");
        QTest::addColumn<QString>("spans");  // each styled stretch: text, then 1 bold + 2 italic + 4 underline
        QTest::newRow("bold, italic, underline, nested")
            << QByteArray("a <b>bold <i>both</i></b> <u>under</u>") << "a bold both under"
            << ""
            << "bold :1 both:3 under:4";
        QTest::newRow("speaker with a class") << QByteArray("<v.loud Dr. Ada Lee>Hello</v> there") << "Hello there"
                                              << "Dr. Ada Lee"
                                              << "";
        QTest::newRow("entities") << QByteArray("a &lt;b&gt; &amp; &quot;c&quot;&nbsp;&#1587;&#x644;&rlm;")
                                  << QStringLiteral("a <b> & \"c\"\u00a0سل\u200f") << ""
                                  << "";
        QTest::newRow("unknown and broken entities stay as written")
            << QByteArray("&bogus; & &#0; &#xD800; a&b") << "&bogus; & &#0; &#xD800; a&b"
            << ""
            << "";
        QTest::newRow("classes, language, ruby and timestamps are dropped")
            << QByteArray("<c.yellow>x</c> <lang fa>y</lang> <ruby>z<rt>r</rt></ruby> <00:00:01.500>w") << "x y zr w"
            << ""
            << "";
        QTest::newRow("an unclosed tag and closing tags never opened")
            << QByteArray("</b></i>plain <b>bold <i") << "plain bold "
            << ""
            << "bold :1";
        QTest::newRow("tags in capitals, on two lines") << QByteArray("<B>one\ntwo</B>") << "one\ntwo"
                                                        << ""
                                                        << "one\ntwo:1";
    }
    void markup() {
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        QFETCH(QString, voice);
        QFETCH(QString, spans);
        const CaptionReader::Result r = CaptionReader::Read("WEBVTT\n\n00:01.000 --> 00:02.000\n" + text + "\n");
        QCOMPARE(r.fault, Fault::None);
        QCOMPARE(r.cues.size(), 1);
        QCOMPARE(r.cues.at(0).text, shown);
        QCOMPARE(r.cues.at(0).voice, voice);
        QCOMPARE(Spans(r.cues.at(0)), spans);
    }

    void subRipMarkup() {
        const CaptionReader::Result r = CaptionReader::Read(
            "1\n00:00:01,000 --> 00:00:02,000\n{\\an8}<font color=\"#ff0\"><i>top</i></font> {\\b1 x\n");
        QCOMPARE(r.fault, Fault::None);
        QCOMPARE(r.cues.at(0).text, QStringLiteral("top {\\b1 x"));
        QCOMPARE(Spans(r.cues.at(0)), QStringLiteral("top:2"));
    }

    void settings_data() {
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("percent");
        QTest::addColumn<int>("position");
        QTest::addColumn<CuePlace::Align>("align");
        using A = CuePlace::Align;
        const int kAuto = CuePlace::kAuto;
        QTest::newRow("none") << QByteArray("") << kAuto << false << kAuto << A::Center;
        QTest::newRow("line number, from the bottom") << QByteArray("line:-2") << -2 << false << kAuto << A::Center;
        QTest::newRow("line percent with alignment, position, align")
            << QByteArray("line:10%,start position:25.4%,line-left align:end") << 10 << true << 25 << A::End;
        QTest::newRow("out of range clamped") << QByteArray("line:250% position:-5%") << 100 << true << 0 << A::Center;
        QTest::newRow("nonsense and unknown settings ignored")
            << QByteArray("line:abc position:50 align:diagonal size:50% vertical:rl region:x") << kAuto << false
            << kAuto << A::Center;
        QTest::newRow("left, middle") << QByteArray("align:left\talign:middle") << kAuto << false << kAuto << A::Center;
        QTest::newRow("right") << QByteArray("align:right") << kAuto << false << kAuto << A::Right;
    }
    void settings() {
        QFETCH(QByteArray, settings);
        QFETCH(int, line);
        QFETCH(bool, percent);
        QFETCH(int, position);
        QFETCH(CuePlace::Align, align);
        const CaptionReader::Result r = CaptionReader::Read("WEBVTT\n\n00:01.000 --> 00:02.000 " + settings + "\nx\n");
        QCOMPARE(r.fault, Fault::None);
        const CuePlace& p = r.cues.at(0).place;
        QCOMPARE(int(p.line), line);
        QCOMPARE(p.linePercent, percent);
        QCOMPARE(int(p.position), position);
        QCOMPARE(p.align, align);
    }

    void faults_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("line");
        const QByteArray cue = "00:00:01.000 --> 00:00:02.000\nx\n\n";
        QTest::newRow("empty") << QByteArray() << Fault::NotCaptions << 0;
        QTest::newRow("plain text") << QByteArray("Hello there.\nNo captions here.\n") << Fault::NotCaptions << 0;
        QTest::newRow("HTML") << QByteArray("<!DOCTYPE html><html><body>404</body></html>") << Fault::NotCaptions << 0;
        QTest::newRow("signature run on") << QByteArray("WEBVTTX\n\n" + cue) << Fault::NotCaptions << 0;
        QTest::newRow("WebVTT header only") << QByteArray("WEBVTT\n\nNOTE nothing yet\n") << Fault::NoCues << 0;
        QTest::newRow("cut inside a timing line")
            << QByteArray("WEBVTT\n\n" + cue + "00:00:03.0") << Fault::CutShort << 6;
        QTest::newRow("cut after a cue identifier")
            << QByteArray("WEBVTT\n\n" + cue + "cue-2\n") << Fault::CutShort << 6;
        QTest::newRow("SubRip cut after its first number") << QByteArray("1") << Fault::CutShort << 1;
        QTest::newRow("SubRip cut after a number")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n\n2") << Fault::CutShort << 5;
        QTest::newRow("SubRip cut after a timing line")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n\n2\n00:00:03,000 --> 00:00:04,000\n")
            << Fault::CutShort << 6;
        QTest::newRow("cut inside a character") << QByteArray("WEBVTT\n\n" + cue + "\xd8") << Fault::CutShort << 0;
        QTest::newRow("overlapping") << QByteArray(
                                            "WEBVTT\n\n00:01.000 --> 00:03.000\na\n\n00:02.000 --> 00:04.000\nb\n")
                                     << Fault::Overlapping << 6;
        QTest::newRow("unordered") << QByteArray("WEBVTT\n\n00:05.000 --> 00:06.000\na\n\n00:01.000 --> 00:02.000\nb\n")
                                   << Fault::Unordered << 6;
        QTest::newRow("end before start")
            << QByteArray("WEBVTT\n\n00:05.000 --> 00:04.999\na\n") << Fault::EndBeforeStart << 3;
        QTest::newRow("100 hours") << QByteArray("WEBVTT\n\n100:00:00.000 --> 100:00:01.000\na\n")
                                   << Fault::HoursBeyond99 << 3;
        QTest::newRow("hours past any integer")
            << QByteArray("1\n00:00:00,000 --> 99999999999999999999:00:00,000\na\n") << Fault::HoursBeyond99 << 2;
        QTest::newRow("leading zeros are no hours")
            << QByteArray("WEBVTT\n\n0000100:00:00.000 --> 0000100:00:01.000\na\n") << Fault::HoursBeyond99 << 3;
        QTest::newRow("61 minutes") << QByteArray("WEBVTT\n\n00:61:00.000 --> 01:02:00.000\na\n") << Fault::BadTiming
                                    << 3;
        QTest::newRow("no stop time") << QByteArray("WEBVTT\n\n00:01.000 -->\na\n") << Fault::BadTiming << 3;
        QTest::newRow("SubRip block without timing")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n\n7\nlost\n\n3\n00:00:05,000 --> 00:00:06,000\ny\n")
            << Fault::BadTiming << 6;
        QTest::newRow("a megabyte line") << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\n" + QByteArray(1 << 20, 'a'))
                                         << Fault::LineTooLong << 4;
        QTest::newRow("binary: NUL bytes")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\na\0b\n", 37) << Fault::NotText << 4;
        QTest::newRow("binary: a PNG picture")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << Fault::NotText << 2;
        QTest::newRow("bytes that are no UTF-8")
            << QByteArray("WEBVTT\n\n" + cue + "\xff\xfe caf\xe9\n") << Fault::NotText << 0;
        QTest::newRow("too large") << QByteArray(CaptionReader::kLargestFile + 1, '\n') << Fault::TooLarge << 0;
        QTest::newRow("too many cues") << ManyCues(CaptionReader::kMostCues + 1) << Fault::TooManyCues
                                       << 3 + 3 * CaptionReader::kMostCues;
    }
    void faults() {
        QFETCH(QByteArray, file);
        QFETCH(Fault, fault);
        QFETCH(int, line);
        const CaptionReader::Result r = CaptionReader::Read(file);
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(fault));
        QCOMPARE(r.line, line);
        QVERIFY(r.cues.isEmpty());
    }

    // Inputs that would take quadratic time or memory in a careless reader, each at the largest size
    // taken: every one is answered within a small multiple of the time an ordinary track of 100,000
    // cues takes in the same process. Measured against that, rather than in seconds, the bound holds
    // in a sanitized build too, which runs this reader tens of times slower, and still catches a
    // reader that grows with the square of its input (minutes at this size).
    void bounded_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Fault>("fault");
        const int big = CaptionReader::kLargestFile;
        const QByteArray head = "1\n00:00:01,000 --> 00:00:02,000\n";
        QByteArray lines;
        for (int i = 0; lines.size() < big - 5000; ++i) lines += QByteArray(4000, i % 2 ? '<' : '{') + '\n';
        QTest::newRow("one cue of unclosed tags") << head + lines << Fault::None;
        QByteArray braces;
        while (braces.size() < big - 5000) braces += QByteArray("{\\").repeated(1999) + '\n';
        QTest::newRow("one cue of unclosed SubRip braces") << head + braces << Fault::None;
        QTest::newRow("blocks without timing")
            << QByteArray("WEBVTT\n\n") + QByteArray("x\n\n").repeated(big / 3 - 10) << Fault::CutShort;
        QTest::newRow("blank lines only") << QByteArray(big, '\n') << Fault::NotCaptions;
        QTest::newRow("SubRip continuation blocks") << head + QByteArray("x\n\n").repeated(big / 3 - 20) << Fault::None;
        QTest::newRow("arrows only") << QByteArray("-->\n").repeated(big / 4) << Fault::BadTiming;
    }
    void bounded() {
        QFETCH(QByteArray, file);
        QFETCH(Fault, fault);
        static const qint64 ordinaryMs = [] {
            const QByteArray ordinary = ManyCues(CaptionReader::kMostCues);
            QElapsedTimer clock;
            clock.start();
            const CaptionReader::Result r = CaptionReader::Read(ordinary);
            return r.cues.size() == CaptionReader::kMostCues ? clock.elapsed() : qint64(-1);
        }();
        QVERIFY2(ordinaryMs >= 0, "the ordinary track was not read");
        const qint64 limit = 20 * ordinaryMs + 2000;
        QElapsedTimer clock;
        clock.start();
        const CaptionReader::Result r = CaptionReader::Read(file);
        QVERIFY2(clock.elapsed() < limit, qPrintable(QStringLiteral("%1 ms; an ordinary track of %2 cues: %3 ms")
                                                         .arg(clock.elapsed())
                                                         .arg(CaptionReader::kMostCues)
                                                         .arg(ordinaryMs)));
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(fault));
        int length = 0;
        for (const CaptionCue& c : r.cues) length += c.text.size();
        QVERIFY(length <= file.size());
    }
};

QTEST_GUILESS_MAIN(TestCaptionReader)
#include "tst_captionreader.moc"
