/*
 * Checks caption search from end to end: cues go into an index, typed text comes back as hits with
 * marked words, and removal takes both away. A database opened on a fresh profile is filled with
 * small Latin, Farsi and Arabic tracks before each test, so the tests can change it freely. Most
 * checks compare a cue's original text with brackets around its marks, which tests the match and
 * the mark positions at once. The later tests follow tracks as they are replaced and removed,
 * alone or with their whole course, and take one caption file from the reader through to its hits.
 */
#include <QtTest>

#include "core/Database.h"
#include "model/CaptionReader.h"
#include "model/CaptionStore.h"
#include "model/CueIndex.h"
#include "model/SearchFold.h"
#include "support/TestProfile.h"

namespace {
// The two course ids differ only in their last digit, as do the three item ids, so a lookup that
// mixed up near-equal keys would show up as extra hits.
const QByteArray kLid = QByteArray::fromHex("00112233445566778899aabb");
const QByteArray kCid = QByteArray::fromHex("ccddeeff0011223344556677");
const QByteArray kOtherCid = QByteArray::fromHex("ccddeeff0011223344556678");
const QByteArray kM1 = QByteArray::fromHex("0affe1d2c3b4a59687786951");
const QByteArray kM2 = QByteArray::fromHex("0affe1d2c3b4a59687786952");
const QByteArray kM3 = QByteArray::fromHex("0affe1d2c3b4a59687786953");

// Cues follow each other without overlap: index 0 runs from 0 to 1500, index 1 from 2000 to 3500.
QVector<CaptionCue> Cues(const QStringList& texts) {
    QVector<CaptionCue> cues;
    for (int i = 0; i < texts.size(); ++i) {
        CaptionCue c;
        c.start = i * 2000;
        c.stop = i * 2000 + 1500;
        c.text = texts.at(i);
        cues << c;
    }
    return cues;
}

// A hit's text with its marks in brackets: what the learner would see highlighted.
QStringList Marked(const QVector<CueIndex::Hit>& hits) {
    QStringList out;
    for (const CueIndex::Hit& h : hits) {
        QString t = h.text;
        // Marks are (offset, length) pairs in ascending order. Working from the last one back, and
        // inserting the closing bracket before the opening one, keeps the offsets still to be used
        // valid. With marks (0,4) and (8,4), brackets go in at 12, 8, 4 and 0.
        for (int k = h.marks.size() - 1; k >= 0; --k)
            t.insert(h.marks.at(k).first + h.marks.at(k).second, QLatin1Char(']'))
                .insert(h.marks.at(k).first, QLatin1Char('['));
        out << t;
    }
    return out;
}

// A failed query returns a list with one message instead of an empty list, so rows that expect no
// hits cannot pass because the query broke.
QStringList Find(const QString& typed, const QByteArray& cid = kCid) {
    bool ok = false;
    const QStringList hits = Marked(CueIndex::Find(kLid, cid, typed, 50, &ok));
    return ok ? hits : QStringList{QStringLiteral("the query failed")};
}
}  // namespace

class TestCueIndex : public QObject {
    Q_OBJECT
    std::unique_ptr<TestProfile> profile_;

private slots:
    // Qt Test runs this before each test function and again for each data row. The profile must
    // exist before the database is opened, and the tracks can only be indexed after that.
    void init() {
        profile_ = std::make_unique<TestProfile>();
        QVERIFY(OpenDatabase());
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, kM1, "en", 0},
                                     Cues({"Café au lait, s'il vous plaît", "THE RESUMÉ was naïve"})));
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, kM2, "fa", 0},
                                     Cues({"کتاب‌های یادگیری ماشین", "علي رفت"})));
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, kM3, "ar", 0}, Cues({"الْكِتَابُ مُفِيدٌ جِدًّا", "مدرسة كـبـيـرة"})));
        QVERIFY(CueIndex::IndexTrack({kLid, kOtherCid, kM1, "en", 0}, Cues({"Café ailleurs"})));
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, kM1, "mul", 0}, Cues({QString::fromUtf8("ab\u19b0cd")})));
    }
    // Destroys the old profile before the next init() builds one; assigning over it there would
    // construct the new one while the old still existed.
    void cleanup() { profile_.reset(); }

    // A trailing space in the typed text ends the word, which must then match whole; without it
    // the last word matches as a beginning. So "caf" finds "Café", while "cafes " finds nothing.
    void words_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("hits");
        const QStringList cafe{"[Café] au lait, s'il vous plaît"};
        const QStringList books{"[کتاب‌های] یادگیری ماشین"};
        const QStringList book{"[الْكِتَابُ] مُفِيدٌ جِدًّا"};
        QTest::newRow("Latin without the accent") << "cafe " << cafe;
        QTest::newRow("Latin in capitals with the accent") << "CAFÉ " << cafe;
        QTest::newRow("Latin accent written apart") << QString("cafe\u0301 ") << cafe;
        QTest::newRow("the start of a word being typed") << "caf" << cafe;
        QTest::newRow("two words") << "lait cafe " << QStringList{"[Café] au [lait], s'il vous plaît"};
        // Both words are in the same track but in different cues, so the words must meet within
        // one cue.
        QTest::newRow("every word must be there") << "cafe naive " << QStringList{};
        QTest::newRow("accents in the text, none typed") << "resume naive " << QStringList{"THE [RESUMÉ] was [naïve]"};
        QTest::newRow("a whole word is not a start") << "cafes " << QStringList{};
        QTest::newRow("Farsi without the non-joiner") << "کتابهای " << books;
        QTest::newRow("Farsi with the non-joiner") << "کتاب‌های " << books;
        QTest::newRow("Farsi typed with Arabic kaf and yeh") << "كتاب‌هاي " << books;
        QTest::newRow("Farsi word being typed")
            << "یادگ" << QStringList{"کتاب‌های [یادگیری] ماشین"};
        QTest::newRow("Persian yeh finds Arabic yeh") << "علی " << QStringList{"[علي] رفت"};
        QTest::newRow("Arabic without harakat") << "الكتاب " << book;
        QTest::newRow("Arabic with harakat") << "الْكِتَابُ " << book;
        QTest::newRow("Arabic with harakat and Persian kaf") << "الْکِتَابُ " << book;
        QTest::newRow("Arabic being typed") << "مُفي" << QStringList{"الْكِتَابُ [مُفِيدٌ] جِدًّا"};
        // Marks count the characters of the cue as stored, not of the folded word: five typed
        // letters mark eight characters here, tatweels included.
        QTest::newRow("tatweel in the text, Persian letters typed") << "کبیرة " << QStringList{"مدرسة [كـبـيـرة]"};
        QTest::newRow("tatweel typed") << "مـدرسـة " << QStringList{"[مدرسة] كـبـيـرة"};
        // OR, NEAR, the quote and the other signs must neither act as operators nor make the query
        // fail; as plain words, they are not all in any cue.
        QTest::newRow("query syntax is only text") << "\" OR * NEAR( - cafe^" << QStringList{};
        QTest::newRow("column filter is only text") << "shown: lid:" << QStringList{};
        QTest::newRow("no word") << " ,. " << QStringList{};
        // The character splits the text into two words, so one typed run gives two marks and the
        // character between them stays outside both.
        QTest::newRow("a letter the tokenizer takes for a separator")
            << QString::fromUtf8("ab\u19b0cd ") << QStringList{QString::fromUtf8("[ab]\u19b0[cd]")};
        // The typed word is built from the ids under which the fixture's rows are stored, and must
        // still match none of them.
        QTest::newRow("the rows' own keys are no words")
            << QString::fromLatin1("c" + kLid.toHex() + kCid.toHex() + " ") << QStringList{};
    }
    void words() {
        QFETCH(QString, typed);
        QFETCH(QStringList, hits);
        QCOMPARE(Find(typed), hits);
    }

    void filesGo() {
        // The learner's own English track of the same lecture.
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, kM1, "en", 1}, Cues({"café crème"})));
        // Only the origin differs between this track and the one from init(), so both are kept and
        // each gives a hit.
        QCOMPARE(Find("cafe ").size(), 2);
        // Indexing a track again replaces it.
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, kM1, "en", 0}, Cues({"un café noir"})));
        QCOMPARE(Find("cafe "), QStringList({"[café] crème", "un [café] noir"}));
        QVERIFY(CueIndex::RemoveTrack({kLid, kCid, kM1, "en", 0}));
        QCOMPARE(Find("cafe "), QStringList({"[café] crème"}));
        QCOMPARE(Find("کتابهای ").size() + Find("الكتاب ").size(), 2);
        QVERIFY(CueIndex::RemoveCourse(kLid, kCid));
        // "c" has no trailing space, so it would match the start of any leftover "café", "crème"
        // or "cd".
        for (const QString typed : {"cafe ", "کتابهای ", "الكتاب ", "علي ", "c"}) QCOMPARE(Find(typed), QStringList());
        QCOMPARE(Find("cafe ", kOtherCid), QStringList({"[Café] ailleurs"}));
    }

    // A track's row and its cues go together; a course's go together; another course keeps its own.
    void tracksGo() {
        const CueIndex::Track en{kLid, kCid, kM1, "en", 0}, own{kLid, kCid, kM1, "en", 1}, fa{kLid, kCid, kM2, "fa", 0},
            other{kLid, kOtherCid, kM1, "en", 0};
        QVERIFY(CueIndex::IndexTrack(own, Cues({"café crème"})));
        QVERIFY(CaptionStore::SetTrack({en, "m1.en.vtt", 0}));
        QVERIFY(CaptionStore::SetTrack({own, "m1.en.own.vtt", 0}));
        QVERIFY(CaptionStore::SetTrack({fa, "m2.fa.vtt", int(CaptionReader::Fault::CutShort)}));
        QVERIFY(CaptionStore::SetTrack({other, "m1.en.vtt", 0}));
        QVERIFY(CaptionStore::SetTrack({{kLid, kCid, kM1, "fr", 0}, "m1.fr.vtt", 0}));
        // Set again: the file and state are replaced, not added.
        QVERIFY(CaptionStore::SetTrack({{kLid, kCid, kM1, "fr", 0}, "m1.fr2.vtt", int(CaptionReader::Fault::NotText)}));
        // Writes a row as language/origin, file and state, for example "fr/0 m1.fr2.vtt 2", where
        // 2 is the reader's NotText fault as a number.
        auto describe = [](const QList<CaptionStore::Row>& rows) {
            QStringList out;
            for (const CaptionStore::Row& r : rows)
                out << QStringLiteral("%1/%2 %3 %4").arg(r.track.lang).arg(r.track.origin).arg(r.file).arg(r.state);
            return out;
        };
        // Rows come back by origin first and then language, not in the order they were set: "own"
        // was set before "fr" but is listed last.
        QCOMPARE(describe(CaptionStore::Tracks(kLid, kCid, kM1)),
                 QStringList({"en/0 m1.en.vtt 0", "fr/0 m1.fr2.vtt 2", "en/1 m1.en.own.vtt 0"}));
        QCOMPARE(describe(CaptionStore::Tracks(kLid, kCid, kM2)), QStringList({"fa/0 m2.fa.vtt 3"}));
        // Covers all items of the course, sorted by name. The replaced "m1.fr.vtt" is no longer
        // listed.
        QCOMPARE(CaptionStore::Files(kLid, kCid),
                 QStringList({"m1.en.own.vtt", "m1.en.vtt", "m1.fr2.vtt", "m2.fa.vtt"}));

        QVERIFY(CaptionStore::RemoveTrack(own));
        QCOMPARE(describe(CaptionStore::Tracks(kLid, kCid, kM1)),
                 QStringList({"en/0 m1.en.vtt 0", "fr/0 m1.fr2.vtt 2"}));
        // Removing the track through the store also took its cues out of the index; only the cue
        // indexed by init() is left.
        QCOMPARE(Find("cafe "), QStringList({"[Café] au lait, s'il vous plaît"}));

        QVERIFY(CaptionStore::RemoveCourse(kLid, kCid));
        QVERIFY(CaptionStore::Tracks(kLid, kCid, kM1).isEmpty());
        QVERIFY(CaptionStore::Tracks(kLid, kCid, kM2).isEmpty());
        QVERIFY(CaptionStore::Files(kLid, kCid).isEmpty());
        QCOMPARE(Find("cafe "), QStringList());
        QCOMPARE(Find("کتابهای "), QStringList());
        // The other course's row uses the same file name and item id as a removed one, yet stays.
        QCOMPARE(describe(CaptionStore::Tracks(kLid, kOtherCid, kM1)), QStringList({"en/0 m1.en.vtt 0"}));
        QCOMPARE(Find("cafe ", kOtherCid), QStringList({"[Café] ailleurs"}));
    }

    // What the reader makes of a file is what the search finds: markup is not indexed.
    void readTrack() {
        const CaptionReader::Result r = CaptionReader::Read(
            "WEBVTT\n\n00:01.000 --> 00:02.000\n<v Ana>the <b>bold</b> &amp; brave</v>\n\n"
            "00:03.000 --> 00:04.500 align:start\n<i>class</i> dismissed\n");
        QCOMPARE(r.fault, CaptionReader::Fault::None);
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, kM2, "en", 0}, r.cues));
        // Calls the index directly, because the helper above keeps only the text and drops the
        // item, language and times.
        const QVector<CueIndex::Hit> hits = CueIndex::Find(kLid, kCid, "class ", 10);
        QCOMPARE(hits.size(), 1);
        QCOMPARE(hits.at(0).mid, kM2);
        QCOMPARE(hits.at(0).lang, QStringLiteral("en"));
        // Times are in milliseconds: 00:03.000 becomes 3000 and 00:04.500 becomes 4500.
        QCOMPARE(hits.at(0).start, 3000);
        QCOMPARE(hits.at(0).stop, 4500);
        // The marks fit the text after the tags are dropped and the entity is decoded, which is
        // the text that was indexed.
        QCOMPARE(Find("bold brave "), QStringList({"the [bold] & [brave]"}));
        QCOMPARE(Find("b "), QStringList());  // the tag is not a word
        // The speaker's name in the voice tag is not searchable either.
        QCOMPARE(Find("ana "), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestCueIndex)
#include "tst_cueindex.moc"
