/*
 * Feeds whole caption files, as byte arrays, to CaptionReader::Read and checks what comes back:
 * cues, fault and its line, counts of skipped and shortened cues, encoding, styles and place. Most
 * tests are tables: a function ending in _data adds rows, and the function without that ending
 * runs once per row. Shown and Spans flatten cues to strings, so a row can state its expected
 * result as text. writeRead also sends the cues through CaptionWriter::WebVtt and reads them
 * again, borrowing the rows of forms_data. Rows are independent, except that bounded measures its
 * reference time once for all of its rows.
 */
#include <QElapsedTimer>
#include <QtTest>
#include <iconv.h>

#include "model/CaptionReader.h"
#include "model/CaptionWriter.h"

using Fault = CaptionReader::Fault;
using Format = CaptionReader::Format;
// Needed for these types to travel in a QVariant, which is how addColumn and QFETCH pass them. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Fault)
Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(CuePlace::Align)

namespace {
// "start-stop text" per cue, times in milliseconds: what a learner would see and when.
QStringList Shown(const QVector<CaptionCue>& cues) {
    QStringList out;
    // The text goes in last, so a "%1" inside a cue is not taken for a place to fill.
    for (const CaptionCue& c : cues) out << QStringLiteral("%1-%2 %3").arg(c.start).arg(c.stop).arg(c.text);
    return out;
}

// Writes every styled stretch as "text:style", joined by spaces. A stretch keeps its own trailing
// space, so "bold " in style 1 gives "bold :1"; a cue without styles gives an empty string.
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

// The text in a code page, as a Windows tool would have saved it.
QByteArray Encoded(const QString& text, const char* codePage) {
    // Four bytes of output for every byte of input, and four more, are ample room for the code
    // pages used here.
    QByteArray in = text.toUtf8(), out(in.size() * 4 + 4, '\0');
    // An unknown code page gives an empty array, as does text the page cannot hold; world()
    // refuses an empty file, so a row cannot pass without its input.
    iconv_t cd = iconv_open(codePage, "UTF-8");
    if (cd == iconv_t(-1)) return QByteArray();
    char* from = in.data();
    char* to = out.data();
    size_t left = size_t(in.size()), room = size_t(out.size());
    // iconv moves the pointers on and counts "left" and "room" down. The conversion is whole only
    // if it reports no error and no input is left.
    const bool whole = iconv(cd, &from, &left, &to, &room) != size_t(-1) && left == 0;
    iconv_close(cd);
    // "room" is what was not used of the buffer, so the difference is the length written.
    return whole ? out.left(out.size() - int(room)) : QByteArray();
}

// Puts the byte order mark first, then two bytes for every UTF-16 unit. The euro sign, U+20AC,
// becomes 20 AC in big endian and AC 20 in little endian; a character outside the basic plane
// passes as its two surrogates.
QByteArray Utf16(const QString& text, bool bigEndian) {
    QByteArray out(bigEndian ? "\xFE\xFF" : "\xFF\xFE");
    for (const QChar c : text) {
        const char high = char(c.unicode() >> 8), low = char(c.unicode() & 0xff);
        // The length of 1 has to be given: for ASCII the high byte is 0, and a array built from a
        // zero-terminated string would be empty.
        out += bigEndian ? QByteArray{&high, 1} + QByteArray{&low, 1} : QByteArray{&low, 1} + QByteArray{&high, 1};
    }
    return out;
}

// Spelled with the Arabic yeh, U+064A, because Windows-1256 has no Farsi yeh, U+06CC. With that
// letter the conversion in Encoded would fail and give an empty file.
const QString kFarsiSrt = QStringLiteral(
    "1\r\n00:00:01,000 --> 00:00:03,000\r\nسلام دوستان عزيز\r\n\r\n"
    "2\r\n00:00:03,500 --> 00:00:06,000\r\nبه اين درس خوش آمديد\r\n\r\n"
    "3\r\n00:00:06,500 --> 00:00:09,000\r\nامروز درباره پايتون صحبت مي کنيم\r\n");
}  // namespace

class TestCaptionReader : public QObject {
    Q_OBJECT
private slots:
    // writeRead_data takes these rows over, so a row added here must also survive being written as
    // WebVTT and read again.
    void forms_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Format>("format");
        QTest::addColumn<QStringList>("cues");
        // Two fields are minutes and seconds: 01:00.000 is 60000 ms, not an hour.
        QTest::newRow("WebVTT, hours left out")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.500\nHello\nworld\n\n00:03.000 --> 01:00.000\nTwo\n")
            << Format::WebVtt << QStringList{"1000-2500 Hello\nworld", "3000-60000 Two"};
        // 01:02:03.004 is 3600 + 120 + 3 seconds and 4 ms, so 3723004. The arrow inside the note
        // must not start a cue, and the identifiers "intro" and "2" must not show up as text.
        QTest::newRow("WebVTT with byte order mark, header text, notes, style and identifiers")
            << QByteArray(
                   "\xEF\xBB\xBFWEBVTT - a lecture\nKind: captions\n\nSTYLE\n::cue { color: red }\n\n"
                   "NOTE written by hand\n--> an arrow in a note\n\nintro\n01:02:03.004 --> 01:02:04.000\n"
                   "First\n\nNOTE between\n\n2\n01:02:05.000 --> 01:02:06.000 align:start\nSecond\n")
            << Format::WebVtt << QStringList{"3723004-3724000 First", "3725000-3726000 Second"};
        // A cue without text is kept; its expected string ends in the space that Shown puts before
        // the text.
        QTest::newRow("WebVTT with CRLF and a cue without text")
            << QByteArray("WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\n\r\n00:00:02.000 --> 00:00:03.000\r\nx\r\n")
            << Format::WebVtt << QStringList{"1000-2000 ", "2000-3000 x"};
        // A line with a timing ends the cue before it even without a blank line, so it does not
        // become part of "a".
        QTest::newRow("WebVTT cues without blank lines between them")
            << QByteArray("WEBVTT\n00:00.000 --> 00:01.000\na\n00:01.000 --> 00:02.000\nb") << Format::WebVtt
            << QStringList{"0-1000 a", "1000-2000 b"};
        // The largest stop time taken, 359999999 ms, as 100 hours is already a fault. It fits a
        // 32-bit integer.
        QTest::newRow("WebVTT at 99 hours") << QByteArray("WEBVTT\n\n99:59:58.000 --> 99:59:59.999\nlate\n")
                                            << Format::WebVtt << QStringList{"359998000-359999999 late"};
        QTest::newRow("SubRip")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:02,500 --> 00:00:04,000\nTwo\nlines\n")
            << Format::SubRip << QStringList{"1000-2000 One", "2500-4000 Two\nlines"};
        // Digits after the separator are a decimal fraction, not a count of milliseconds: ",5" is
        // 500 ms and ".25" is 250 ms.
        QTest::newRow("SubRip with CR line ends, short fractions, no final break")
            << QByteArray("1\r00:00:01,5 --> 00:00:02.25\rOne\r\r2\r00:00:03,000 --> 00:00:04,000\rTwo")
            << Format::SubRip << QStringList{"1500-2250 One", "3000-4000 Two"};
        // In SubRip a blank line alone does not end a cue. "more" follows without number or
        // timing, so it joins the first cue and the blank line is dropped; the "2" directly before
        // a timing is a number, not text.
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
        // Comparing names instead of enum values makes a failure print which fault came back.
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(Fault::None));
        QCOMPARE(r.format, format);
        QCOMPARE(Shown(r.cues), cues);
    }

    // Files as the world writes them: what reads is kept, in order of start, and what does not is counted.
    void world_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");  // the file's name: a ".vtt" must be WebVTT
        QTest::addColumn<QString>("lang");  // the track's language, when known
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QStringList>("cues");
        QTest::addColumn<int>("skipped");
        QTest::addColumn<int>("firstSkipped");
        QTest::addColumn<QByteArray>("encoding");
        // Stands in the rows for "no file name" and "no known language".
        const QString none;
        QTest::newRow("WebVTT: overlapping cues are kept")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:03.000\na\n\n00:02.000 --> 00:04.000\nb\n") << none << none
            << Fault::None << QStringList{"1000-3000 a", "2000-4000 b"} << 0 << 0 << QByteArray("UTF-8");
        // Only the start decides the order, and equal starts keep their order in the file: c,
        // ending at 6000, stays before d, ending at 5500.
        QTest::newRow("WebVTT: cues out of order come by start, those starting together in file order")
            << QByteArray(
                   "WEBVTT\n\n00:05.000 --> 00:06.000\nc\n\n00:01.000 --> 00:02.000\na\n\n"
                   "00:05.000 --> 00:05.500\nd\n\n00:01.000 --> 00:09.000\nb\n")
            << none << none << Fault::None << QStringList{"1000-2000 a", "1000-9000 b", "5000-6000 c", "5000-5500 d"}
            << 0 << 0 << QByteArray("UTF-8");
        QTest::newRow("WebVTT: a timing that does not read is skipped, the rest kept")
            << QByteArray(
                   "WEBVTT\n\n00:01.000 --> 00:02.000\na\n\n00:03,000 --> 00:04.000\nlost\n\n"
                   "00:05.000 --> 00:06.000\nc\n")
            << none << none << Fault::None << QStringList{"1000-2000 a", "5000-6000 c"} << 1 << 6
            << QByteArray("UTF-8");
        // The arrow is there, so this counts as a skipped cue. It is no fault of the file because
        // another cue was read; faults_data has the same cut with no cue before it.
        QTest::newRow("WebVTT: cut inside its last timing line")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\na\n\n00:03.000 --> 00:0") << QStringLiteral("a.vtt")
            << none << Fault::None << QStringList{"1000-2000 a"} << 1 << 6 << QByteArray("UTF-8");
        // Skipped as long as another cue reads. Alone in a file, the same cue gives HoursBeyond99.
        QTest::newRow("WebVTT: a cue at 100 hours is skipped")
            << QByteArray("WEBVTT\n\n100:00:00.000 --> 100:00:01.000\nlate\n\n00:01.000 --> 00:02.000\nb\n") << none
            << none << Fault::None << QStringList{"1000-2000 b"} << 1 << 3 << QByteArray("UTF-8");
        // The length is given because the array would otherwise end at the NUL: 8 bytes of header,
        // 24 of timing line and 4 of text make 36.
        QTest::newRow("WebVTT: NUL is read as U+FFFD")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\na\0b\n", 36) << none << none << Fault::None
            << QStringList{QStringLiteral("1000-2000 a\uFFFDb")} << 0 << 0 << QByteArray("UTF-8");
        QTest::newRow("WebVTT: a cue that ends before it starts is kept as written")
            << QByteArray("WEBVTT\n\n00:05.000 --> 00:04.999\na\n") << none << none << Fault::None
            << QStringList{"5000-4999 a"} << 0 << 0 << QByteArray("UTF-8");
        const QByteArray cue = "00:00:01.000 --> 00:00:02.000\nx\n\n";
        // Without an arrow the block is not known to be a cue, so nothing is counted as skipped,
        // unlike the cut after the arrow above.
        QTest::newRow("WebVTT: a last block cut before its arrow is no cue")
            << QByteArray("WEBVTT\n\n" + cue + "00:00:03.0") << none << none << Fault::None
            << QStringList{"1000-2000 x"} << 0 << 0 << QByteArray("UTF-8");
        QTest::newRow("WebVTT: a last block of an identifier alone is no cue")
            << QByteArray("WEBVTT\n\n" + cue + "cue-2\n") << none << none << Fault::None << QStringList{"1000-2000 x"}
            << 0 << 0 << QByteArray("UTF-8");
        // D8 opens a two-byte character whose second byte is gone. One character cut at the very
        // end must not make the reader give up UTF-8 for the whole file.
        QTest::newRow("WebVTT: a character cut by the file's end")
            << QByteArray("WEBVTT\n\n" + cue + "\xd8") << none << none << Fault::None << QStringList{"1000-2000 x"} << 0
            << 0 << QByteArray("UTF-8");
        // FF occurs nowhere in UTF-8. The bytes stand in a block without timing, so the cues stay
        // the same and only the reported encoding shows the choice.
        QTest::newRow("WebVTT: bytes that are no UTF-8 are read in the code page the detector names")
            << QByteArray("WEBVTT\n\n" + cue + "\xff\xfe caf\xe9\n") << none << none << Fault::None
            << QStringList{"1000-2000 x"} << 0 << 0 << QByteArray("WINDOWS-1252");
        // The content is good SubRip and would be read without a name; the ending .vtt alone makes
        // it a fault.
        QTest::newRow("WebVTT: a .vtt without the signature is refused")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n") << QStringLiteral("lecture.fa.vtt") << none
            << Fault::NotCaptions << QStringList() << 0 << 0 << QByteArray("UTF-8");

        // The numbers 3, none and 1 have no say: the cues come out by start time.
        QTest::newRow("SubRip: overlapping and unordered, numbers wrong or missing")
            << QByteArray(
                   "3\n00:00:05,000 --> 00:00:07,000\nc\n\n00:00:01,000 --> 00:00:06,000\na\n\n"
                   "1\n00:00:02,000 --> 00:00:03,000\nb\n")
            << QStringLiteral("x.srt") << none << Fault::None
            << QStringList{"1000-6000 a", "2000-3000 b", "5000-7000 c"} << 0 << 0 << QByteArray("UTF-8");
        // SubRip takes either separator, even both within one timing line, where WebVTT takes only
        // the point.
        QTest::newRow("SubRip: '.' or ',' before the milliseconds, no blank lines, no final break")
            << QByteArray("1\n00:00:01.000 --> 00:00:02,000\nOne\n2\n00:00:02,500 --> 00:00:04.000\nTwo") << none
            << none << Fault::None << QStringList{"1000-2000 One", "2500-4000 Two"} << 0 << 0 << QByteArray("UTF-8");
        QTest::newRow("SubRip: CRLF, two lines, trailing blank lines")
            << QByteArray(
                   "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\nline two\r\n\r\n2\r\n00:00:03,000 --> "
                   "00:00:04,000\r\nTwo\r\n\r\n\r\n")
            << none << none << Fault::None << QStringList{"1000-2000 One\nline two", "3000-4000 Two"} << 0 << 0
            << QByteArray("UTF-8");
        QTest::newRow("SubRip: a numbered block without timing is skipped")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n\n7\nlost\n\n3\n00:00:05,000 --> 00:00:06,000\ny\n")
            << none << none << Fault::None << QStringList{"1000-2000 x", "5000-6000 y"} << 1 << 5
            << QByteArray("UTF-8");
        QTest::newRow("SubRip: a timing that does not read is skipped")
            << QByteArray(
                   "1\n00:00:01,000 --> 00:00:02,000\nx\n\n2\n00:00:03,000 --> 00:00:0x,000\nlost\n\n"
                   "3\n00:00:05,000 --> 00:00:06,000\ny\n")
            << none << none << Fault::None << QStringList{"1000-2000 x", "5000-6000 y"} << 1 << 6
            << QByteArray("UTF-8");
        // A bare number at the end counts as a skipped cue in SubRip, while a bare identifier in
        // WebVTT counts as nothing.
        QTest::newRow("SubRip: cut after a cue number")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n\n2") << none << none << Fault::None
            << QStringList{"1000-2000 x"} << 1 << 5 << QByteArray("UTF-8");
        QTest::newRow("SubRip: cut after a timing line, a cue without text")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\n\n2\n00:00:03,000 --> 00:00:04,000\n") << none << none
            << Fault::None << QStringList{"1000-2000 x", "3000-4000 "} << 0 << 0 << QByteArray("UTF-8");
        // WebVTT turns a NUL into U+FFFD; SubRip refuses the whole file. The explicit length, 2 +
        // 30 + 4 = 36, keeps the NUL and what follows it in the array.
        QTest::newRow("SubRip: NUL bytes are no text")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nx\0y\n", 36) << none << none << Fault::NotText
            << QStringList() << 0 << 0 << QByteArray();

        // The literal is split after the mark because a hex escape takes all hex digits that
        // follow: "\xBF1" would be read as one escape.
        QTest::newRow("UTF-8 with a byte order mark")
            << QByteArray(
                   "\xEF\xBB\xBF"
                   "1\n00:00:01,000 --> 00:00:02,000\ncaf\xC3\xA9\n")
            << none << none << Fault::None << QStringList{QStringLiteral("1000-2000 café")} << 0 << 0
            << QByteArray("UTF-8");
        QTest::newRow("UTF-16LE with a byte order mark")
            << Utf16(QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nسلام\r\n"), false) << none << none
            << Fault::None << QStringList{QStringLiteral("1000-2000 سلام")} << 0 << 0 << QByteArray("UTF-16LE");
        // The mark settles the encoding before the signature is looked for, so WebVTT is accepted
        // in UTF-16 as well.
        QTest::newRow("UTF-16BE with a byte order mark")
            << Utf16(QStringLiteral("WEBVTT\n\n00:01.000 --> 00:02.000\n€ 5\n"), true) << none << none << Fault::None
            << QStringList{QStringLiteral("1000-2000 € 5")} << 0 << 0 << QByteArray("UTF-16BE");
        QTest::newRow("Farsi SubRip in Windows-1256")
            << Encoded(kFarsiSrt, "WINDOWS-1256") << QStringLiteral("lecture.srt") << none << Fault::None
            << QStringList{QStringLiteral("1000-3000 سلام دوستان عزيز"),
                           QStringLiteral("3500-6000 به اين درس خوش آمديد"),
                           QStringLiteral("6500-9000 امروز درباره پايتون صحبت مي کنيم")}
            << 0 << 0 << QByteArray("WINDOWS-1256");
        // The choice of page changes the letters: lam is E1 in Windows-1256, but E1 is feh in
        // ISO-8859-6. Following the detector would show a different word, and here no language is
        // given to help.
        QTest::newRow("one Farsi word the detector calls ISO-8859-6")
            << Encoded(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nسلام\n"), "WINDOWS-1256") << none << none
            << Fault::None << QStringList{QStringLiteral("1000-2000 سلام")} << 0 << 0 << QByteArray("WINDOWS-1256");
        // The word alone is too short for the detector; the language "fa" is what leads to the
        // right page.
        QTest::newRow("one Farsi word the detector calls Greek, in a Farsi track")
            << Encoded(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nکتاب\n"), "WINDOWS-1256") << none
            << QStringLiteral("fa") << Fault::None << QStringList{QStringLiteral("1000-2000 کتاب")} << 0 << 0
            << QByteArray("WINDOWS-1256");
        // The curly apostrophe, the ellipsis and the euro sign lie between 80 and 9F in
        // Windows-1252, where ISO-8859-1 has only control codes.
        QTest::newRow("French SubRip in Windows-1252")
            << Encoded(QStringLiteral("1\n00:00:01,000 --> 00:00:03,000\nC’est l’été, déjà « fini »…\n\n"
                                      "2\n00:00:03,500 --> 00:00:05,000\nÇa coûte 5 € à peine.\n"),
                       "WINDOWS-1252")
            << none << none << Fault::None
            << QStringList{QStringLiteral("1000-3000 C’est l’été, déjà « fini »…"),
                           QStringLiteral("3500-5000 Ça coûte 5 € à peine.")}
            << 0 << 0 << QByteArray("WINDOWS-1252");
        // These letters have the same bytes in both pages, so the text would match either way; the
        // row fixes which name is reported.
        QTest::newRow("German the detector calls ISO-8859-1, read as Windows-1252")
            << Encoded(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nGrüße aus München, schön dass du da bist.\n"),
                       "WINDOWS-1252")
            << none << none << Fault::None
            << QStringList{QStringLiteral("1000-2000 Grüße aus München, schön dass du da bist.")} << 0 << 0
            << QByteArray("WINDOWS-1252");
    }
    void world() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(QString, lang);
        QFETCH(Fault, fault);
        QFETCH(QStringList, cues);
        QFETCH(int, skipped);
        QFETCH(int, firstSkipped);
        QFETCH(QByteArray, encoding);
        // Catches a failed conversion in Encoded, which would otherwise look like a fault of the
        // reader.
        QVERIFY(!file.isEmpty());
        const CaptionReader::Result r = CaptionReader::Read(file, name, lang);
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(fault));
        QCOMPARE(Shown(r.cues), cues);
        QCOMPARE(r.skipped, skipped);
        QCOMPARE(r.firstSkipped, firstSkipped);
        // A refused file has no encoding to rely on, so that column is compared only for files
        // that were read.
        if (fault == Fault::None) QCOMPARE(r.encoding, encoding);
    }

    // A hostile cue cannot grow the text the renderer lays out: lines and length are cut, the cue kept.
    void bounds_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("shortened");
        const QByteArray head = "WEBVTT\n\n00:01.000 --> 00:02.000\n";
        QByteArray many;
        for (int i = 0; i < 100; ++i) many += "line " + QByteArray::number(i) + "\n";
        // The length follows from a limit of 16 lines: ten lines of 6 characters, six of 7 and 15
        // breaks between them make 60 + 42 + 15 = 117. Changing kMostCueLines means working this
        // number out again.
        QTest::newRow("a cue of 100 lines") << head + many << CaptionReader::kMostCueLines << 117 << 1;
        QTest::newRow("a megabyte line") << head + QByteArray(1 << 20, 'a') << 1 << CaptionReader::kLongestCue << 1;
        // The blank lines between the paragraphs are dropped, so n kept lines of one "x" have n -
        // 1 breaks between them, 2n - 1 characters in all.
        QTest::newRow("SubRip: a thousand paragraphs of one cue")
            << "1\n00:00:01,000 --> 00:00:02,000\n" + QByteArray("x\n\n").repeated(1000) << CaptionReader::kMostCueLines
            << CaptionReader::kMostCueLines * 2 - 1 << 1;
        // The "a" moves every pair to an odd index, so a cut at an even kLongestCue would fall
        // between the two halves. The text has to end one unit earlier; an odd limit would need
        // another expected length.
        QTest::newRow("the cut never parts a surrogate pair")
            << head + "a" + QByteArray("\xF0\x9F\x98\x80").repeated(1000) << 1 << CaptionReader::kLongestCue - 1 << 1;
        // The limit is on the text that is shown: 7000 bytes of tags leave "ok", 2 characters, and
        // nothing counts as shortened.
        QTest::newRow("tags take no room") << head + QByteArray("<b></b>").repeated(1000) + "ok" << 1 << 2 << 0;
        QTest::newRow("an ordinary cue") << head + "two\nlines" << 2 << 9 << 0;
    }
    void bounds() {
        QFETCH(QByteArray, file);
        QFETCH(int, lines);
        QFETCH(int, length);
        QFETCH(int, shortened);
        const CaptionReader::Result r = CaptionReader::Read(file);
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(Fault::None));
        QCOMPARE(r.cues.size(), 1);
        const QString& text = r.cues.at(0).text;
        QCOMPARE(text.split(QLatin1Char('\n')).size(), lines);
        QCOMPARE(text.size(), length);
        QVERIFY(!text.at(text.size() - 1).isHighSurrogate());
        QCOMPARE(r.shortened, shortened);
        // Spans must be cut along with the text, or a renderer would be pointed past its end.
        for (const CueSpan& s : r.cues.at(0).spans) QVERIFY(s.from + s.length <= text.size());
    }

    // Past kMostCues, cues are skipped and counted, not the track refused.
    void mostCues() {
        const CaptionReader::Result r = CaptionReader::Read(ManyCues(CaptionReader::kMostCues + 2));
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(Fault::None));
        QCOMPARE(r.cues.size(), CaptionReader::kMostCues);
        QCOMPARE(r.skipped, 2);
        QCOMPARE(r.firstSkipped, 3 + 3 * CaptionReader::kMostCues);
    }

    // SubRip's tags: ASS alignment moves the cue (the place the renderer honours), the other override
    // tags and <font> go, <b> <i> <u> are kept as styles, and a '<' that opens none of these is text.
    void subRipTags_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("spans");
        QTest::addColumn<QString>("place");  // line, percent, position, align
        // The place of a cue nobody moved; rows whose tags change nothing expect it too.
        const QString bottom = QStringLiteral("auto auto center");
        QTest::newRow("{\\an8}: top") << QByteArray("{\\an8}top") << "top"
                                      << ""
                                      << "0 auto center";
        // A left or right alignment sets the position as well, 0 or 100 percent, while the centred
        // ones leave it auto.
        QTest::newRow("{\\an7}: top left") << QByteArray("{\\an7}x") << "x"
                                           << ""
                                           << "0 0 left";
        QTest::newRow("{\\an9}: top right") << QByteArray("{\\an9}x") << "x"
                                            << ""
                                            << "0 100 right";
        QTest::newRow("{\\an2}: where it was") << QByteArray("{\\an2}x") << "x"
                                               << "" << bottom;
        // The middle is a percentage of the height, not line number 50, hence the sign in the
        // expected string.
        QTest::newRow("{\\an5}: the middle") << QByteArray("{\\an5}x") << "x"
                                             << ""
                                             << "50% auto center";
        // The older tag numbers the places differently: 6 is top centre here, where \an6 would be
        // middle right.
        QTest::newRow("{\\a6}, the older form: top") << QByteArray("{\\a6}x") << "x"
                                                     << ""
                                                     << "0 auto center";
        // {\an8} comes first and wins over the later {\an2}. The other tags vanish without leaving
        // a style, so {\i1} gives no italic span.
        QTest::newRow("the first alignment counts, other override tags go")
            << QByteArray("{\\an8}{\\i1}a{\\an2}b{\\fs20}") << "ab"
            << ""
            << "0 auto center";
        // A '<' before a space, a digit, another '<' or an unknown name stays in the text.
        QTest::newRow("<font> goes, a '<' that opens no tag stays")
            << QByteArray("<font color=\"red\">red</font> 1 < 2 <3 <<x>>") << "red 1 < 2 <3 <<x>>"
            << "" << bottom;
        // <U> is closed by </u>, so opening and closing tags are matched without regard to case.
        QTest::newRow("<b>, <i>, <u> in either case") << QByteArray("<B>b</B><i>i</i><U>u</u>") << "biu"
                                                      << "b:1 i:2 u:4" << bottom;
    }
    void subRipTags() {
        QFETCH(QByteArray, text);
        QFETCH(QString, shown);
        QFETCH(QString, spans);
        QFETCH(QString, place);
        const CaptionReader::Result r = CaptionReader::Read("1\n00:00:01,000 --> 00:00:02,000\n" + text + "\n");
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(Fault::None));
        QCOMPARE(r.cues.size(), 1);
        const CaptionCue& c = r.cues.at(0);
        QCOMPARE(c.text, shown);
        QCOMPARE(Spans(c), spans);
        // Indexed by the value of the enum, so the names must stand in the order of the
        // enumerators of CuePlace::Align.
        static const char* const kAligns[] = {"center", "start", "end", "left", "right"};
        auto number = [](int n) { return n == CuePlace::kAuto ? QStringLiteral("auto") : QString::number(n); };
        QCOMPARE(QStringLiteral("%1%2 %3 %4")
                     .arg(number(c.place.line), c.place.linePercent ? "%" : "", number(c.place.position),
                          QLatin1String(kAligns[int(c.place.align)])),
                 place);
    }

    // What the writer makes of a track reads back as the same cues: SubRip is kept and served as this.
    void writeRead_data() {
        // Brings in both the columns and the rows. writeRead does not fetch "format", but the rows
        // added below must still fill it.
        forms_data();
        // The text holds "-->" once its entities are read. The writer has to escape it again, or
        // the line would be taken for a timing on the second reading. The second cue ends without
        // a line break and holds a character outside the basic plane.
        QTest::newRow("markup, speaker and settings")
            << QByteArray(
                   "WEBVTT\n\n00:01.000 --> 00:02.000 line:-2 position:30% align:right\n"
                   "<v Ana &amp; Bo>a <b>b <i>c &lt;--&gt; </i></b>d &amp; <u>e</u>\n\n"
                   "2\n00:03.000 --> 00:04.000 line:5%\n&#x1F600;x")
            << Format::WebVtt
            << QStringList{"1000-2000 a b c <--> d & e", QString::fromUtf8("3000-4000 \xF0\x9F\x98\x80x")};
        // If the name were written back without the space before the closing bracket, "Ana--" and
        // ">" would form an arrow and spoil the cue.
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
        // The row states only times and text. Styles, speaker and place are compared with the
        // first reading, so what is tested is that writing loses nothing.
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
        // A new stretch begins wherever the style changes, so nesting gives neighbours and not
        // overlaps: "bold " has style 1 and "both" has 1 + 2 = 3.
        QTest::newRow("bold, italic, underline, nested")
            << QByteArray("a <b>bold <i>both</i></b> <u>under</u>") << "a bold both under"
            << ""
            << "bold :1 both:3 under:4";
        // The class after the dot is not part of the name, and text after the closing tag stays in
        // the cue.
        QTest::newRow("speaker with a class") << QByteArray("<v.loud Dr. Ada Lee>Hello</v> there") << "Hello there"
                                              << "Dr. Ada Lee"
                                              << "";
        // 1587 is 633 in hex, the letter seen, so the decimal and the hex form are both covered.
        // The decoded "<b>" is text and must not be read as a tag afterwards.
        QTest::newRow("entities") << QByteArray("a &lt;b&gt; &amp; &quot;c&quot;&nbsp;&#1587;&#x644;&rlm;")
                                  << QStringLiteral("a <b> & \"c\"\u00a0سل\u200f") << ""
                                  << "";
        // Zero and D800, half of a surrogate pair, are no characters, so their references are left
        // alone like an unknown name.
        QTest::newRow("unknown and broken entities stay as written")
            << QByteArray("&bogus; & &#0; &#xD800; a&b") << "&bogus; & &#0; &#xD800; a&b"
            << ""
            << "";
        // Only the tags go; what they enclose stays, so the ruby text "r" lands directly after its
        // base "z".
        QTest::newRow("classes, language, ruby and timestamps are dropped")
            << QByteArray("<c.yellow>x</c> <lang fa>y</lang> <ruby>z<rt>r</rt></ruby> <00:00:01.500>w") << "x y zr w"
            << ""
            << "";
        // Closing tags with nothing open have no effect, an open <b> lasts to the end of the cue,
        // and a tag cut off before its '>' is dropped.
        QTest::newRow("an unclosed tag and closing tags never opened")
            << QByteArray("</b></i>plain <b>bold <i") << "plain bold "
            << ""
            << "bold :1";
        // Styles belong to the whole cue, not to a line, so the stretch runs across the break.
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

    // A brace that is never closed stays as text, while the closed {\an8} before it goes. The
    // space after </font> is outside the italic stretch, so the span is "top" alone.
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
        // The negative number is kept as it is, not turned into a line from the top.
        QTest::newRow("line number, from the bottom") << QByteArray("line:-2") << -2 << false << kAuto << A::Center;
        // What follows the comma is dropped, and the fraction is rounded to a whole number: 25.4
        // gives 25.
        QTest::newRow("line percent with alignment, position, align")
            << QByteArray("line:10%,start position:25.4%,line-left align:end") << 10 << true << 25 << A::End;
        // Values outside 0 to 100 percent are ignored, not moved to the nearest limit.
        QTest::newRow("out of range: no setting")
            << QByteArray("line:250% position:-5%") << kAuto << false << kAuto << A::Center;
        // "position:50" is among the nonsense: without the percent sign it is no position.
        QTest::newRow("nonsense and unknown settings ignored")
            << QByteArray("line:abc position:50 align:diagonal size:50% vertical:rl region:x") << kAuto << false
            << kAuto << A::Center;
        // A later value that is not valid does not undo an earlier good one. The tab shows that
        // settings may be parted by more than spaces.
        QTest::newRow("left, then middle, which is none")
            << QByteArray("align:left\talign:middle") << kAuto << false << kAuto << A::Left;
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
        // QCOMPARE wants both sides of one type, hence the conversion to int.
        QCOMPARE(int(p.line), line);
        QCOMPARE(p.linePercent, percent);
        QCOMPARE(int(p.position), position);
        QCOMPARE(p.align, align);
    }

    // "line" is where the first cause stands, counted from 1; 0 goes with faults that concern the
    // file as a whole.
    void faults_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("line");
        const QByteArray cue = "00:00:01.000 --> 00:00:02.000\nx\n\n";
        QTest::newRow("empty") << QByteArray() << Fault::NotCaptions << 0;
        QTest::newRow("plain text") << QByteArray("Hello there.\nNo captions here.\n") << Fault::NotCaptions << 0;
        QTest::newRow("HTML") << QByteArray("<!DOCTYPE html><html><body>404</body></html>") << Fault::NotCaptions << 0;
        // A good cue follows, so the letter run on to the signature is all that makes this fail.
        QTest::newRow("signature run on") << QByteArray("WEBVTTX\n\n" + cue) << Fault::NotCaptions << 0;
        // The signature is right, so the file is captions but has none, which is kept apart from
        // not being captions at all.
        QTest::newRow("WebVTT header only") << QByteArray("WEBVTT\n\nNOTE nothing yet\n") << Fault::NoCues << 0;
        // Too little to call it SubRip, although a lone number after a cue that was read counts as
        // a skipped one.
        QTest::newRow("a lone number") << QByteArray("1") << Fault::NotCaptions << 0;
        QTest::newRow("100 hours") << QByteArray("WEBVTT\n\n100:00:00.000 --> 100:00:01.000\na\n")
                                   << Fault::HoursBeyond99 << 3;
        // Twenty digits overflow even 64 bits. The reader must still see too many hours, not a
        // wrapped value that happens to look valid.
        QTest::newRow("hours past any integer")
            << QByteArray("1\n00:00:00,000 --> 99999999999999999999:00:00,000\na\n") << Fault::HoursBeyond99 << 2;
        // The value counts, not the number of digits: 0000100 is 100 hours.
        QTest::newRow("leading zeros are no hours")
            << QByteArray("WEBVTT\n\n0000100:00:00.000 --> 0000100:00:01.000\na\n") << Fault::HoursBeyond99 << 3;
        QTest::newRow("61 minutes") << QByteArray("WEBVTT\n\n00:61:00.000 --> 01:02:00.000\na\n") << Fault::BadTiming
                                    << 3;
        QTest::newRow("no stop time") << QByteArray("WEBVTT\n\n00:01.000 -->\na\n") << Fault::BadTiming << 3;
        // With no cue read, the cut becomes the fault of the file. It is told apart from BadTiming
        // because the file ends within the line.
        QTest::newRow("cut inside its only timing line")
            << QByteArray("WEBVTT\n\n00:01.000 --> 00:0") << Fault::CutShort << 3;
        // Four digits after the comma are too many. Both timings are bad, and the line of the
        // first one is reported.
        QTest::newRow("SubRip whose every timing does not read")
            << QByteArray("1\n00:00:01,000 --> 00:00:02,0000\nx\n\n2\n00:00:03.000 --> 00:00:0x\ny\n")
            << Fault::BadTiming << 2;
        QTest::newRow("binary: a PNG picture")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << Fault::NotText << 3;
        // One byte over the limit. A file of exactly kLargestFile bytes is still looked at, as
        // "blank lines only" in bounded_data shows.
        QTest::newRow("too large") << QByteArray(CaptionReader::kLargestFile + 1, '\n') << Fault::TooLarge << 0;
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
        // Stops early enough that the last line of 4001 bytes and the head still fit under the
        // limit; otherwise the answer would be TooLarge at once and nothing would be measured. No
        // bracket is closed, so a reader that searched to the end of the cue for every one would
        // take quadratic time.
        for (int i = 0; lines.size() < big - 5000; ++i) lines += QByteArray(4000, i % 2 ? '<' : '{') + '\n';
        QTest::newRow("one cue of unclosed tags") << head + lines << Fault::None;
        QByteArray braces;
        while (braces.size() < big - 5000) braces += QByteArray("{\\").repeated(1999) + '\n';
        // Every "{\" looks like the start of an override tag, which the plain braces above do not.
        QTest::newRow("one cue of unclosed SubRip braces") << head + braces << Fault::None;
        QTest::newRow("blocks without timing")
            << QByteArray("WEBVTT\n\n") + QByteArray("x\n\n").repeated(big / 3 - 10) << Fault::NoCues;
        QTest::newRow("blank lines only") << QByteArray(big, '\n') << Fault::NotCaptions;
        // All blocks after the first belong to the one cue, so appending must stay cheap even long
        // after the limit on lines is reached.
        QTest::newRow("SubRip continuation blocks") << head + QByteArray("x\n\n").repeated(big / 3 - 20) << Fault::None;
        // Arrows without any times do not make a file SubRip, hence NotCaptions and not BadTiming.
        QTest::newRow("arrows only") << QByteArray("-->\n").repeated(big / 4) << Fault::NotCaptions;
    }
    void bounded() {
        QFETCH(QByteArray, file);
        QFETCH(Fault, fault);
        // Runs once, at the first row, and later rows reuse the time. A result of -1 means the
        // reference track did not come back whole, so its time would say nothing.
        static const qint64 ordinaryMs = [] {
            const QByteArray ordinary = ManyCues(CaptionReader::kMostCues);
            QElapsedTimer clock;
            clock.start();
            const CaptionReader::Result r = CaptionReader::Read(ordinary);
            return r.cues.size() == CaptionReader::kMostCues ? clock.elapsed() : qint64(-1);
        }();
        QVERIFY2(ordinaryMs >= 0, "the ordinary track was not read");
        // The fixed 2000 ms keep a very fast reference from making the limit too tight: 50 ms
        // allow 3000 ms.
        const qint64 limit = 20 * ordinaryMs + 2000;
        QElapsedTimer clock;
        clock.start();
        const CaptionReader::Result r = CaptionReader::Read(file);
        QVERIFY2(clock.elapsed() < limit, qPrintable(QStringLiteral("%1 ms; an ordinary track of %2 cues: %3 ms")
                                                         .arg(clock.elapsed())
                                                         .arg(CaptionReader::kMostCues)
                                                         .arg(ordinaryMs)));
        QCOMPARE(CaptionReader::FaultName(r.fault), CaptionReader::FaultName(fault));
        // The files here are ASCII, one byte for a character, so text longer than the file would
        // mean that the reader had multiplied its input.
        int length = 0;
        for (const CaptionCue& c : r.cues) length += c.text.size();
        QVERIFY(length <= file.size());
    }
};

QTEST_GUILESS_MAIN(TestCaptionReader)
#include "tst_captionreader.moc"
