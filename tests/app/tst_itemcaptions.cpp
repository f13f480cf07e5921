// The open item's caption tracks against the real content server and a real database: tracks kept in
// the course folder are indexed when the course opens, missing ones are fetched when the item opens,
// the cue of a moment, the learner's choice kept per course, the default language, the key C's
// order, bad tracks with their reason, and the learner's own file.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "app/ItemCaptions.h"
#include "core/Database.h"
#include "downloads/Protocol.h"
#include "model/CaptionReader.h"
#include "model/CaptionStore.h"
#include "model/CueIndex.h"
#include "model/JsonRead.h"
#include "support/TestProfile.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("0a0b0c0d0e0f101112131415");
const QByteArray kCid = QByteArray::fromHex("2122232425262728292a2b2c");
const QByteArray kOtherCid = QByteArray::fromHex("3132333435363738393a3b3c");
const QString kToken = QStringLiteral("fedcba9876543210fedcba9876543210");
const QByteArray kEnglish =
    "WEBVTT\n\n00:01.000 --> 00:02.500\nHello <b>there</b>\n\n00:04.000 --> 00:06.000\nThe second line\n";
const QByteArray kFarsi = "WEBVTT\n\n00:01.000 --> 00:03.000\n\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\n";
const QByteArray kCutShort = "WEBVTT\n\n00:01.000 --> 00:0";

// One lecture with tracks in English (on the server), Farsi (already in the folder) and German (a
// broken file on the server), and a second lecture whose English track only the folder has.
CourseItem Lecture(const char* id, const QString& captions) {
    return CourseItem::Read(JsonRead::ToObject(
        JsonRead::ParseArray(
            QStringLiteral(R"([{"type":"vid","stat":1,"_id":"%1","name":"L","time":60000,"cdn":[1],"captions":%2}])")
                .arg(QLatin1String(id), captions)
                .toUtf8())
            .at(0)));
}
}  // namespace

class TestItemCaptions : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProfile> profile_;
    std::unique_ptr<VxServerProcess> server_;
    std::unique_ptr<QTemporaryDir> folder_;
    CourseItem first_, second_;

    QString Base() const { return Protocol::DownloadBase(VxServerProcess::DownloadDomain(), kLid, kToken, kCid); }
    void Put(const QString& path, const QByteArray& data) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(data);
    }
    QString Folder() const { return folder_->path(); }
    std::unique_ptr<ItemCaptions> Course(const QString& language, const QByteArray& cid = kCid) {
        auto captions = std::make_unique<ItemCaptions>();
        captions->SetCourse(kLid, cid, Folder(), Base(), {first_, second_}, language);
        return captions;
    }
    // Opens the first lecture and waits for every fetch to end.
    static bool OpenSettled(ItemCaptions& captions, const CourseItem& item) {
        captions.Open(item);
        return QTest::qWaitFor(
            [&] {
                for (const ItemCaptions::Track& t : captions.Tracks())
                    if (t.fetching) return false;
                return true;
            },
            20000);
    }

private slots:
    void init() {
        profile_ = std::make_unique<TestProfile>();
        QVERIFY(OpenDatabase());
        server_ = std::make_unique<VxServerProcess>();
        QVERIFY2(server_->IsRunning(), qPrintable(server_->ErrorString()));
        folder_ = std::make_unique<QTemporaryDir>();
        first_ = Lecture("0affe1d2c3b4a59687786950",
                         QStringLiteral(R"([{"lang":"en","file":"one.en.vtt"},{"lang":"fa","file":"one.fa.vtt"},)"
                                        R"({"lang":"de","file":"one.de.vtt"}])"));
        second_ = Lecture("0affe1d2c3b4a59687786951", QStringLiteral(R"([{"lang":"en","file":"two.en.vtt"}])"));
        server_->PutMedia(kLid, kToken, kCid, QStringLiteral("one.en.vtt"), kEnglish);
        server_->PutMedia(kLid, kToken, kCid, QStringLiteral("one.de.vtt"), kCutShort);
        Put(Folder() + QStringLiteral("/captions/one.fa.vtt"), kFarsi);
        Put(Folder() + QStringLiteral("/captions/two.en.vtt"), "WEBVTT\n\n00:00.500 --> 00:01.000\nMitochondria\n");
    }
    void cleanup() {
        server_.reset();
        profile_.reset();
    }

    // The folder's tracks are searchable as soon as the course opens, before any lecture does; the
    // server's track is fetched, kept and indexed when its lecture opens; a broken one says why.
    void fetchedAndIndexed() {
        auto captions = Course(QStringLiteral("en"));
        QCOMPARE(CueIndex::Find(kLid, kCid, QStringLiteral("mitochondria"), 10).size(), 1);
        QCOMPARE(CueIndex::Find(kLid, kCid, QStringLiteral("second"), 10).size(), 0);
        QVERIFY(OpenSettled(*captions, first_));
        QCOMPARE(captions->Tracks().size(), 3);
        QStringList states;
        for (const ItemCaptions::Track& t : captions->Tracks())
            states << t.lang + QLatin1Char(':') + (t.Usable() ? QStringLiteral("ok") : t.reason);
        QCOMPARE(states, QStringList({"en:ok", "fa:ok", "de:The file is cut short"}));
        QVERIFY(QFile::exists(Folder() + QStringLiteral("/captions/one.en.vtt")));
        QVERIFY(!QFile::exists(Folder() + QStringLiteral("/captions/one.de.vtt")));
        QCOMPARE(CueIndex::Find(kLid, kCid, QStringLiteral("second"), 10).size(), 1);

        // Opened again, only the refused track is asked again (what was refused may have been a cut
        // reply or a portal's page); the server has the whole file now.
        server_->PutMedia(kLid, kToken, kCid, QStringLiteral("one.de.vtt"), kEnglish);
        const int asked = server_->Log(QStringLiteral("dl")).size();
        auto again = Course(QStringLiteral("en"));
        QVERIFY(OpenSettled(*again, first_));
        QCOMPARE(server_->Log(QStringLiteral("dl")).size(), asked + 1);
        QCOMPARE(again->Shown(), QStringLiteral("en"));
        states.clear();
        for (const ItemCaptions::Track& t : again->Tracks())
            states << t.lang + QLatin1Char(':') + (t.Usable() ? QStringLiteral("ok") : t.reason);
        QCOMPARE(states, QStringList({"en:ok", "fa:ok", "de:ok"}));
    }

    // A lecture closed before its track came: the track is kept and indexed all the same.
    void fetchedAfterClosing() {
        auto captions = Course(QStringLiteral("en"));
        captions->Open(first_);
        captions->Close();
        QTRY_COMPARE_WITH_TIMEOUT(CueIndex::Find(kLid, kCid, QStringLiteral("second"), 10).size(), 1, 20000);
        QVERIFY(QFile::exists(Folder() + QStringLiteral("/captions/one.en.vtt")));
        QVERIFY(captions->Tracks().isEmpty());
    }

    // The cue of a moment: before, inside, on the ends, in a gap, after.
    void cueAt_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("before the first") << qint64(999) << "";
        QTest::newRow("its start") << qint64(1000) << "Hello there";
        QTest::newRow("inside") << qint64(2000) << "Hello there";
        QTest::newRow("its end") << qint64(2500) << "";
        QTest::newRow("in a gap") << qint64(3000) << "";
        QTest::newRow("the second") << qint64(5999) << "The second line";
        QTest::newRow("after the last") << qint64(60000) << "";
    }
    void cueAt() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        auto captions = Course(QStringLiteral("en"));
        QVERIFY(OpenSettled(*captions, first_));
        const std::optional<CaptionCue> cue = captions->CueAt(ms);
        QCOMPARE(cue ? cue->text : QString(), text);
    }

    // The interface language is shown by default when the lecture has it, nothing otherwise; a choice
    // is kept for its course only, and "off" is a choice too.
    void choice_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("chosen");  // "-" for no choice
        QTest::addColumn<QString>("shown");
        QTest::newRow("English interface") << "en"
                                           << "-"
                                           << "en";
        QTest::newRow("Farsi interface") << "fa"
                                         << "-"
                                         << "fa";
        QTest::newRow("Arabic interface, no Arabic track") << "ar"
                                                           << "-"
                                                           << "";
        QTest::newRow("chose Farsi") << "en"
                                     << "fa"
                                     << "fa";
        QTest::newRow("chose off") << "en"
                                   << ""
                                   << "";
        QTest::newRow("chose a broken track") << "en"
                                              << "de"
                                              << "";
    }
    void choice() {
        QFETCH(QString, language);
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        {
            auto captions = Course(language);
            QVERIFY(OpenSettled(*captions, first_));
            if (chosen != QLatin1String("-")) captions->Choose(chosen);
        }
        auto reopened = Course(language);
        QVERIFY(OpenSettled(*reopened, first_));
        QCOMPARE(reopened->Shown(), shown);
        // Another course of the package keeps its own default.
        auto other = Course(language, kOtherCid);
        other->Open(first_);
        bool otherChosen = true;
        CaptionStore::Choice(kLid, kOtherCid, &otherChosen);
        QVERIFY(!otherChosen);
    }

    // C goes off → each usable language in the course's order → off, skipping the broken track.
    void cycle() {
        auto captions = Course(QStringLiteral("ar"));
        QVERIFY(OpenSettled(*captions, first_));
        QStringList seen{captions->Shown()};
        for (int i = 0; i < 3; ++i) {
            captions->Cycle();
            seen << captions->Shown();
        }
        QCOMPARE(seen, QStringList({"", "en", "fa", ""}));
    }

    // The learner's SubRip file becomes a WebVTT track of theirs, shown at once before the
    // publisher's of the same language and searchable; removed, the publisher's shows again. A file
    // that is no captions is refused with its reason and nothing is kept.
    void learnerFile() {
        auto captions = Course(QStringLiteral("en"));
        QVERIFY(OpenSettled(*captions, first_));
        const QString srt = Folder() + QStringLiteral("/../mine.en.srt");
        Put(srt, "1\n00:00:01,000 --> 00:00:03,000\nMy own words\n");
        QCOMPARE(captions->FileLanguage(srt), QStringLiteral("en"));
        QCOMPARE(captions->AddLearnerFile(first_.Id(), srt, QStringLiteral("en")), QString());
        QCOMPARE(captions->CueAt(1500)->text, QStringLiteral("My own words"));
        QCOMPARE(CueIndex::Find(kLid, kCid, QStringLiteral("own"), 10).size(), 1);

        const QString junk = Folder() + QStringLiteral("/../junk.vtt");
        Put(junk, "<html>no</html>");
        QCOMPARE(captions->AddLearnerFile(first_.Id(), junk, QStringLiteral("fa")),
                 ItemCaptions::FaultReason(int(CaptionReader::Fault::NotCaptions)));
        QCOMPARE(captions->Tracks().size(), 4);

        QVERIFY(captions->RemoveLearnerTrack(first_.Id(), QStringLiteral("en")));
        QCOMPARE(captions->CueAt(1500)->text, QStringLiteral("Hello there"));
        QCOMPARE(CueIndex::Find(kLid, kCid, QStringLiteral("own"), 10).size(), 0);
        QFile::remove(srt);
        QFile::remove(junk);
    }

    // The language of a learner's file: the last part of its name before the extension when that is a
    // language, else the interface's; a part that only looks like a code is not one.
    void fileLanguage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lang");
        QTest::newRow("a code") << "lecture.fa.srt"
                                << "fa";
        QTest::newRow("Sorani") << "lecture.ckb.vtt"
                                << "ckb";
        QTest::newRow("a code with a region") << "talk.pt-BR.vtt"
                                              << "pt-BR";
        QTest::newRow("no code") << "lecture.srt"
                                 << "en";
        QTest::newRow("a quality mark") << "lecture.HD.srt"
                                        << "en";
        QTest::newRow("a word of three letters") << "week.one.srt"
                                                 << "en";
        QTest::newRow("a word") << "lecture.final.srt"
                                << "en";
    }
    void fileLanguage() {
        QFETCH(QString, name);
        QFETCH(QString, lang);
        auto captions = Course(QStringLiteral("en"));
        QCOMPARE(captions->FileLanguage(QStringLiteral("/somewhere/") + name), lang);
    }

    // A learner's SubRip file as the web has them: two speakers overlapping and a block whose timing
    // does not read. Both speakers show together, the later above; the broken block is left out and
    // counted for the caption menu.
    void learnerFileAsItComes() {
        auto captions = Course(QStringLiteral("en"));
        QVERIFY(OpenSettled(*captions, first_));
        const QString srt = Folder() + QStringLiteral("/../talk.en.srt");
        Put(srt,
            "1\n00:00:01,000 --> 00:00:04,000\nFirst speaker\n\n2\n00:00:02,000 --> 00:00:03,000\nSecond speaker\n\n"
            "3\n00:00:0x,000 --> never\nbroken\n");
        QCOMPARE(captions->AddLearnerFile(first_.Id(), srt, QStringLiteral("en")), QString());
        QCOMPARE(captions->CueAt(1500)->text, QStringLiteral("First speaker"));
        QCOMPARE(captions->CueAt(2500)->text, QStringLiteral("Second speaker\nFirst speaker"));
        const ItemCaptions::Track* own = captions->ShownTrack();
        QVERIFY(own);
        QCOMPARE(own->origin, 1);
        QCOMPARE(own->skipped, 1);
        QVERIFY(captions->RemoveLearnerTrack(first_.Id(), QStringLiteral("en")));
        QFile::remove(srt);
    }
};

QTEST_GUILESS_MAIN(TestItemCaptions)
#include "tst_itemcaptions.moc"
