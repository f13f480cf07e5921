// A track's file, row and cues kept in step, in a real course folder and the real database.
#include <QtTest>

#include "core/Database.h"
#include "model/CaptionFiles.h"
#include "model/CaptionTracks.h"
#include "support/TestProfile.h"

using Fault = CaptionReader::Fault;
// Registers Fault with Qt's meta-type system, so that it can sit in a QVariant: the test table
// stores its cells that way, and addColumn<Fault> and QFETCH below depend on it.
Q_DECLARE_METATYPE(Fault)

namespace {
const QByteArray kLid = QByteArray::fromHex("00112233445566778899aabb");
const QByteArray kCid = QByteArray::fromHex("ccddeeff0011223344556677");
const QByteArray kMid = QByteArray::fromHex("0affe1d2c3b4a59687786951");
// The last field is the origin. Rows() prints it after the language, so this track shows as
// "en/0", while one added by AddLearnerFile shows as "en/1".
const CueIndex::Track kEnglish{kLid, kCid, kMid, "en", 0};

// Cleaning the path first matters for a name such as "../m.en.vtt": "captions/.." collapses, and
// the file lands in the course folder itself even when captions/ was never made. The result of
// mkpath is not checked, because a missing folder makes the open fail.
bool Write(const QString& name, const QByteArray& bytes) {
    const QString path = QDir::cleanPath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Gives each stored row as "language/origin file state", for example "en/0 m.en.vtt 0". The state
// is the number of the Fault, so 0 stands for a track that was read.
QStringList Rows() {
    QStringList out;
    for (const CaptionStore::Row& r : CaptionStore::Tracks(kLid, kCid, kMid))
        out << QStringLiteral("%1/%2 %3 %4").arg(r.track.lang).arg(r.track.origin).arg(r.file).arg(r.state);
    return out;
}

// Counts matching cues over the whole course: neither medium nor language is passed on, so a
// publisher's and a learner's track both add to the number. The limit of 100 is far above what
// these tests index, so it does not cut a count short.
int Hits(const QString& typed) {
    return CueIndex::Find(kLid, kCid, typed, 100).size();
}
}  // namespace

// QtTest calls init and cleanup around each test function, and around each row of a table, so each
// run begins with a new profile, database and folder and no test can lean on what another stored.
class TestCaptionTracks : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProfile> profile_;
    std::unique_ptr<QTemporaryDir> dir_;
    // A subfolder of the temporary directory, not the directory itself. Tests can therefore put
    // source files beside the course, as in "elsewhere/mine.srt", and still have them removed with
    // it. It is only a path here: Write creates the folder when the first file goes in.
    QString folder_;

private slots:
    // The profile is set up before the database is opened and must outlive its use. A QVERIFY that
    // fails here makes QtTest skip the test function, so no test runs without a database.
    void init() {
        profile_ = std::make_unique<TestProfile>();
        QVERIFY(OpenDatabase());
        dir_ = std::make_unique<QTemporaryDir>();
        folder_ = dir_->filePath(QStringLiteral("course"));
    }
    void cleanup() {
        profile_.reset();
        dir_.reset();
    }

    // Empty bytes mean that no file is written at all. The fault column also decides the expected
    // state of the row and whether a path is returned.
    void takeStored_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("hits");  // cues found for "lighthouse"
        QTest::newRow("a track") << "m.en.vtt"
                                 << QByteArray(
                                        "WEBVTT\n\n00:01.000 --> 00:02.000\nthe lighthouse\n\n"
                                        "00:03.000 --> 00:04.000\nlighthouse again\n")
                                 << Fault::None << 2;
        // The word stands before an unfinished timing line, so it belongs to no cue and must not
        // be found.
        QTest::newRow("cut short: a row that says why, no cues")
            << "m.en.vtt" << QByteArray("WEBVTT\n\nlighthouse\n00:01.000 --> 00:0") << Fault::CutShort << 0;
        QTest::newRow("cut short after a cue that reads: the cue is kept")
            << "m.en.vtt" << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\nlighthouse\n\n00:03.0") << Fault::None << 1;
        QTest::newRow("no file") << "m.en.vtt" << QByteArray() << Fault::NotCaptions << 0;
        // The bytes would read well and the file does exist, one level above captions/. Only its
        // name can be the reason for the refusal, so the row shows that the name is checked before
        // reading.
        QTest::newRow("an unsafe name is not read")
            << "../m.en.vtt" << QByteArray("WEBVTT\n\n00:01.000 --> 00:02.000\nlighthouse\n") << Fault::NotCaptions
            << 0;
    }
    // Each row starts with one indexed cue and then takes the file. The final count shows that
    // cues are replaced, not added: two new cues give 2 hits and not 3, and a refused file gives
    // 0.
    void takeStored() {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(Fault, fault);
        QFETCH(int, hits);
        // An earlier, good copy of the track was indexed: a refused file takes its cues away.
        QVERIFY(CueIndex::IndexTrack(kEnglish, {CaptionCue{0, 500, "old lighthouse", {}, {}, {}}}));
        if (!bytes.isEmpty()) QVERIFY(Write(folder_ + "/captions/" + file, bytes));
        const CaptionTracks::Taken taken = CaptionTracks::TakeStored(kEnglish, folder_, file);
        QCOMPARE(CaptionReader::FaultName(taken.fault), CaptionReader::FaultName(fault));
        QCOMPARE(taken.cues, hits);
        // A path comes back exactly when the file was accepted, so a caller can test either the
        // path or the fault.
        QCOMPARE(taken.path.isEmpty(), fault != Fault::None);
        QCOMPARE(Hits("lighthouse "), hits);
        // The row is kept even for a refused file, with the given name and the fault's number, so
        // the reason can be shown later.
        QCOMPARE(Rows(), QStringList{QStringLiteral("en/0 %1 %2").arg(file).arg(int(fault))});
    }

    // Follows a learner's track beside the publisher's in the same language: added, then two kinds
    // of refusal, then removed. After each step the file, the rows and the search hits must agree,
    // and the publisher's track must stay as it was.
    void learnerFile() {
        QVERIFY(Write(folder_ + "/captions/m.en.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\npublisher words\n"));
        QCOMPARE(CaptionTracks::TakeStored(kEnglish, folder_, "m.en.vtt").fault, Fault::None);

        // SubRip from anywhere on the learner's disk is kept as WebVTT in the course folder.
        const QString source = dir_->filePath("elsewhere/mine.srt");
        QVERIFY(Write(source, "1\r\n00:00:05,000 --> 00:00:06,000\r\nmy <i>own</i> words\r\n"));
        CaptionTracks::Taken taken = CaptionTracks::AddLearnerFile(kLid, kCid, kMid, "en", folder_, source);
        QCOMPARE(taken.fault, Fault::None);
        // The kept name is built from the medium and the language. The name of the source,
        // mine.srt, plays no part.
        QCOMPARE(taken.path, folder_ + "/captions/" + CaptionFiles::LearnerName(kMid, "en"));
        QFile kept(taken.path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The conversion drops the cue number, turns the decimal comma into a dot and CRLF into
        // LF, and leaves the <i> markup in the text.
        QCOMPARE(kept.readAll(), QByteArray("WEBVTT\n\n00:00:05.000 --> 00:00:06.000\nmy <i>own</i> words\n"));
        QCOMPARE(Rows(), QStringList({"en/0 m.en.vtt 0", "en/1 " + CaptionFiles::LearnerName(kMid, "en") + " 0"}));
        QCOMPARE(Hits("words "), 2);

        // A file the reader refuses leaves nothing behind, and the track before it stays.
        const QString broken = dir_->filePath("elsewhere/broken.srt");
        // The length is given because the text holds a zero byte: 32 bytes for the number and
        // timing lines plus 4 for "a\0b\n" make 36. Without it the array would end at the zero
        // byte and the reader would never meet it.
        QVERIFY(Write(broken, QByteArray("1\n00:00:01,000 --> 00:00:02,000\na\0b\n", 36)));
        taken = CaptionTracks::AddLearnerFile(kLid, kCid, kMid, "fa", folder_, broken);
        QCOMPARE(taken.fault, Fault::NotText);
        QVERIFY(taken.path.isEmpty());
        QVERIFY(!QFile::exists(folder_ + "/captions/" + CaptionFiles::LearnerName(kMid, "fa")));
        QCOMPARE(Rows().size(), 2);
        // Nor does a language that is none, nor a folder that is not absolute.
        QVERIFY(CaptionTracks::AddLearnerFile(kLid, kCid, kMid, "../..", folder_, source).path.isEmpty());
        QVERIFY(CaptionTracks::AddLearnerFile(kLid, kCid, kMid, "de", "course", source).path.isEmpty());
        QCOMPARE(Rows().size(), 2);

        // Removing takes the learner's file, row and cue together. The hits for "words" drop from
        // 2 to 1, which is the publisher's cue.
        QVERIFY(CaptionTracks::RemoveLearnerTrack(kLid, kCid, kMid, "en", folder_));
        QVERIFY(!QFile::exists(folder_ + "/captions/" + CaptionFiles::LearnerName(kMid, "en")));
        QCOMPARE(Rows(), QStringList({"en/0 m.en.vtt 0"}));
        QCOMPARE(Hits("words "), 1);
        QVERIFY(QFile::exists(folder_ + "/captions/m.en.vtt"));
    }

    // Files in a code page are read in it and kept in UTF-8: what the folder holds reads the same later,
    // without the track's language, and the search finds the words.
    void codePages() {
        // "کتاب" in Windows-1256: on one word the detector names another code page; the language decides.
        const QString source = dir_->filePath("elsewhere/mine.fa.srt");
        // The four bytes are one letter each in Windows-1256. They are not valid UTF-8, so the
        // expected text below can only come from decoding with the code page that "fa" leads to.
        QVERIFY(Write(source, "1\r\n00:00:01,000 --> 00:00:02,000\r\n\x98\xca\xc7\xc8\r\n"));
        CaptionTracks::Taken taken = CaptionTracks::AddLearnerFile(kLid, kCid, kMid, "fa", folder_, source);
        QCOMPARE(taken.fault, Fault::None);
        QFile kept(taken.path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(kept.readAll()), QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nکتاب\n"));
        QCOMPARE(Hits(QStringLiteral("کتاب ")), 1);

        // The publisher's WebVTT in 1256 ("سلام", "دوست"), one cue of it unreadable: indexed, counted, and
        // the folder's copy rewritten as UTF-8.
        const CueIndex::Track farsi{kLid, kCid, kMid, "fa", 0};
        // The middle cue has a comma in its start time, which WebVTT does not allow. That cue is
        // skipped and counted, and the two around it are still taken, hence 2 cues and 1 skipped
        // below.
        QVERIFY(Write(folder_ + "/captions/m.fa.vtt",
                      "WEBVTT\n\n00:01.000 --> 00:02.000\n\xd3\xe1\xc7\xe3\n\n00:03,000 --> 00:04.000\nlost\n\n"
                      "00:05.000 --> 00:06.000\n\xcf\xe6\xd3\xca\n"));
        taken = CaptionTracks::TakeStored(farsi, folder_, "m.fa.vtt");
        QCOMPARE(taken.fault, Fault::None);
        QCOMPARE(taken.cues, 2);
        QCOMPARE(taken.skipped, 1);
        QCOMPARE(Hits(QStringLiteral("سلام ")), 1);
        // No language is passed here, so the file has to read correctly by itself. That works only
        // because TakeStored has replaced the code page bytes with UTF-8.
        const CaptionReader::Result again = CaptionTracks::ReadFile(folder_, "m.fa.vtt");
        QCOMPARE(again.encoding, QByteArray("UTF-8"));
        QCOMPARE(again.cues.size(), 2);
        QCOMPARE(again.cues.at(0).text, QStringLiteral("سلام"));
        QCOMPARE(again.cues.at(1).text, QStringLiteral("دوست"));
    }

    // Removing a course takes the files its tracks own, publisher's and learner's alike, with
    // their rows and cues. Other files, in captions/ or beside it, must survive.
    void courseGoes() {
        QVERIFY(Write(folder_ + "/captions/m.en.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\nwords\n"));
        QCOMPARE(CaptionTracks::TakeStored(kEnglish, folder_, "m.en.vtt").fault, Fault::None);
        const QString source = dir_->filePath("mine.vtt");
        QVERIFY(Write(source, "WEBVTT\n\n00:03.000 --> 00:04.000\nmore words\n"));
        QVERIFY(!CaptionTracks::AddLearnerFile(kLid, kCid, kMid, "fa", folder_, source).path.isEmpty());
        QVERIFY(Write(folder_ + "/captions/unrelated.txt", "the learner's"));
        QVERIFY(Write(folder_ + "/lecture.vexa", "media"));

        QVERIFY(CaptionTracks::RemoveCourse(kLid, kCid, folder_));
        QCOMPARE(QDir(folder_ + "/captions").entryList(QDir::Files), QStringList{"unrelated.txt"});
        QVERIFY(QFile::exists(folder_ + "/lecture.vexa"));
        QVERIFY(Rows().isEmpty());
        QCOMPARE(Hits("words "), 0);
        // Once empty, the folder goes too.
        QVERIFY(QFile::remove(folder_ + "/captions/unrelated.txt"));
        // There are no tracks left at this point, and the call still succeeds. The folder stayed
        // the first time because unrelated.txt was in it.
        QVERIFY(CaptionTracks::RemoveCourse(kLid, kCid, folder_));
        QVERIFY(!QFileInfo::exists(folder_ + "/captions"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCaptionTracks)
#include "tst_captiontracks.moc"
