// Spoken words on the course page: cue hits of the search from the real index, after the note hits,
// for listed lectures only; the media row's caption entries; the transcript page on the side panel.
#include <QLayout>
#include <QMenu>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>

#include "library/SCourse.h"
#include "library/STranscript.h"
#include "library/WCueHit.h"
#include "library/WMedia.h"
#include "library/WNoteHit.h"
#include "library/WSide.h"
#include "model/CaptionStore.h"
#include "model/CourseInfo.h"
#include "model/CueIndex.h"
#include "model/JsonRead.h"
#include "model/PackageState.h"
#include "support/LibraryTestMain.h"
#include "ui/BButton.h"

namespace {
// Lectures 01 and 02, a text page, and 04 which the course no longer lists.
const char* const kContent = R"([
  {"type":"vid","stat":1,"_id":"01","name":"Light","time":600000,"cdn":[1]},
  {"type":"vid","stat":1,"_id":"02","name":"Shadow","time":600000,"cdn":[1]},
  {"type":"txt","stat":1,"_id":"70","name":"Reading"},
  {"type":"vid","stat":0,"_id":"04","name":"Gone","cdn":[1]}
])";
const QByteArray kLid = QByteArray::fromHex("00112233445566778899aabb");
const QByteArray kCid = QByteArray::fromHex("ccddeeff0011223344556677");

QByteArray Id(const char* hex) {
    return QByteArray::fromHex(hex);
}

QVector<CaptionCue> Cues(qint32 from, const QStringList& texts) {
    QVector<CaptionCue> cues;
    for (const QString& t : texts) {
        CaptionCue c;
        c.start = from;
        c.stop = from + 1500;
        c.text = t;
        cues << c;
        from += 2000;
    }
    return cues;
}

QStringList Entries(QMenu* menu) {
    QStringList out;
    if (menu)
        for (QAction* a : menu->actions()) out << a->text();
    return out;
}

// "item@ms" per hit, in the page's order.
QStringList Places(const QList<WCueHit*>& hits) {
    QStringList out;
    for (const WCueHit* h : hits)
        out << QString::fromLatin1(h->Value().mid.toHex()) + '@' + QString::number(h->Value().start);
    return out;
}
}  // namespace

class TestCueHits : public QObject {
    Q_OBJECT
    QTemporaryDir folder_;
    std::unique_ptr<SCourse> page_;

    void Load(bool keys) {
        page_ = std::make_unique<SCourse>();
        page_->resize(350, 800);
        if (keys) page_->SetCourseKeys(kLid, kCid);
        page_->Load(folder_.path(), CourseInfo(), JsonRead::ParseArray(kContent), PackageState());
    }

private slots:
    void initTestCase() {
        QStringList echoes;
        for (int i = 0; i < 60; ++i) echoes << QStringLiteral("echo number %1").arg(i);
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, Id("01"), "en", 0},
                                     Cues(0, {"Light bends at an edge", "the wave front", "more LIGHT here"})));
        QVERIFY(CueIndex::IndexTrack(
            {kLid, kCid, Id("02"), "fa", 1},
            Cues(65000, {QStringLiteral("نور در لبه خم می‌شود"), "light again"})));
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, Id("04"), "en", 0}, Cues(0, {"light of a gone lecture"})));
        QVERIFY(CueIndex::IndexTrack({kLid, kCid, Id("02"), "en", 0}, Cues(100000, echoes)));
        // Another course of the same learner: never found from this one.
        QVERIFY(CueIndex::IndexTrack({kLid, Id("0102"), Id("01"), "en", 0}, Cues(0, {"light elsewhere"})));
    }

    void hits_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("keys");
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("places");  // of the first hits
        QTest::addColumn<QString>("head");        // the first hit's first line, after the direction mark
        QTest::newRow("a word in two lectures, the gone one left out")
            << "light" << true << 3 << QStringList{"01@0", "01@4000", "02@67000"} << "said · 0:00 · Light";
        QTest::newRow("Persian yeh typed the Arabic way, the last word unfinished")
            << QStringLiteral("لبه خم مي") << true << 1 << QStringList{"02@65000"} << "said · 1:05 · Shadow";
        QTest::newRow("at most fifty") << "echo" << true << SCourse::kMostCueHits << QStringList{"02@100000"}
                                       << "said · 1:40 · Shadow";
        QTest::newRow("no course keys yet") << "light" << false << 0 << QStringList{} << "";
        QTest::newRow("no word") << "· ·" << true << 0 << QStringList{} << "";
    }
    void hits() {
        QFETCH(QString, typed);
        QFETCH(bool, keys);
        QFETCH(int, count);
        QFETCH(QStringList, places);
        QFETCH(QString, head);
        Load(keys);
        page_->Search(typed);
        const QList<WCueHit*> hits = page_->CueHits();
        QCOMPARE(hits.size(), count);
        QCOMPARE(Places(hits).mid(0, places.size()), places);
        if (hits.isEmpty()) return;
        // What the learner reads: "said", the moment and the lecture, then the words in bold.
        const WCueHit* first = hits.first();
        QTextDocument shown;
        shown.setHtml(first->text());
        const QStringList lines = shown.toPlainText().split('\n');
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).mid(1), head);
        QCOMPARE(lines.at(1), first->Value().text);
        QVERIFY2(first->text().contains("<b>" + typed.split(' ').first() + "</b>", Qt::CaseInsensitive),
                 qPrintable(first->text()));
    }

    // Note hits come first, then the cue hits; activating a cue hit, by mouse or by Enter, asks for
    // its lecture at its moment.
    void activation_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("click") << false;
        QTest::newRow("Enter") << true;
    }
    void activation() {
        QFETCH(bool, byKey);
        Load(true);
        Note note;
        note.id = 1;
        note.item = Id("02");
        note.at = 1000;
        note.body = QStringLiteral("light in my own words");
        page_->SetNotes({note});
        page_->show();
        page_->Search(QStringLiteral("light"));
        QCOMPARE(page_->NoteHits().size(), 1);
        const QList<WCueHit*> hits = page_->CueHits();
        QCOMPARE(hits.size(), 3);
        QLayout* box = hits.first()->parentWidget()->layout();
        QVERIFY(box->indexOf(page_->NoteHits().first()) < box->indexOf(hits.first()));
        QSignalSpy activated(page_.get(), &SCourse::CueActivated);
        WCueHit* hit = hits.last();
        if (byKey) QTest::keyClick(hit, Qt::Key_Return);
        else QTest::mouseClick(hit, Qt::LeftButton);
        QCOMPARE(activated.size(), 1);
        QCOMPARE(activated.first().at(0).toByteArray(), Id("02"));
        QCOMPARE(activated.first().at(1).toLongLong(), qint64(67000));
        page_->Search(QString());
        QVERIFY(page_->CueHits().isEmpty());
    }

    // "Load Captions…" once the page knows its course; a removal for each of the learner's tracks,
    // none for the publisher's; each asks the window with the row (and the language).
    void captionEntries_data() {
        QTest::addColumn<bool>("keys");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("learner's and publisher's tracks")
            << true << QStringList{"Load Captions…", "Remove My Captions (fa)", "Mark as Watched"};
        QTest::newRow("course keys not known") << false << QStringList{"Mark as Watched"};
    }
    void captionEntries() {
        QFETCH(bool, keys);
        QFETCH(QStringList, entries);
        for (const auto& [lang, origin] : {std::pair<QString, int>{"en", 0}, {"fa", 1}}) {
            CaptionStore::Row row;
            row.track = {kLid, kCid, Id("02"), lang, origin};
            row.file = lang + ".vtt";
            QVERIFY(CaptionStore::SetTrack(row));
        }
        Load(keys);
        auto* media = qobject_cast<WMedia*>(page_->RowById(Id("02")));
        QVERIFY(media);
        QFile file(media->LocalFile());  // a whole file: no download entry
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        std::unique_ptr<QMenu> menu(media->BuildMenu());
        QStringList shown = Entries(menu.get());
        shown.removeAll("Add to Download List");
        shown.removeAll("Delete File");
        QCOMPARE(shown, entries);
        if (!keys) return;
        QSignalSpy load(page_.get(), &SCourse::LoadCaptionsRequested);
        QSignalSpy remove(page_.get(), &SCourse::RemoveCaptionsRequested);
        for (QAction* a : menu->actions())
            if (a->text().startsWith("Load") || a->text().startsWith("Remove")) a->trigger();
        QCOMPARE(load.size(), 1);
        QCOMPARE(load.first().at(0).value<WMedia*>(), media);
        QCOMPARE(remove.size(), 1);
        QCOMPARE(remove.first().at(0).value<WMedia*>(), media);
        QCOMPARE(remove.first().at(1).toString(), QStringLiteral("fa"));
    }

    // The course page's Transcript button brings the page in its place; its back button returns.
    void transcriptPage() {
        WSide side;
        side.resize(350, 700);
        side.show();
        side.OpenCourse(folder_.path(), CourseInfo(), JsonRead::ParseArray(kContent), PackageState());
        QSignalSpy shown(&side, &WSide::TranscriptShown);
        side.CoursePage()->TranscriptButton()->click();
        QCOMPARE(shown.size(), 1);
        QVERIFY(side.TranscriptPage()->isVisible());
        QVERIFY(!side.CoursePage()->isVisible());
        side.TranscriptPage()->BackButton()->click();
        QVERIFY(side.CoursePage()->isVisible());
        QVERIFY(!side.TranscriptPage()->isVisible());
    }
};

VX_LIBRARY_TEST_MAIN(TestCueHits)
#include "tst_cuehits.moc"
