// The learner's own on the side panel: locks naming their exam, progress lines and the watched mark
// of media rows (also on rows made later), note hits of the course page's search, the notes page,
// and a course row's completion.
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>

#include "core/BuildProfile.h"
#include "library/SCourse.h"
#include "library/SNotes.h"
#include "library/WCourse.h"
#include "library/WExam.h"
#include "library/WMedia.h"
#include "library/WNote.h"
#include "library/WNoteHit.h"
#include "library/WSegment.h"
#include "model/CourseInfo.h"
#include "model/ExamState.h"
#include "model/JsonRead.h"
#include "model/PackageState.h"
#include "support/LibraryTestMain.h"
#include "ui/ElidingLabel.h"

namespace {
// Before any segment: lecture 01; segment "Part 1": lecture 02 and the gating exam; segment "Part 2":
// lecture 03 and a text page behind the exam; a lecture the course no longer lists.
const char* const kContent = R"([
  {"type":"vid","stat":1,"_id":"01","name":"Intro","time":60000,"cdn":[1]},
  {"type":"seg","stat":1,"_id":"50","name":"Part 1"},
  {"type":"vid","stat":1,"_id":"02","name":"Light","time":600000,"cdn":[1]},
  {"type":"exm","stat":1,"_id":"e1","name":"Checkpoint","exam":{"preq":1},"items":[{"_id":"aa","opts":["a"]}]},
  {"type":"seg","stat":1,"_id":"51","name":"Part 2"},
  {"type":"vid","stat":1,"_id":"03","name":"Shadow","time":120000,"cdn":[1]},
  {"type":"txt","stat":1,"_id":"70","name":"Reading"},
  {"type":"vid","stat":0,"_id":"04","name":"Gone","cdn":[1]}
])";

QByteArray Id(const char* hex) {
    return QByteArray::fromHex(hex);
}

Note Make(qint64 id, const char* item, qint64 at, const QString& body) {
    Note n;
    n.id = id;
    n.item = Id(item);
    n.at = at;
    n.body = body;
    return n;
}

QStringList Entries(QMenu* menu) {
    QStringList out;
    if (menu)
        for (QAction* a : menu->actions()) out << a->text();
    return out;
}
}  // namespace

class TestLearnerPage : public QObject {
    Q_OBJECT
private:
    QTemporaryDir folder_;
    std::unique_ptr<SCourse> page_;

    void Load(const PackageState& state = PackageState()) {
        page_ = std::make_unique<SCourse>();
        page_->resize(350, 800);
        page_->Load(folder_.path(), CourseInfo(), JsonRead::ParseArray(kContent), state);
    }

private slots:
    // Rows behind an exam not passed show a lock naming it; passing it (the row's state, as the exam
    // panel sets it) takes the locks away; a package that lists it as passed shows none.
    void locks_data() {
        QTest::addColumn<bool>("passedBefore");
        QTest::newRow("exam not passed") << false;
        QTest::newRow("exam passed in the package") << true;
    }
    void locks() {
        QFETCH(bool, passedBefore);
        PackageState state;
        if (passedBefore) state.AddPassed(Id("e1"));
        Load(state);
        for (const char* id : {"01", "02", "e1"}) QVERIFY2(!page_->RowById(Id(id))->IsLocked(), id);
        for (const char* id : {"03", "70"}) {
            WContent* row = page_->RowById(Id(id));
            QCOMPARE(row->IsLocked(), !passedBefore);
            if (!passedBefore) QVERIFY2(row->LockLabel()->toolTip().contains("Checkpoint"), id);
        }
        // What the learner sees: with the page on screen and the segment open, the padlock is painted
        // on the row, after the name and clear of the time.
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
        WContent* gated = page_->RowById(Id("03"));
        gated->Segment()->SetExpanded(true);
        QTRY_VERIFY_WITH_TIMEOUT(gated->isVisible() && gated->height() > 0, 2000);
        QLabel* lock = gated->LockLabel();
        QCOMPARE(lock && lock->isVisible(), !passedBefore);
        if (passedBefore) return;
        const auto placeOf = [gated](QWidget* w) { return QRect(w->mapTo(gated, QPoint(0, 0)), w->size()); };
        const QRect at = placeOf(lock);
        QVERIFY2(at.left() >= placeOf(gated->findChild<QLabel*>(QStringLiteral("name"))).right(), "after the name");
        QVERIFY2(at.right() < placeOf(gated->findChild<QLabel*>(QStringLiteral("time"))).left(), "clear of the time");
        const QImage image = gated->grab(at).toImage();
        int grey = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) grey += image.pixelColor(x, y).rgb() == QColor("#AAA").rgb();
        QVERIFY2(grey > 20, qPrintable(QString::number(grey)));
        qobject_cast<WExam*>(page_->RowById(Id("e1")))->State()->SetPassed(true);
        page_->RefreshLocks();
        for (const char* id : {"03", "70"}) QVERIFY2(!page_->RowById(Id(id))->IsLocked(), id);
    }

    // A long title ends with "…" where the header's buttons begin, in both directions of the
    // interface; a short one is shown whole.
    void titleBesideContinue_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::addColumn<bool>("cut");
        const QString longName = QStringLiteral("Demo: Learning with the player, a course with a long title");
        QTest::newRow("long, left to right") << longName << Qt::LeftToRight << true;
        QTest::newRow("long, right to left")
            << QStringLiteral("دوره‌ای با نامی بسیار بلند برای آزمودن سرصفحه")
            << Qt::RightToLeft << true;
        QTest::newRow("short") << QStringLiteral("Demo") << Qt::LeftToRight << false;
    }
    void titleBesideContinue() {
        QFETCH(QString, name);
        QFETCH(Qt::LayoutDirection, direction);
        QFETCH(bool, cut);
        page_ = std::make_unique<SCourse>();
        page_->setLayoutDirection(direction);
        page_->setFixedSize(350, 600);  // as wide as the side panel holding it, whatever its rows ask
        CourseInfo info;
        info.name = name;
        page_->Load(folder_.path(), info, JsonRead::ParseArray(kContent), PackageState());
        page_->show();
        QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
        auto* button = page_->TitleRow()->findChild<QPushButton*>(QStringLiteral("submit"));
        QVERIFY(button && button->isVisible());
        const QRect a = page_->Title()->geometry(), b = button->geometry();
        QVERIFY2(!a.intersects(b), "the title runs under Continue");
        // The text painted stays within the title's own place.
        auto* title = qobject_cast<ElidingLabel*>(page_->Title());
        const QString painted = title ? title->ShownText() : page_->Title()->text();
        QVERIFY2(page_->Title()->fontMetrics().horizontalAdvance(painted) <= page_->Title()->contentsRect().width(),
                 "the title's text runs on under Continue");
        QVERIFY(title);
        QCOMPARE(title->IsElided(), cut);
        QCOMPARE(title->ShownText().endsWith(QChar(0x2026)), cut);
        if (!cut) QCOMPARE(title->ShownText(), name);
    }

    // Progress given before a segment's rows exist reaches them when they are made; the line is
    // painted along the row's foot in the accent colour, as long as the share watched.
    void progressLines() {
        Load();
        page_->SetAllProgress({{Id("02"), {0.5, false}}, {Id("03"), {0.95, true}}});
        QVERIFY(!page_->MadeRow(Id("02")));
        auto* half = qobject_cast<WMedia*>(page_->RowById(Id("02")));
        auto* done = qobject_cast<WMedia*>(page_->RowById(Id("03")));
        auto* none = qobject_cast<WMedia*>(page_->RowById(Id("01")));
        QCOMPARE(half->Progress(), 0.5);
        QVERIFY(!half->IsWatched());
        QVERIFY(done->IsWatched());
        QCOMPARE(none->Progress(), 0.0);

        half->resize(350, 40);
        const QImage image = half->grab().toImage();
        const QColor accent(QLatin1String(kBuild.accentColor));
        const int y = image.height() - 2;
        QCOMPARE(image.pixelColor(20, y).rgb(), accent.rgb());
        QCOMPARE(image.pixelColor(170, y).rgb(), accent.rgb());
        QVERIFY(image.pixelColor(300, y).rgb() != accent.rgb());

        // A later figure replaces the earlier one, on the made row too.
        page_->SetProgress(Id("02"), {1.0, true});
        QVERIFY(half->IsWatched());
        QCOMPARE(half->Progress(), 1.0);
    }

    void markWatchedEntry_data() {
        QTest::addColumn<bool>("watched");
        QTest::addColumn<QString>("entry");
        QTest::newRow("unwatched row") << false << "Mark as Watched";
        QTest::newRow("watched row") << true << "Mark as Unwatched";
    }
    void markWatchedEntry() {
        QFETCH(bool, watched);
        QFETCH(QString, entry);
        Load();
        page_->SetProgress(Id("01"), {watched ? 1.0 : 0.2, watched});
        auto* row = qobject_cast<WMedia*>(page_->RowById(Id("01")));
        QSignalSpy asked(page_.get(), &SCourse::MarkWatchedRequested);
        std::unique_ptr<QMenu> menu(row->BuildMenu());
        QCOMPARE(Entries(menu.get()).last(), entry);
        menu->actions().last()->trigger();
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().at(0).value<WMedia*>(), row);
        QCOMPARE(asked.first().at(1).toBool(), !watched);
    }

    // A note's text is found by the search: the hit says "note" with its time and item, and
    // activating it asks for that item at that moment. Notes of unlisted items never show.
    void noteHits() {
        Load();
        page_->SetNotes({Make(1, "02", 125000, QStringLiteral("Photons bounce")),
                         Make(2, "70", Note::kNoMoment, QStringLiteral("photon table")),
                         Make(3, "04", 1000, QStringLiteral("photon ghost")),
                         Make(4, "03", 1000, QStringLiteral("unrelated"))});
        page_->Search(QStringLiteral("photon"));
        const QList<QWidget*> hits = page_->NoteHits();
        QCOMPARE(hits.size(), 2);
        auto* first = qobject_cast<WNoteHit*>(hits.at(0));
        QVERIFY(first->text().contains(QStringLiteral("note · 02:05 · Light")));
        QVERIFY(first->text().contains(QStringLiteral("Photons bounce")));
        QVERIFY(!qobject_cast<WNoteHit*>(hits.at(1))->text().contains(QStringLiteral(":")));
        QSignalSpy activated(page_.get(), &SCourse::NoteActivated);
        QTest::mouseClick(first, Qt::LeftButton);
        QCOMPARE(activated.count(), 1);
        QCOMPARE(activated.first().at(0).toByteArray(), Id("02"));
        QCOMPARE(activated.first().at(1).toLongLong(), qint64(125000));
        page_->Search(QString());
        QVERIFY(page_->NoteHits().isEmpty());
        page_->Search(QStringLiteral("nothing like it"));
        QVERIFY(page_->NoteHits().isEmpty());
    }

    // The open item's notes by time, or the course's grouped by segment and item in course order;
    // the rows ask to seek, edit (Enter keeps, Escape does not) and delete.
    void notesPage() {
        Load();
        SNotes notes;
        notes.resize(350, 600);
        notes.show();
        const QVector<ListedRow> listing = CourseListing::Build(JsonRead::ParseArray(kContent));
        const QList<Note> all{Make(1, "03", 90000, QStringLiteral("later")),
                              Make(2, "02", 3723000, QStringLiteral("past an hour")),
                              Make(3, "02", 5000, QStringLiteral("یادداشت فارسی")),
                              Make(4, "70", Note::kNoMoment, QStringLiteral("page"))};
        notes.Show(listing, all, Id("02"));
        QList<WNote*> rows = notes.Rows();
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows.at(0)->Value().id, qint64(3));
        QCOMPARE(rows.at(1)->TimeLabel()->text(), QStringLiteral("1:02:03"));
        QVERIFY(rows.at(0)->BodyLabel()->text().endsWith(QStringLiteral("یادداشت فارسی")));

        QSignalSpy seek(&notes, &SNotes::SeekRequested);
        QSignalSpy edit(&notes, &SNotes::EditRequested);
        QSignalSpy remove(&notes, &SNotes::DeleteRequested);
        QTest::mouseClick(rows.at(1)->TimeLabel(), Qt::LeftButton);
        QCOMPARE(seek.count(), 1);
        QCOMPARE(seek.first().at(1).toLongLong(), qint64(3723000));
        rows.at(0)->StartEditing();
        QLineEdit* field = rows.at(0)->EditField();
        field->setText(QStringLiteral("dropped"));
        QTest::keyClick(field, Qt::Key_Escape);
        QCOMPARE(edit.count(), 0);
        QVERIFY(field->isHidden());
        rows.at(0)->StartEditing();
        field->setText(QStringLiteral("kept"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(edit.count(), 1);
        QCOMPARE(edit.first().at(1).toString(), QStringLiteral("kept"));
        QTest::mouseClick(rows.at(1)->DeleteButton(), Qt::LeftButton);
        QCOMPARE(remove.count(), 1);
        QCOMPARE(remove.first().at(0).toLongLong(), qint64(2));

        // The whole course: headings of segments and items in course order, the page's note too.
        notes.Show(listing, all, QByteArray());
        QStringList order;
        for (QLabel* label : notes.Content()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            order << label->text().mid(1);  // after the direction mark
        QCOMPARE(order, QStringList({"Part 1", "2. Light", "Part 2", "4. Shadow", "5. Reading"}));
        QCOMPARE(notes.Rows().size(), 4);
        QVERIFY(notes.ExportButton()->isEnabled());
        notes.Show(listing, {}, QByteArray());
        QVERIFY(notes.EmptyHint());
        QVERIFY(!notes.ExportButton()->isEnabled());
    }

    // A note is the learner's own words: markup in it shows as typed, on the notes page and in the
    // course page's search hits.
    void markupStaysText() {
        Load();
        const QString typed = QStringLiteral("<b>bold</b> & <i>");
        SNotes notes;
        notes.Show(CourseListing::Build(JsonRead::ParseArray(kContent)), {Make(1, "02", 1000, typed)}, Id("02"));
        QCOMPARE(notes.Rows().size(), 1);
        QCOMPARE(notes.Rows().first()->BodyLabel()->textFormat(), Qt::PlainText);
        QVERIFY(notes.Rows().first()->BodyLabel()->text().endsWith(typed));
        page_->SetNotes({Make(1, "02", 1000, typed)});
        page_->Search(QStringLiteral("bold"));
        QCOMPARE(page_->NoteHits().size(), 1);
        auto* hit = qobject_cast<WNoteHit*>(page_->NoteHits().first());
        QCOMPARE(hit->textFormat(), Qt::PlainText);
        QVERIFY(hit->text().endsWith(typed));
    }

    // Notes of an item the course no longer lists stay on the whole course's page, after the listed
    // ones under a heading of their own; the open item's page lists only its own.
    void notesOfGoneItems() {
        Load();
        SNotes notes;
        const QVector<ListedRow> listing = CourseListing::Build(JsonRead::ParseArray(kContent));
        const QList<Note> all{Make(1, "99", 1000, QStringLiteral("orphan")),
                              Make(2, "02", 5000, QStringLiteral("listed"))};
        notes.Show(listing, all, QByteArray());
        QStringList order;
        for (QLabel* label : notes.Content()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
            order << label->text().mid(1);  // after the direction mark
        QCOMPARE(order, QStringList({"Part 1", "2. Light", "No longer in the course"}));
        QCOMPARE(notes.Rows().size(), 2);
        QCOMPARE(notes.Rows().at(1)->Value().id, qint64(1));
        QVERIFY(!notes.EmptyHint());
        notes.Show(listing, all, Id("02"));
        QCOMPARE(notes.Rows().size(), 1);
    }

    void courseCompletion_data() {
        QTest::addColumn<int>("perMille");
        QTest::addColumn<QString>("text");
        QTest::newRow("none stored") << -1 << "";
        QTest::newRow("nothing yet") << 0 << "0 % done";
        QTest::newRow("rounded down") << 429 << "42 % done";
        QTest::newRow("all") << 1000 << "100 % done";
    }
    void courseCompletion() {
        QFETCH(int, perMille);
        QFETCH(QString, text);
        WCourse row(nullptr, "L", "C", folder_.path(), CourseInfo::Parse(R"({"name":"Optics"})"), nullptr);
        row.resize(320, 80);
        row.SetCompletion(perMille);
        QCOMPARE(row.CompletionLabel() ? row.CompletionLabel()->text().mid(1) : QString(), text);
        const QImage image = row.grab().toImage();
        const QColor accent(QLatin1String(kBuild.accentColor));
        QCOMPARE(image.pixelColor(0, image.height() - 1).rgb() == accent.rgb(), perMille > 0);
    }
};

VX_LIBRARY_TEST_MAIN(TestLearnerPage)
#include "tst_learnerpage.moc"
