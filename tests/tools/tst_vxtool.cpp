// `vxtool pack` and `vxtool inspect` as a publisher runs them, on clips the test makes.
extern "C" {
#include <libavformat/avformat.h>
}

#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "model/VexaHeader.h"
#include "support/MediaFixture.h"

using namespace media;

namespace {
// Returns the tool's own exit code, or -1 when it can't be started, crashes or runs past a minute.
// The tests expect codes from 0 to 2, so -1 fails whichever of them called. The output is filled
// in only when the process ended within the limit.
int RunVxtool(const QStringList& args, QByteArray* output = nullptr) {
    QProcess p;
    // Errors and normal output arrive in one stream, so a test can look for a text without knowing
    // which channel carried it.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(Vxtool(), args);
    if (!p.waitForFinished(60000)) {
        p.kill();
        // Gives the killed process time to end before p is destroyed, as QProcess must not be
        // destroyed while its program still runs.
        p.waitForFinished(5000);
        return -1;
    }
    if (output) *output = p.readAll();
    // The exit code means something only after a normal exit; a crash is reported as -1 instead.
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// The four-letter names of the top-level boxes of an MP4, in file order.
QStringList TopLevelBoxes(const QByteArray& mp4) {
    QStringList names;
    qint64 at = 0;
    // A box starts with 8 bytes, a big-endian size and the name. Fewer bytes than that at the end
    // can't be a box and stop the walk.
    while (at + 8 <= mp4.size()) {
        qint64 size = qFromBigEndian<quint32>(mp4.constData() + at);
        const QString name = QString::fromLatin1(mp4.mid(int(at) + 4, 4));
        // A size of 1 says that the real size is the 64-bit number after the name, which makes a
        // 16-byte header.
        if (size == 1 && at + 16 <= mp4.size()) size = qint64(qFromBigEndian<quint64>(mp4.constData() + at + 8));
        // A size of 0 says that the box runs to the end of the file, so it's the last one.
        if (size == 0) size = mp4.size() - at;
        // The size counts the header too, so a value under 8 is malformed. Going on with it could
        // leave the position where it is, or move it back, and the loop might not end. The box
        // isn't listed.
        if (size < 8) break;
        names << name;
        // The size leads from header to header: a first box of 32 bytes puts the next header at
        // byte 32. A box that claims more than the file holds is still listed, and then the loop
        // ends.
        at += size;
    }
    return names;
}

// Audio index entries of a payload read straight from a file: how many, and how many know their byte.
QPair<int, int> StreamIndex(const QString& path, AVMediaType type) {
    // Works for a stream of either type, in spite of the local name "audio". Opening an MP4 is
    // enough to fill its index, because the demuxer builds it from the sample tables; no packet is
    // read. The result is {-1, -1} for a file that can't be opened and {0, 0} when it has no such
    // stream.
    AVFormatContext* f = nullptr;
    if (avformat_open_input(&f, QFile::encodeName(path).constData(), nullptr, nullptr) < 0) return {-1, -1};
    const int audio = av_find_best_stream(f, type, -1, -1, nullptr, 0);
    int count = 0, positioned = 0;
    if (audio >= 0) {
        count = avformat_index_get_entries_count(f->streams[audio]);
        for (int i = 0; i < count; ++i)
            if (avformat_index_get_entry(f->streams[audio], i)->pos >= 0) ++positioned;
    }
    avformat_close_input(&f);
    return {count, positioned};
}
}  // namespace

// Every test works in one temporary directory, removed with the object. Qt Test calls
// initTestCase() before any data function, so inspect_data() can build its rows from packed_.
class TestVxtool : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString clip_;
    // The bytes of one well-formed packed file. The inspect rows derive their damaged and
    // re-versioned variants from copies and leave this one unchanged.
    QByteArray packed_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        clip_ = dir_.filePath(QStringLiteral("clip.mp4"));
        // Both helpers report failure as text, so an empty string means success. A failure here
        // stops the run before any test function starts.
        const QString made = MakeClip(clip_, 2, false);
        QVERIFY2(made.isEmpty(), qPrintable(made));
        QString error;
        packed_ = Pack(clip_, kItem, dir_.filePath(QStringLiteral("packed.vexa")), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }

    // The last entry of "encode" is the source's file name; the entries before it are encoder
    // options. The extension chooses the container that ffmpeg writes.
    void pack_data() {
        QTest::addColumn<QStringList>("encode");  // ffmpeg output options and file name
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<int>("indexed");  // the stream whose packets' positions the index must give
        // Without a faststart option ffmpeg writes the "moov" box after the media data, so this
        // row passes only if packing moves it to the front.
        QTest::newRow("MP4 with the index at the end")
            << QStringList{"-c:v", "mpeg4", "-c:a", "aac", "late.mp4"} << 0 << int(AVMEDIA_TYPE_AUDIO);
        QTest::newRow("Matroska") << QStringList{"-c:v", "mpeg4", "-c:a", "aac", "clip.mkv"} << 0
                                  << int(AVMEDIA_TYPE_AUDIO);
        QTest::newRow("audio only") << QStringList{"-vn", "-c:a", "aac", "audio.m4a"} << 0 << int(AVMEDIA_TYPE_AUDIO);
        // A silent screen recording: played paced by its timestamps.
        QTest::newRow("video only") << QStringList{"-an", "-c:v", "mpeg4", "silent.mp4"} << 0
                                    << int(AVMEDIA_TYPE_VIDEO);
    }

    // Whatever the source, the payload is an MP4 with its index in front of the media data, so the
    // audio packets' byte positions are known before the data arrives.
    void pack() {
        QFETCH(QStringList, encode);
        QFETCH(int, exitCode);
        QFETCH(int, indexed);
        // takeLast() also removes the name from the list, so it has to come before the command
        // below, which appends the remaining options and then the full path.
        const QString source = dir_.filePath(encode.takeLast());
        QString failed =
            Run(QStringLiteral("ffmpeg"),
                QStringList{"-loglevel", "error", "-y", "-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=2",
                            "-f", "lavfi", "-i", "sine=frequency=300:duration=2", "-shortest"} +
                    encode + QStringList{source});
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const QString out = dir_.filePath(QStringLiteral("out.vexa"));
        // The rows share this output name. Without the removal, a file left by the row before
        // could pass for the result of this run.
        QFile::remove(out);
        QByteArray text;
        QCOMPARE(RunVxtool({QStringLiteral("pack"), source, QString::fromLatin1(kItem.toHex()), out}, &text), exitCode);
        if (exitCode != 0) {
            QVERIFY(!QFile::exists(out));
            return;
        }
        const QByteArray file = media::ReadFile(out);
        // The header takes the first 184 bytes and the payload is everything after it.
        QVERIFY(VexaHeader::Check(file.left(184), kItem));
        QCOMPARE(VexaHeader::Parse(file).version, 3);
        const QByteArray payload = file.mid(184);
        // Ties the size that the tool prints to the bytes really written: the file's length less
        // 184.
        QVERIFY(text.contains("payload " + QByteArray::number(payload.size()) + " bytes"));
        const QStringList boxes = TopLevelBoxes(payload);
        // indexOf() gives -1 for a missing box. A missing "moov" would pass the order test alone,
        // since -1 is less than any position, so its presence is tested too. A missing "mdat"
        // fails the order test by itself.
        QVERIFY2(boxes.indexOf(QStringLiteral("moov")) >= 0 &&
                     boxes.indexOf(QStringLiteral("moov")) < boxes.indexOf(QStringLiteral("mdat")),
                 qPrintable(boxes.join(' ')));
        // The payload goes to a file of its own so that libavformat meets a plain MP4 without the
        // header in front.
        const QString mp4 = dir_.filePath(QStringLiteral("payload.mp4"));
        QVERIFY(WriteFile(mp4, payload));
        const QPair<int, int> index = StreamIndex(mp4, AVMediaType(indexed));
        // Two seconds at 25 frames a second give 50 video packets. AAC packs 1024 samples in a
        // frame, so two seconds at 44100 Hz give about 86, and one lower bound serves both stream
        // types.
        QVERIFY2(index.first >= 50, qPrintable(QString::number(index.first)));
        QCOMPARE(index.second, index.first);
    }

    // An empty "written" marks a row that must be refused; packCaptions() then expects no output
    // file but some message.
    void packCaptions_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("out");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("written");  // the WebVTT kept; empty when nothing may be written
        const QByteArray vtt = "WEBVTT\n\nNOTE kept as written\n\n00:01.000 --> 00:02.000\n<i>Hi</i>\n";
        QTest::newRow("WebVTT kept as written") << vtt << "a.vtt"
                                                << "o.vtt" << 0 << vtt;
        // Shows each change in one file: cue numbers and carriage returns go, the comma in a time
        // becomes a point, a bare "&" is escaped, and {\an8} turns into the cue setting line:0.
        // The tag <b> stays, and the upper-case extension is accepted.
        QTest::newRow("SubRip converted") << QByteArray(
                                                 "1\r\n00:00:01,500 --> 00:00:02,000\r\n<b>One</b> & two\r\n\r\n2\r\n"
                                                 "00:01:00,000 --> 00:01:01,000\r\n{\\an8}top\r\n")
                                          << "b.SRT"
                                          << "o.vtt" << 0
                                          << QByteArray(
                                                 "WEBVTT\n\n00:00:01.500 --> 00:00:02.000\n<b>One</b> &amp; two\n\n"
                                                 "00:01:00.000 --> 00:01:01.000 line:0\ntop\n");
        // The second cue starts at 2 s, before the first ends at 3 s; neither is trimmed or
        // merged.
        QTest::newRow("overlapping cues kept")
            << QByteArray("1\n00:00:01,000 --> 00:00:03,000\na\n\n2\n00:00:02,000 --> 00:00:04,000\nb\n") << "c.srt"
            << "o.vtt" << 0
            << QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:03.000\na\n\n00:00:02.000 --> 00:00:04.000\nb\n");
        // These bytes aren't valid UTF-8. Unlike the first row this file is rewritten, so its
        // times gain an hour field: 00:01.000 becomes 00:00:01.000.
        QTest::newRow("WebVTT in Windows-1256 converted to UTF-8")
            << QByteArray(
                   "WEBVTT\n\n00:01.000 --> 00:03.000\n\xd3\xe1\xc7\xe3 \xcf\xe6\xd3\xca\xc7\xe4 \xda\xd2\xed\xd2\n\n"
                   "00:03.500 --> 00:06.000\n\xc8\xe5 \xc7\xed\xe4 \xcf\xd1\xd3 \xce\xe6\xd4 \xc2\xe3\xcf\xed\xcf\n")
            << "f.vtt"
            << "o.vtt" << 0
            << QStringLiteral(
                   "WEBVTT\n\n00:00:01.000 --> 00:00:03.000\nسلام دوستان عزيز\n\n"
                   "00:00:03.500 --> 00:00:06.000\nبه اين درس خوش آمديد\n")
                   .toUtf8();
        // The length is given because the text holds a zero byte, where a plain literal would be
        // cut: 8 bytes up to the blank line and 3 after it.
        QTest::newRow("binary refused") << QByteArray("WEBVTT\n\n\0\1\2", 11) << "d.vtt"
                                        << "o.vtt" << 1 << QByteArray();
        // Code 2 is the one for unusable arguments, as in badArguments(); refused content gives 1.
        QTest::newRow("output not WebVTT") << vtt << "e.vtt"
                                           << "o.srt" << 2 << QByteArray();
    }
    void packCaptions() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(QString, out);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, written);
        const QString source = dir_.filePath(name), target = dir_.filePath(out);
        QVERIFY(WriteFile(source, file));
        // Most rows write to the same name, so an earlier result must go before its absence can
        // prove a refusal.
        QFile::remove(target);
        QByteArray text;
        QCOMPARE(RunVxtool({QStringLiteral("pack"), source, QString::fromLatin1(kItem.toHex()), target}, &text),
                 exitCode);
        if (written.isEmpty()) {
            QVERIFY(!QFile::exists(target));
            QVERIFY(!text.isEmpty());  // the reason is named
            return;
        }
        QCOMPARE(media::ReadFile(target), written);
        QVERIFY2(text.contains("packed captions"), text.constData());
    }

    void badArguments_data() {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("short item id") << QStringList{"pack", "x.mp4", "0aff", "o.vexa"};
        // Has the full 24 digits, so only the last character can be the reason for the refusal.
        QTest::newRow("item id not hex") << QStringList{"pack", "x.mp4", "0affe1d2c3b4a5968778695g", "o.vexa"};
        QTest::newRow("pack without output") << QStringList{"pack", "x.mp4", "0affe1d2c3b4a59687786950"};
        QTest::newRow("inspect without file") << QStringList{"inspect"};
        // A file that isn't there counts as a wrong argument, code 2, not as a failed check, code
        // 1.
        QTest::newRow("inspect missing file") << QStringList{"inspect", "/nonexistent/0.vexa"};
    }
    void badArguments() {
        QFETCH(QStringList, args);
        QCOMPARE(RunVxtool(args), 2);
    }

    void inspect_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("item");  // empty: not given
        QTest::addColumn<int>("exitCode");
        const QString hex = QString::fromLatin1(kItem.toHex());
        const QString otherHex = QStringLiteral("0affe1d2c3b4a59687786951");
        QByteArray damaged = packed_;
        // Flipping a bit changes the byte whatever it held, and byte 160 lies within the 184-byte
        // header.
        damaged[160] = char(damaged[160] ^ 0x80);
        QTest::newRow("packed, item given") << packed_ << "a.vexa" << hex << 0;
        QTest::newRow("packed, item from the file name") << packed_ << hex + ".vexa" << QString() << 0;
        QTest::newRow("packed, low-complexity name") << packed_ << hex + "L.vexa" << QString() << 0;
        // Neither the arguments nor the name yields an item id, so the file is checked without
        // that comparison and still passes.
        QTest::newRow("packed, no item to compare") << packed_ << "a.vexa" << QString() << 0;
        QTest::newRow("other item given") << packed_ << "a.vexa" << otherHex << 1;
        QTest::newRow("file named after another item") << packed_ << otherHex + ".vexa" << QString() << 1;
        QTest::newRow("damaged digest") << damaged << "a.vexa" << hex << 1;
        // One byte short of a whole header.
        QTest::newRow("183 bytes") << packed_.left(183) << "a.vexa" << hex << 1;
        // The header is built anew for version 2 and so is consistent, while the next row changes
        // just the first byte and keeps the digest made for version 3.
        QTest::newRow("version 2") << VexaHeader::Build(2, kItem) + packed_.mid(184) << "a.vexa" << hex << 0;
        QTest::newRow("version 1 with a whole-header digest")
            << QByteArray(1, '\1') + packed_.mid(1) << "a.vexa" << hex << 1;
        QTest::newRow("version 0") << QByteArray(186, '\0') << "a.vexa" << hex << 0;
        QTest::newRow("version 9") << QByteArray(1, '\x09') + packed_.mid(1) << "a.vexa" << hex << 1;
    }
    void inspect() {
        QFETCH(QByteArray, file);
        QFETCH(QString, name);
        QFETCH(QString, item);
        QFETCH(int, exitCode);
        const QString path = dir_.filePath(name);
        QVERIFY(WriteFile(path, file));
        QStringList args{QStringLiteral("inspect"), path};
        // Left out altogether when empty, so the tool sees a missing argument and not an empty
        // one.
        if (!item.isEmpty()) args << item;
        QByteArray text;
        QCOMPARE(RunVxtool(args, &text), exitCode);
        // "valid" has to stand on a line of its own, or "invalid" would match too. The comparison
        // works both ways: a failing file must not be reported as valid either.
        QCOMPARE(text.contains("\nvalid\n") || text.startsWith("valid\n") || text.contains("checks    none"),
                 exitCode == 0);
        QFile::remove(path);
    }
};

// Needs no display: the tests use a core application, files and child processes.
QTEST_GUILESS_MAIN(TestVxtool)
#include "tst_vxtool.moc"
