/*
 * Loads small course documents into an SCourse page and checks the rows and segments it builds,
 * their texts, gates, search results, clicks and menus. init() gives every test and every data row
 * a new page loaded with kContent, and cleanup() deletes it, while the temporary folder and the
 * shared settings outlive the single test. Rows inside segments are created when first asked for,
 * so the order of Row(), Rows() and Search() calls matters in several tests. User actions come out
 * as signals of the page, which the tests catch with spies instead of a main window.
 */
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

#include "core/BuildProfile.h"
#include "library/RowText.h"
#include "library/SCourse.h"
#include "library/WAction.h"
#include "library/WExam.h"
#include "library/WMedia.h"
#include "library/WSegHead.h"
#include "library/WSegment.h"
#include "library/WText.h"
#include "model/CourseInfo.h"
#include "model/JsonRead.h"
#include "model/PackageState.h"
#include "support/LibraryTestMain.h"
#include "ui/WDialog.h"

namespace {
// A course of three segments: one row before the first segment, gates, unlisted items, every kind.
const char* const kContent = R"([
  {"type":"txt","stat":1,"_id":"01","name":"Welcome","time":5,"desc":"<p> </p>","text":"<img src='/img/w.png'>"},
  {"type":"seg","stat":1,"name":"Lesson 1","desc":"<p>Intro segment</p>"},
  {"type":"vid","stat":1,"_id":"0a0b","name":"Opening Shot","time":59999,"cdn":[1,1],"size":[1000,0],
   "desc":"<p>About <a href='https://x.test'>light</a></p>"},
  {"type":"aud","stat":1,"_id":"0c","name":"Talk","time":600000,"cdn":[1]},
  {"type":"vid","stat":0,"_id":"0e","name":"Hidden","cdn":[1]},
  {"type":"Vid","stat":1,"_id":"0f","name":"Wrong Type","cdn":[1]},
  {"type":"vid","stat":1,"_id":"10","name":"No Hosts","cdn":[]},
  {"type":"exm","stat":1,"_id":"e1","name":"Quiz","time":3,"exam":{"preq":1,"time":60,"mark":50,"wait":5},
   "items":[{"_id":"aa","desc":"Q1","opts":["a","b"]}]},
  {"type":"seg","stat":1,"name":"Lesson 2"},
  {"type":"dls","stat":1,"_id":"11","name":"Handout"},
  {"type":"vid","stat":1,"_id":"0d","name":"Long Take","time":3600000,"cdn":[1]},
  {"type":"seg","stat":1,"name":"Empty"}
])";

// The expected row names and descriptions start with the same mark as the page's own, which
// depends on the shared direction setting.
QString Mark() {
    return RowText::DirectionMark(Settings::Shared().leftToRight);
}

// Converted to an image because QPixmap has no comparison by content. A label without a picture
// gives a null image.
QImage Pixmap(const QLabel* label) {
    return label->pixmap(Qt::ReturnByValue).toImage();
}

QList<WSegment*> Segments(SCourse& page) {
    return page.Segments();
}

// Hidden dialogs are passed over, so one that was closed but not yet deleted is not found again.
// Null when no dialog is open.
WDialog* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<WDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Looks in the button row alone and needs the exact text. The dialog must not be null, so callers
// verify it first.
QPushButton* DialogButton(WDialog* dialog, const QString& text) {
    for (QPushButton* b : dialog->ButtonRow()->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// A null menu reads as one without entries.
QStringList Entries(QMenu* menu) {
    QStringList out;
    if (menu)
        for (QAction* a : menu->actions()) out << a->text();
    return out;
}
}  // namespace

class TestCoursePage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rows_data();
    void rows();
    void blocks();
    void rowsMadeOnDemand();
    void rowTexts();
    void exams();
    void search_data();
    void search();
    void currentRow();
    void segmentToggle();
    void leftClickOpens();
    void mediaMenu_data();
    void mediaMenu();
    void mediaMenuActions();
    void reloadAndBrokenDocument();

private:
    // One folder for the whole run: a file that one test writes here is still there for the next.
    QTemporaryDir folder_;
    SCourse* page_ = nullptr;
    // Numbers start at 1 and count listed rows across all segments. Asking for a row may create
    // it.
    WContent* Row(int number) const { return page_->Row(number); }
    void Load(const char* content, const PackageState& state = PackageState()) {
        page_->Load(folder_.path(), CourseInfo::Parse(R"({"name":"Light and Shadow"})"), JsonRead::ParseArray(content),
                    state);
    }
};

// mediaMenu() changes the shared vlow setting, so it is put back before each test.
void TestCoursePage::init() {
    page_ = new SCourse;
    page_->resize(350, 800);
    Load(kContent);
    Settings::Shared().vlow = false;
}

// The page goes first: a dialog that belongs to it is deleted along with it, and the search
// afterwards finds just one that is still alive, such as one left open by a failed test.
void TestCoursePage::cleanup() {
    delete page_;
    page_ = nullptr;
    if (WDialog* d = OpenDialog()) delete d;
}

void TestCoursePage::rows_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("time");  // "" for no time label
    QTest::addColumn<int>("gate");      // number of the gating exam, 0 none
    QTest::addColumn<QString>("segment");
    // A text's time is in minutes, while the media rows below give milliseconds.
    QTest::newRow("top level text, 5 minutes") << 1 << "Welcome"
                                               << "WText"
                                               << "5:00" << 0 << "";
    // Seconds are cut, not rounded: 59999 ms is 59.999 s and shows as 0:59.
    QTest::newRow("59999 ms") << 2 << "Opening Shot"
                              << "WMedia"
                              << "0:59" << 0 << "Lesson 1";
    QTest::newRow("600000 ms") << 3 << "Talk"
                               << "WMedia"
                               << "10:00" << 0 << "Lesson 1";
    // The item itself says 3 minutes, but the exam's own 60 wins.
    QTest::newRow("exam's own minutes") << 4 << "Quiz"
                                        << "WExam"
                                        << "1:00:00" << 0 << "Lesson 1";
    // The exam in row 4 is a prerequisite, so it gates the rows after it, across the segment
    // border. Rows 1 to 3 and the exam itself have no gate.
    QTest::newRow("no time, gated") << 5 << "Handout"
                                    << "WText"
                                    << "" << 4 << "Lesson 2";
    QTest::newRow("3600000 ms, gated") << 6 << "Long Take"
                                       << "WMedia"
                                       << "1:00:00" << 4 << "Lesson 2";
}

void TestCoursePage::rows() {
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(QString, cls);
    QFETCH(QString, time);
    QFETCH(int, gate);
    QFETCH(QString, segment);
    // kContent has 12 entries: 3 are segments, and "Hidden", "Wrong Type" and "No Hosts" drop out,
    // which leaves 6. Rows() also creates the rows not made yet.
    QCOMPARE(page_->Rows().size(), 6);  // unlisted, unknown and host-less items make no row
    WContent* row = Row(number);
    QVERIFY(row);
    QCOMPARE(row->Number(), number);
    // Compares the exact class name, where a cast would also accept a subclass.
    QCOMPARE(QString(row->metaObject()->className()), cls);
    QCOMPARE(row->NameLabel()->text(), Mark() + QString::number(number) + ". " + name);
    QCOMPARE(row->NameLabel()->toolTip(), name);
    QCOMPARE(row->TimeLabel() ? row->TimeLabel()->text() : QString(), time);
    QCOMPARE(row->Gate() ? row->Gate()->Number() : 0, gate);
    QCOMPARE(row->Segment() ? row->Segment()->SearchName() : QString(), segment);
    if (row->Segment()) QCOMPARE(row->parentWidget(), row->Segment()->Body());
    else QCOMPARE(row->parentWidget(), page_->Scroll()->widget());
    // The kind icon is the icon table's entry for the item's type.
    const QList<QLabel*> labels = row->findChildren<QLabel*>();
    const QImage icon = Theme::Icon(row->Item().Type()).toImage();
    // Without this check a missing icon would pass, since its null image equals that of a label
    // with no picture.
    QVERIFY(!icon.isNull());
    QVERIFY(std::any_of(labels.begin(), labels.end(), [&](QLabel* l) { return Pixmap(l) == icon; }));
}

void TestCoursePage::blocks() {
    // Rows before the first segment stand above it; then the segments in order, collapsed.
    const QList<QWidget*> top =
        page_->Scroll()->widget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // The direct children come in the order they were added. Row 1 is among them although nothing
    // here asked for it, so loading creates the rows outside segments at once.
    QStringList order;
    for (QWidget* w : top) {
        if (auto* s = qobject_cast<WSegment*>(w)) order << "seg " + s->SearchName();
        else if (auto* r = qobject_cast<WContent*>(w)) order << QString::number(r->Number());
    }
    QCOMPARE(order, QStringList({"1", "seg Lesson 1", "seg Lesson 2", "seg Empty"}));
    const QList<WSegment*> segments = Segments(*page_);
    for (WSegment* s : segments) {
        QVERIFY(!s->Expanded());
        // isHidden() tells the widget's own state and so works before the page is shown;
        // isVisible() would be false for everything here.
        QVERIFY(s->Body()->isHidden());
        // Collapsed segments carry the "u" arrow and expanded ones the "d" arrow, in the build's
        // icon tone.
        QCOMPARE(Pixmap(s->Head()->Arrow()), Theme::Icon(QStringLiteral("u") + kBuild.iconTone).toImage());
    }
    QVERIFY(segments.at(0)->DescLabel());  // "Intro segment"
    QVERIFY(!segments.at(1)->DescLabel());
    QVERIFY(segments.at(2)->Body()->findChildren<WContent*>().isEmpty());  // an empty segment is still shown
    // A click on the empty segment opens its (empty) body.
    page_->show();
    QTest::mouseClick(segments.at(2)->Head(), Qt::LeftButton);
    QVERIFY(segments.at(2)->Expanded());
    QVERIFY(!segments.at(2)->Body()->isHidden());
}

namespace {
// What a segment's body shows, top to bottom: "desc" for its description, numbers for rows.
QStringList BodyOrder(WSegment* segment) {
    // Walks the layout and not the child list, because rows can be created out of order: row 6 may
    // exist before row 5 and must still stand below it. Layout items without a widget are skipped.
    QStringList out;
    QLayout* layout = segment->Body()->layout();
    for (int i = 0; i < layout->count(); ++i) {
        QWidget* w = layout->itemAt(i)->widget();
        if (auto* row = qobject_cast<WContent*>(w)) out << QString::number(row->Number());
        else if (w) out << w->objectName();
    }
    return out;
}
}  // namespace

void TestCoursePage::rowsMadeOnDemand() {
    const QList<WSegment*> segments = Segments(*page_);
    // Right after loading, the body holds its description and no rows.
    QCOMPARE(BodyOrder(segments.at(0)), QStringList{"desc"});
    // Counting creates nothing: the next body check finds row 6 alone, without row 5.
    QCOMPARE(page_->RowCount(), 6);
    // Asking for a gated row makes its gate too, each in its own segment.
    WContent* six = Row(6);
    QCOMPARE(BodyOrder(segments.at(1)), QStringList{"6"});
    QCOMPARE(BodyOrder(segments.at(0)), QStringList({"desc", "4"}));
    QCOMPARE(six->Gate(), Row(4));
    QCOMPARE(Row(5), Row(5));  // made once
    // Row 5 was created after row 6 but is placed above it.
    QCOMPARE(BodyOrder(segments.at(1)), QStringList({"5", "6"}));
    // Opening a segment makes the rest of its rows in their places.
    segments.at(0)->SetExpanded(true);
    QCOMPARE(BodyOrder(segments.at(0)), QStringList({"desc", "2", "3", "4"}));
    // Numbers outside 1 to 6 give null.
    QVERIFY(!Row(0) && !Row(7));
}

void TestCoursePage::rowTexts() {
    // An empty paragraph holding a space is no description.
    QVERIFY(!Row(1)->DescLabel());
    QLabel* desc = Row(2)->DescLabel();
    QVERIFY(desc);
    QVERIFY(desc->isHidden());  // until the row becomes current
    // The label holds the description after RowText has added the link style and the direction
    // mark, not the raw text of the document.
    QCOMPARE(desc->text(), RowText::DescriptionHtml("<p>About <a href='https://x.test'>light</a></p>", Mark()));
    QVERIFY(desc->text().startsWith(QStringLiteral("<style>a {color: ") + kBuild.linkColor));
    QVERIFY(desc->openExternalLinks());
    // Text pages read their pictures from the storage folder.
    QCOMPARE(static_cast<WText*>(Row(1))->Text(), "<img src='" + folder_.path() + "/data/w.png'>");
    auto* media = static_cast<WMedia*>(Row(3));
    // Audio and video rows share one class, so this flag is what tells them apart.
    QVERIFY(media->IsAudio());
    QVERIFY(!static_cast<WMedia*>(Row(2))->IsAudio());
    QCOMPARE(media->Folder(), folder_.path());
}

void TestCoursePage::exams() {
    auto* quiz = qobject_cast<WExam*>(Row(4));
    QVERIFY(quiz);
    QVERIFY(!quiz->Passed());
    QVERIFY(quiz->Prerequisite());
    QCOMPARE(quiz->PassMark(), 50);
    QCOMPARE(quiz->Minutes(), 60);
    QCOMPARE(quiz->WaitMinutes(), 5);
    QCOMPARE(quiz->QuestionCount(), 1);
    // 60 minutes times 60.
    QCOMPARE(quiz->Seconds(), qint64(3600));

    // Loading again replaces the rows, so the quiz pointer from above must not be used after this
    // line; Row(4) fetches the new one.
    Load(kContent, PackageState::Parse(R"({"exams":["e1"]})"));
    QVERIFY(qobject_cast<WExam*>(Row(4))->Passed());
    // A passed exam stays the gate of later rows. Gate() names the exam, and whether it still
    // blocks depends on Passed().
    QCOMPARE(Row(6)->Gate(), Row(4));
}

// Every search appears twice, with the rows created before it and with rows created after it,
// because both ways must give the same result.
void TestCoursePage::search_data() {
    QTest::addColumn<bool>("made");  // rows made before searching, or left to be made afterwards
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("rows");       // numbers of the rows left visible
    QTest::addColumn<QStringList>("segments");  // segments left visible
    QTest::newRow("empty shows all, made")
        << true << "" << QList<int>{1, 2, 3, 4, 5, 6} << QStringList{"Lesson 1", "Lesson 2", "Empty"};
    QTest::newRow("empty shows all, closed")
        << false << "" << QList<int>{1, 2, 3, 4, 5, 6} << QStringList{"Lesson 1", "Lesson 2", "Empty"};
    // Segment names are not searched: "lesson" occurs in two of them and in no row, so nothing
    // stays visible.
    QTest::newRow("lesson hides the segment named Lesson 1, made") << true << "lesson" << QList<int>{} << QStringList{};
    QTest::newRow("lesson hides the segment named Lesson 1, closed")
        << false << "lesson" << QList<int>{} << QStringList{};
    QTest::newRow("a row keeps its segment, made") << true << "shot" << QList<int>{2} << QStringList{"Lesson 1"};
    QTest::newRow("a row keeps its segment, closed") << false << "shot" << QList<int>{2} << QStringList{"Lesson 1"};
    // "href" stands just in the link tag of row 2's description, not in its visible text.
    QTest::newRow("raw description is searched, made") << true << "href" << QList<int>{2} << QStringList{"Lesson 1"};
    QTest::newRow("raw description is searched, closed") << false << "href" << QList<int>{2} << QStringList{"Lesson 1"};
    // A match in the segment's own description keeps the segment but does not bring back its rows.
    QTest::newRow("segment's own description, made") << true << "segment" << QList<int>{} << QStringList{"Lesson 1"};
    QTest::newRow("segment's own description, closed") << false << "segment" << QList<int>{} << QStringList{"Lesson 1"};
    QTest::newRow("row names are lowered, made") << true << "long take" << QList<int>{6} << QStringList{"Lesson 2"};
    QTest::newRow("row names are lowered, closed") << false << "long take" << QList<int>{6} << QStringList{"Lesson 2"};
    // Row 2 matches through its description, as "Opening Shot" has no "a". Row 4 stays hidden
    // although its question has an option "a", so questions are not searched.
    QTest::newRow("every matching row, not the first, made")
        << true << "a" << QList<int>{2, 3, 5, 6} << QStringList{"Lesson 1", "Lesson 2"};
    QTest::newRow("every matching row, not the first, closed")
        << false << "a" << QList<int>{2, 3, 5, 6} << QStringList{"Lesson 1", "Lesson 2"};
}

void TestCoursePage::search() {
    QFETCH(bool, made);
    QFETCH(QString, text);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, segments);
    if (made) page_->Rows();
    page_->Search("x-y-z");  // hide everything first: the search must show again what matches
    page_->Search(text);
    QList<int> shown;
    // When made is false, this call creates the segment rows after the search, and they must come
    // out hidden or visible as the search decided.
    for (WContent* row : page_->Rows())
        if (!row->isHidden()) shown << row->Number();
    QCOMPARE(shown, rows);
    QStringList shownSegments;
    for (WSegment* s : Segments(*page_)) {
        if (!s->isHidden()) shownSegments << s->SearchName();
        QVERIFY(!s->Expanded());  // searching neither opens nor closes segments
    }
    QCOMPARE(shownSegments, segments);
}

void TestCoursePage::currentRow() {
    WContent* row = Row(2);
    WSegment* segment = row->Segment();
    // Making a row current also opens its segment and locks the header, so the current row cannot
    // be folded away.
    row->SetCurrent(true);
    QVERIFY(row->styleSheet().contains(QStringLiteral("WContent {background: ") + kBuild.currentRowColor + "}"));
    QVERIFY(row->styleSheet().contains(QStringLiteral("color: ") + kBuild.currentRowTextColor));
    QVERIFY(!row->DescLabel()->isHidden());
    QVERIFY(segment->Expanded());
    QVERIFY(!segment->Body()->isHidden());
    QVERIFY(!segment->Head()->Clickable());
    // The faded arrow shows that the header takes no clicks.
    QCOMPARE(segment->Head()->ArrowOpacity(), 0.3);
    QCOMPARE(Pixmap(segment->Head()->Arrow()), Theme::Icon(QStringLiteral("d") + kBuild.iconTone).toImage());

    // The header of the segment holding the current row ignores clicks.
    page_->show();
    QTest::mouseClick(segment->Head(), Qt::LeftButton);
    QVERIFY(segment->Expanded());

    // Undoes the row's colors, its description and the header lock, while the segment stays open.
    row->SetCurrent(false);
    QVERIFY(row->styleSheet().isEmpty());
    QVERIFY(row->DescLabel()->isHidden());
    QVERIFY(segment->Head()->Clickable());
    QCOMPARE(segment->Head()->ArrowOpacity(), 0.999);
    QVERIFY(segment->Expanded());  // closing the item does not fold the segment
    // A top-level row has no segment to open.
    Row(1)->SetCurrent(true);
    QVERIFY(Row(1)->styleSheet().contains(kBuild.currentRowColor));
}

void TestCoursePage::segmentToggle() {
    page_->show();
    // "Lesson 2" holds no current row, so its header accepts clicks.
    WSegment* segment = Segments(*page_).at(1);
    QTest::mouseClick(segment->Head(), Qt::LeftButton);
    QVERIFY(segment->Expanded());
    QVERIFY(!segment->Body()->isHidden());
    QTest::mouseClick(segment->Head(), Qt::RightButton);  // only the left button toggles
    QVERIFY(segment->Expanded());
    QTest::mouseClick(segment->Head(), Qt::LeftButton);
    QVERIFY(!segment->Expanded());
    QVERIFY(segment->Body()->isHidden());
    QCOMPARE(Pixmap(segment->Head()->Arrow()), Theme::Icon(QStringLiteral("u") + kBuild.iconTone).toImage());
}

void TestCoursePage::leftClickOpens() {
    page_->show();
    QSignalSpy clicked(page_, &SCourse::ItemClicked);
    QTest::mouseClick(Row(1), Qt::LeftButton);
    QTest::mouseClick(Row(1), Qt::MiddleButton);
    // Two clicks, one signal: the middle button opens nothing.
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).value<WContent*>(), Row(1));
}

void TestCoursePage::mediaMenu_data() {
    QTest::addColumn<QString>("size");  // the item's `size` array
    QTest::addColumn<bool>("vlow");
    // A count of -1 makes no file, while 0 makes an empty one, which is a different case for the
    // menu.
    QTest::addColumn<int>("normal");  // bytes of the local normal file, -1 none
    QTest::addColumn<int>("low");     // bytes of the local low-complexity file, -1 none
    QTest::addColumn<QStringList>("entries");
    const QString add = "Add to Download List", del = "Delete File";
    QTest::newRow("no file") << "[1000,0]" << false << -1 << -1 << QStringList{add};
    // 400 of 1000 bytes: the download can still be completed and the part can be deleted, so both
    // entries appear.
    QTest::newRow("partial file") << "[1000,0]" << false << 400 << -1 << QStringList{add, del};
    QTest::newRow("complete file") << "[1000,0]" << false << 1000 << -1 << QStringList{del};
    // With a size of zero there is nothing to download and no file to delete.
    QTest::newRow("zero size, no file") << "[0,0]" << false << -1 << -1 << QStringList{};
    // The low size is 0, so the normal file is used in spite of vlow.
    QTest::newRow("vlow without a low file uses the normal one")
        << "[1000,0]" << true << 1000 << -1 << QStringList{del};
    QTest::newRow("vlow, low file complete") << "[1000,500]" << true << -1 << 500 << QStringList{del};
    // With a low size of 500 the menu looks at the low file alone. The complete normal file
    // neither removes the download entry nor adds the delete entry.
    QTest::newRow("vlow, only the normal file") << "[1000,500]" << true << 1000 << -1 << QStringList{add};
    // 3221225472 needs more than 32 bits; in a signed 32-bit number it would turn into
    // -1073741824. The empty local file still counts as present, hence the delete entry.
    QTest::newRow("over 2 GiB, 1 GiB present") << "[3221225472,0]" << false << 0 << -1 << QStringList{add, del};
}

void TestCoursePage::mediaMenu() {
    QFETCH(QString, size);
    QFETCH(bool, vlow);
    QFETCH(int, normal);
    QFETCH(int, low);
    QFETCH(QStringList, entries);
    // A separate folder for each data row, so files of one case cannot show up in the next.
    QTemporaryDir storage;
    page_->Load(
        storage.path(), CourseInfo(),
        JsonRead::ParseArray(
            QStringLiteral(R"([{"type":"vid","stat":1,"_id":"0a0b","cdn":[1,1],"size":%1}])").arg(size).toUtf8()),
        PackageState());
    // The page is already loaded here, so the menu has to respect a setting and files that change
    // after loading.
    Settings::Shared().vlow = vlow;
    // A failed QVERIFY in here leaves the lambda and not the test.
    auto put = [&](const QString& name, int bytes) {
        if (bytes < 0) return;
        QFile f(storage.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(bytes, 'x'));
    };
    // The names follow the media file rule: the identifier in lowercase hex, an "L" for the low
    // file, then ".vexa".
    put("0a0b.vexa", normal);
    put("0a0bL.vexa", low);
    auto* row = qobject_cast<WMedia*>(Row(1));
    QVERIFY(row);
    QMenu* menu = row->BuildMenu();
    // A row not watched yet always offers the learner's own mark, last.
    QCOMPARE(Entries(menu), entries + QStringList{"Mark as Watched"});
    delete menu;
}

void TestCoursePage::mediaMenuActions() {
    QSignalSpy add(page_, &SCourse::AddDownloadRequested);
    QSignalSpy remove(page_, &SCourse::DeleteFileRequested);
    auto* row = qobject_cast<WMedia*>(Row(2));
    {
        // The braces close the file, so its 7 bytes are written out before the menu is built. 7 of
        // 1000 bytes is a partial file, which gives both the download and the delete entry.
        QFile f(row->LocalFile());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("partial");
    }
    QMenu* menu = row->BuildMenu();
    QCOMPARE(menu->actions().size(), 3);  // and "Mark as Watched"
    menu->actions().at(0)->trigger();
    QCOMPARE(add.size(), 1);
    QCOMPARE(add.at(0).at(0).value<WMedia*>(), row);
    QCOMPARE(add.at(0).at(1).toInt(), 0);
    // The size sent along is the first entry of the item's size array.
    QCOMPARE(add.at(0).at(2).toLongLong(), qint64(1000));

    // "Delete File" asks first; only the dialog's "Delete File" asks the window to delete.
    menu->actions().at(1)->trigger();
    // The dialog has to open without waiting for an answer: trigger() returns first, and the test
    // then presses the buttons itself.
    WDialog* dialog = OpenDialog();
    QVERIFY(dialog);
    QVERIFY(qobject_cast<QLabel*>(dialog->Body()));
    QVERIFY(qobject_cast<QLabel*>(dialog->Body())->text().contains("Delete Opening Shot File?"));
    QVERIFY(DialogButton(dialog, "Cancel"));
    DialogButton(dialog, "Cancel")->click();
    // Cancelling sends no request. The next trigger must open a dialog again.
    QCOMPARE(remove.size(), 0);
    menu->actions().at(1)->trigger();
    dialog = OpenDialog();
    QVERIFY(dialog);
    DialogButton(dialog, "Delete File")->click();
    QCOMPARE(remove.size(), 1);
    QCOMPARE(remove.at(0).at(0).value<WMedia*>(), row);
    delete menu;

    // The menu's label entries trigger on a left release, as menus do.
    auto* entry = qobject_cast<WAction*>(row->BuildMenu()->actions().at(0));
    QVERIFY(entry);
    QTest::mouseClick(entry->Label(), Qt::LeftButton);
    QCOMPARE(add.size(), 2);
}

void TestCoursePage::reloadAndBrokenDocument() {
    // The guarded pointer turns null when the row is deleted, which a plain pointer could not
    // show.
    QPointer<WContent> old = Row(1);
    page_->Load(folder_.path(), CourseInfo::Parse("{broken"), JsonRead::ParseArray("[broken"), PackageState());
    // Both broken documents read as empty ones: no rows and no title, and the page stays usable
    // for the next Load().
    QVERIFY(page_->Rows().isEmpty());
    QVERIFY(page_->Title()->text().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(old.isNull(), 2000);  // the previous course's rows are gone
    Load(kContent);
    QCOMPARE(page_->Title()->text(), QString("Light and Shadow"));
    QCOMPARE(page_->Rows().size(), 6);
}

VX_LIBRARY_TEST_MAIN(TestCoursePage)
#include "tst_coursepage.moc"
