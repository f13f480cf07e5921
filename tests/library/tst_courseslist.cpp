/*
 * Runs the course list page, its rows and the side panel around them against real database tables
 * and a temporary folder. A test usually writes its courses with Store, which replaces what an
 * earlier test stored, then calls Reload so that the page builds rows from those tables. It then
 * acts on a row or a button and checks three places that must agree: the widgets, the tables and
 * the files on disk. The position of a course in the stored list fixes its two ids and its folder,
 * so the assertions can name them without asking the page. Dialogs are found among the visible
 * top-level widgets, so none may stay open from one test to the next.
 */
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTranslator>
#include <QVariant>

#include "core/HelpSite.h"
#include "library/SCourse.h"
#include "library/SCourses.h"
#include "library/WCourse.h"
#include "library/WPane.h"
#include "library/WSide.h"
#include "model/CaptionStore.h"
#include "model/CaptionTracks.h"
#include "model/CourseInfo.h"
#include "model/CueIndex.h"
#include "model/JsonRead.h"
#include "model/LearnerStore.h"
#include "model/PackageState.h"
#include "support/LibraryTestMain.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

namespace {
// One course to store. Tests fill it by position, as in {"Orphan", 9000, false}, so the order of
// the fields matters and a new one belongs at the end.
struct Course {
    QString name;
    QVariant last;        // null: never opened
    bool package = true;  // false: the package row is missing
    QString desc = QString();
    QJsonArray content = QJsonArray();  // the course's content array
    QString picture = QString();        // the course's own picture
};

// A media item of a content array whose file is `hex` + ".vexa".
QJsonObject Media(const QString& hex, const QString& picture = QString()) {
    return QJsonObject{
        {"type", "vid"},           {"_id", hex},    {"name", hex}, {"stat", 1}, {"size", QJsonArray{1, 1}},
        {"cdn", QJsonArray{1, 0}}, {"img", picture}};
}

// Twelve bytes made from 0x100 + i, padded to 24 hex digits: Lid(0) ends in 0100 and Lid(89) in
// 0159. Cid starts at 0x200, so the two ranges stay apart while i is below 256.
QByteArray Lid(int i) {
    return QByteArray::fromHex(QByteArray::number(0x100 + i, 16).rightJustified(24, '0'));
}
QByteArray Cid(int i) {
    return QByteArray::fromHex(QByteArray::number(0x200 + i, 16).rightJustified(24, '0'));
}

// Replaces the stored courses with the given ones. Course i gets Lid(i), Cid(i) and the folder
// storage/i, which is only written as a path and not created. A QVERIFY that fails in here leaves
// this function alone; the calling test is marked as failed but runs on.
void Store(const QList<Course>& courses, const QString& storage) {
    QSqlQuery q;
    q.exec("DELETE FROM courses");
    q.exec("DELETE FROM packages");
    q.exec("DELETE FROM downloads");
    for (int i = 0; i < courses.size(); ++i) {
        const Course& c = courses.at(i);
        // Without this row the course is still inserted below, which gives a course that has no
        // package.
        if (c.package) {
            q.prepare("INSERT INTO packages (lid, user, info) VALUES (?, '{}', '{}')");
            q.addBindValue(Lid(i));
            QVERIFY(q.exec());
        }
        q.prepare("INSERT INTO courses (lid, cid, info, path, last, data) VALUES (?, ?, ?, ?, ?, ?)");
        q.addBindValue(Lid(i));
        q.addBindValue(Cid(i));
        q.addBindValue(
            QString::fromUtf8(QJsonDocument(QJsonObject{{"name", c.name}, {"desc", c.desc}, {"img", c.picture}})
                                  .toJson(QJsonDocument::Compact)));
        q.addBindValue(storage + "/" + QString::number(i));
        // A null QVariant is stored as SQL NULL, the state of a course that was never opened.
        q.addBindValue(c.last);
        q.addBindValue(QJsonDocument(c.content).toJson(QJsonDocument::Compact));
        QVERIFY(q.exec());
    }
}

// Names in the order of the page's rows, in the lower-case form used for searching. Visibility is
// read with isHidden, which tells whether the row itself was hidden; isVisible would be false for
// every row while the page has not been shown.
QStringList Names(SCourses& page, bool visibleOnly = false) {
    QStringList out;
    for (WCourse* row : page.Rows())
        if (!visibleOnly || !row->isHidden()) out << row->SearchName();
    return out;
}

// Returns the first visible dialog, or null when there is none. With two open at once the choice
// would depend on the order of the top-level widgets.
WDialog* OpenDialog() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<WDialog*>(w); d && d->isVisible()) return d;
    return nullptr;
}

// Clicks the button with exactly this text in the open dialog. A missing dialog or button fails
// the test, but ends only this helper and not its caller.
void Press(const QString& text) {
    WDialog* dialog = OpenDialog();
    QVERIFY(dialog);
    for (QPushButton* b : dialog->ButtonRow()->findChildren<QPushButton*>())
        if (b->text() == text) {
            // Leaves right after the click, because the click may close the dialog that holds the
            // remaining buttons.
            b->click();
            return;
        }
    QFAIL(qPrintable("no button " + text));
}

// Gives -1 when the query yields no row, so a broken statement can't pass for a count of zero.
int Count(const char* sql) {
    QSqlQuery q(QString::fromLatin1(sql));
    return q.next() ? q.value(0).toInt() : -1;
}
}  // namespace

// Lets a list of courses be a column of test data. It has to stand at global scope and before the
// first use of the column.
Q_DECLARE_METATYPE(QList<Course>)

class TestCoursesList : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls init and cleanup around each test function and also around each row of its
    // data, so each row starts with a new page.
    void init();
    void cleanup();
    void listing_data();
    void listing();
    void search_data();
    void search();
    void typedSearchIsLowered();
    void rowTexts();
    void clicks();
    void menuEntries();
    void deleteCourseKeepsFiles();
    void deleteFilesKeepsCourse();
    void deleteFilesTakesOnlyTheCoursesOwn_data();
    void deleteFilesTakesOnlyTheCoursesOwn();
    void deleteFilesNeedsAFolder();
    void changeStorageLocation();
    void sidePanelPages();
    void englishWordings();
    void manyCoursesMadeInBatches();
    void deletionsAndNotes();

private:
    // One folder for the whole run: files made by one test or data row are still there for the
    // next, unless something removes them.
    QTemporaryDir storage_;
    SCourses* page_ = nullptr;
};

void TestCoursesList::init() {
    page_ = new SCourses;
    page_->resize(350, 600);
}

// The page goes first, then the dialogs that are still open. The loop ends because a deleted
// widget leaves the list of top-level widgets. A dialog left by a failed test would otherwise be
// the one OpenDialog finds in the next.
void TestCoursesList::cleanup() {
    delete page_;
    while (WDialog* d = OpenDialog()) delete d;
}

void TestCoursesList::listing_data() {
    QTest::addColumn<QList<Course>>("courses");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("newest opening first")
        << QList<Course>{{"Old", 1000}, {"New", 5000}, {"Mid", 3000}} << QStringList{"new", "mid", "old"};
    QTest::newRow("never opened after all opened")
        << QList<Course>{{"Never", QVariant()}, {"Opened", 1}} << QStringList{"opened", "never"};
    // The orphan has the latest opening, so it would stand first if the missing package did not
    // keep it out.
    QTest::newRow("missing package not listed")
        << QList<Course>{{"Orphan", 9000, false}, {"Kept", 1}} << QStringList{"kept"};
    QTest::newRow("nothing to list") << QList<Course>{{"Orphan", 9000, false}} << QStringList{};
}

void TestCoursesList::listing() {
    QFETCH(QList<Course>, courses);
    QFETCH(QStringList, listed);
    Store(courses, storage_.path());
    // Reload reports whether there is at least one course to list: false for the orphan alone,
    // true as soon as one course has its package.
    QCOMPARE(page_->Reload(), !listed.isEmpty());
    QCOMPARE(Names(*page_), listed);
    // An empty list keeps the page in sight with the way to add a course instead of rows.
    QVERIFY(!page_->isHidden());
    QCOMPARE(page_->EmptyHint() != nullptr, listed.isEmpty());
    QVERIFY(page_->BackButton()->isHidden());
}

void TestCoursesList::search_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("visible");
    QTest::newRow("empty shows all") << "" << QStringList{"abc course", "other", "third"};
    QTest::newRow("name, lowered") << "abc" << QStringList{"abc course"};
    // The letters "div" occur only in the tags of the second description, so this row shows that
    // the markup is searched along with the words.
    QTest::newRow("raw description markup") << "div" << QStringList{"other"};
    // The descriptions have a capital P, so they must be lowered before the comparison for this to
    // match.
    QTest::newRow("description words") << "portraits" << QStringList{"other", "third"};
    QTest::newRow("no match") << "zzz" << QStringList{};
}

void TestCoursesList::search() {
    QFETCH(QString, text);
    QFETCH(QStringList, visible);
    Store({{"ABC Course", 3, true, "<p>Landscapes</p>"},
           {"Other", 2, true, "<div>Portraits</div>"},
           {"Third", 1, true, "Portraits again"}},
          storage_.path());
    QVERIFY(page_->Reload());
    // Hides every row first. The search under test then has to bring rows back as well as hide
    // them, which a search on a fresh list would not show.
    page_->Search("zzz");
    page_->Search(text);
    QCOMPARE(Names(*page_, true), visible);
}

void TestCoursesList::typedSearchIsLowered() {
    Store({{"ABC Course", 2}, {"Other", 1}}, storage_.path());
    QVERIFY(page_->Reload());
    page_->show();
    page_->SearchButton()->click();
    QTest::keyClicks(page_->Field(), "ABC");
    // The typed text may take effect some time after the last key, so the check is repeated while
    // events run. Until the filter applies, both courses are visible.
    QTRY_COMPARE_WITH_TIMEOUT(Names(*page_, true), QStringList{"abc course"}, 5000);
    // Reloading resets the search and shows every course again.
    QVERIFY(page_->Reload());
    QVERIFY(page_->Field()->text().isEmpty());
    QCOMPARE(Names(*page_, true), QStringList({"abc course", "other"}));
}

void TestCoursesList::rowTexts() {
    const QString longName = "A Very Long Course Name That Goes On And On Past Any Reasonable Width Of The Panel";
    Store({{longName, 1, true, ""}}, storage_.path());
    QVERIFY(page_->Reload());
    WCourse* row = page_->Rows().first();
    // The name begins with an invisible direction mark, left-to-right or right-to-left according
    // to the setting.
    const QString mark = QString(QChar(Settings::Shared().leftToRight ? 0x200E : 0x200F));
    QVERIFY(row->NameLabel()->text().startsWith(mark));
    // The name ends in an ellipsis. Mark and ellipsis add two characters, so a text shorter than
    // the full name has lost at least three of its own.
    QVERIFY(row->NameLabel()->text().endsWith(QChar(0x2026)));
    QVERIFY(row->NameLabel()->text().size() < longName.size());
    QCOMPARE(row->NameLabel()->toolTip(), longName.toLower());
    // The description label is there even for an empty description.
    QCOMPARE(row->DescLabel()->text(), "<div style='line-height: 1.1;'>" + mark + "</div>");
    QCOMPARE(row->DescLabel()->textInteractionFlags(), Qt::NoTextInteraction);
}

void TestCoursesList::clicks() {
    Store({{"One", 2}, {"Two", 1}}, storage_.path());
    QVERIFY(page_->Reload());
    page_->show();
    QSignalSpy clicked(page_, &SCourses::CourseClicked);
    // "Two" was opened earlier than "One", so it is second in the list and also second in the
    // store; that is why Lid(1) and Cid(1) are expected.
    WCourse* second = page_->Rows().at(1);
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(clicked.at(0).at(0).toByteArray(), Lid(1));
    QCOMPARE(clicked.at(0).at(1).toByteArray(), Cid(1));
    // Disabling the page disables its rows too, and a disabled widget ignores the mouse, so the
    // count stays at one.
    page_->setEnabled(false);  // a course is opening
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

void TestCoursesList::menuEntries() {
    Store({{"One", 1}}, storage_.path());
    QVERIFY(page_->Reload());
    WCourse* row = page_->Rows().first();
    QMenu* menu = row->BuildMenu();
    QStringList entries;
    for (QAction* a : menu->actions()) entries << a->text();
    // No translation is installed here, so the entries are the source texts; in English the first
    // one reads differently.
    QCOMPARE(entries, QStringList({"Support Page", "Show Storage Location", "Change Storage Location", "Delete Files",
                                   "Delete Course"}));
    delete menu;
    // The path is built from both ids as 24 hex digits each: 0x100 for the package, then 0x200 for
    // the course.
    QCOMPARE(row->SupportUrl(), "https://" + HelpSite::Base() + "/000000000000000000000100/000000000000000000000200");
}

void TestCoursesList::deleteCourseKeepsFiles() {
    Store({{"Keep Me", 2}, {"Delete Me", 1}}, storage_.path());
    QVERIFY(QDir().mkpath(storage_.path() + "/1/data"));
    QSqlQuery q;
    q.prepare("INSERT INTO downloads (lid, cid, mid, low, size, name) VALUES (?, ?, x'01', 0, 5, 'n')");
    q.addBindValue(Lid(1));
    q.addBindValue(Cid(1));
    QVERIFY(q.exec());
    QVERIFY(page_->Reload());
    QSignalSpy reload(page_, &SCourses::ReloadRequested);
    // The course opened earlier comes second, which is also index 1 in the store: its folder is
    // storage/1 and its ids are Lid(1) and Cid(1).
    WCourse* row = page_->Rows().at(1);

    // The call returns while its dialog is still open, which is what lets the next line press a
    // button in it.
    row->AskDeleteCourse();
    Press("Cancel");
    QCOMPARE(Count("SELECT count(*) FROM courses"), 2);

    row->AskDeleteCourse();
    Press("Delete Course");
    QCOMPARE(Count("SELECT count(*) FROM courses"), 1);
    // wait() counts only signals that arrive while it waits. A reload requested directly from
    // within the click would fail here.
    QVERIFY(reload.wait(2000));  // the side panel returns to the list a moment later
    QVERIFY(QFileInfo(storage_.path() + "/1/data").isDir());
    QCOMPARE(Count("SELECT count(*) FROM downloads"), 1);
    // The package row outlives its course: only the row in courses is deleted.
    QCOMPARE(Count("SELECT count(*) FROM packages"), 2);
    QVERIFY(page_->Reload());
    QCOMPARE(Names(*page_), QStringList{"keep me"});
}

void TestCoursesList::deleteFilesKeepsCourse() {
    Course course{"Course", 1};
    // Lists the file in the course's content, which is what makes it one of the course's own
    // files.
    course.content = QJsonArray{Media("0a0b")};
    Store({course}, storage_.path());
    const QString folder = storage_.path() + "/0";
    QVERIFY(QDir().mkpath(folder + "/data"));
    QFile f(folder + "/0a0b.vexa");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // A caption track kept and indexed: its file and its words go with the files.
    QVERIFY(QDir().mkpath(folder + "/captions"));
    QFile track(folder + "/captions/0a0b.en.vtt");
    QVERIFY(track.open(QIODevice::WriteOnly));
    track.write("WEBVTT\n\n00:01.000 --> 00:02.000\nlighthouse\n");
    track.close();
    // Reads one cue from the file just written and puts it in the index. The search below proves
    // that the word was there, so its absence after the delete means something.
    QCOMPARE(
        CaptionTracks::TakeStored({Lid(0), Cid(0), QByteArray::fromHex("0a0b"), "en", 0}, folder, "0a0b.en.vtt").cues,
        1);
    QCOMPARE(CueIndex::Find(Lid(0), Cid(0), "lighthouse", 5).size(), 1);
    QVERIFY(page_->Reload());
    WCourse* row = page_->Rows().first();

    row->AskDeleteFiles();
    // The question names the course by its lower-case name, put in place of %1 in "Delete %1
    // Files?".
    QVERIFY(qobject_cast<QLabel*>(OpenDialog()->Body())->text().contains("Delete course Files?"));
    Press("Cancel");
    QVERIFY(QFile::exists(folder + "/0a0b.vexa"));

    row->AskDeleteFiles();
    Press("Delete Files");
    // Nothing but the course's own files was in there, so the folder itself goes too.
    QVERIFY(!QFileInfo::exists(folder));
    QVERIFY(CueIndex::Find(Lid(0), Cid(0), "lighthouse", 5).isEmpty());
    QVERIFY(CaptionStore::Files(Lid(0), Cid(0)).isEmpty());
    QVERIFY(storage_.path() != folder && QFileInfo(storage_.path()).isDir());
    QVERIFY(page_->Reload());
    QCOMPARE(Names(*page_), QStringList{"course"});
}

void TestCoursesList::deleteFilesTakesOnlyTheCoursesOwn_data() {
    // Two courses in one folder beside a file of the learner's; the first course's files are deleted.
    QTest::addColumn<QStringList>("files");  // made in the shared folder before the delete
    QTest::addColumn<QStringList>("left");   // what must remain after it
    const QStringList first{"0a01.vexa", "0a01L.vexa", "0a02.vexa", "data/first.png", "data/cover.png"};
    const QStringList second{"0b01.vexa", "0b01L.vexa", "data/second.png"};
    // These belong to neither course. "0c01.vexa" has the ending of a media file but no content
    // array lists it, so the ending alone must not be enough to delete it.
    const QStringList mine{"notes.txt", "data/mine.png", "0c01.vexa"};
    QTest::newRow("shared folder") << first + second + mine << second + mine;
    // The second course still names this picture, so deleting the first course's files has to
    // leave it.
    QTest::newRow("a picture both courses name")
        << first + second + QStringList{"data/both.png"} + mine << second + QStringList{"data/both.png"} + mine;
    // With both pictures gone, the data folder is empty and must go, while the shared folder stays
    // for the note.
    QTest::newRow("only the learner's file beside it") << first + QStringList{"notes.txt"} << QStringList{"notes.txt"};
    // Files that the course lists but that are not on disk must not stop the others from being
    // deleted.
    QTest::newRow("the course's files, not all there") << QStringList{"0a01.vexa", "data/cover.png"} + mine << mine;
}

void TestCoursesList::deleteFilesTakesOnlyTheCoursesOwn() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, left);
    Course first{"first", 2};
    first.picture = "cover.png";
    // The first entry has no id and no picture, so the delete has to pass over entries that stand
    // for no file.
    first.content = QJsonArray{QJsonObject{{"type", "seg"}, {"name", "one"}, {"stat", 1}}, Media("0a01", "first.png"),
                               Media("0a02", "both.png")};
    Course second{"second", 1};
    second.content = QJsonArray{Media("0b01", "second.png"), Media("0b02", "both.png")};
    Store({first, second}, storage_.path());
    const QString folder = storage_.path() + "/shared";
    QSqlQuery q;
    // There is no WHERE, so both courses move to the one folder. This runs before Reload, from
    // which the rows are built.
    q.prepare("UPDATE courses SET path = ?");
    q.addBindValue(folder);
    QVERIFY(q.exec());
    QDir(folder).removeRecursively();  // what an earlier row left
    QVERIFY(QDir().mkpath(folder + "/data"));
    for (const QString& name : files) {
        QFile f(folder + "/" + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    QVERIFY(page_->Reload());
    WCourse* row = page_->Rows().first();
    QCOMPARE(row->SearchName(), QString("first"));

    row->AskDeleteFiles();
    Press("Delete Files");
    QStringList found;
    for (QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        found << it.next().mid(folder.size() + 1);
    found.sort();
    // The directory iterator promises no order, so both lists are sorted before they are compared.
    left.sort();
    QCOMPARE(found, left);
    // The course stays listed, with both its rows in the database.
    QVERIFY(page_->Reload());
    QCOMPARE(Names(*page_), (QStringList{"first", "second"}));
    QCOMPARE(QFileInfo::exists(folder), !left.isEmpty());
    // The data folder may remain only while something is left in it.
    QCOMPARE(QFileInfo::exists(folder + "/data"), left.join(' ').contains("data/"));
}

void TestCoursesList::deleteFilesNeedsAFolder() {
    // A course whose path is empty or relative must not delete the folder the program runs in.
    QTemporaryDir cwd;
    const QString before = QDir::currentPath();
    // A relative path is resolved against the current directory, so the test moves into a
    // throwaway one; a wrong delete could then reach only the marker and the folder made here.
    QVERIFY(QDir::setCurrent(cwd.path()));
    QFile marker(cwd.filePath("marker"));
    QVERIFY(marker.open(QIODevice::WriteOnly));
    marker.close();
    for (const QString& path : {QString(), QString("relative")}) {
        QVERIFY(QDir().mkpath(cwd.filePath("relative")));
        Store({{"Course", 1}}, storage_.path());
        QSqlQuery q;
        q.prepare("UPDATE courses SET path = ?");
        q.addBindValue(path);
        QVERIFY(q.exec());
        QVERIFY(page_->Reload());
        // DeleteFiles refuses both paths by returning false, and the checks that follow confirm
        // that nothing was removed.
        QVERIFY(!page_->Rows().first()->DeleteFiles());
        QVERIFY(QFile::exists(cwd.filePath("marker")));
        QVERIFY(QFileInfo(cwd.filePath("relative")).isDir());
    }
    // Goes back before the temporary directory is destroyed, so that the process does not stay in
    // a removed one.
    QDir::setCurrent(before);
}

void TestCoursesList::changeStorageLocation() {
    Store({{"Course", 1}}, storage_.path());
    QVERIFY(page_->Reload());
    WCourse* row = page_->Rows().first();
    const QString old = row->Path();
    row->ChangeStorageLocation(QString());  // the chooser was cancelled
    QCOMPARE(row->Path(), old);
    // The path is held by the row and by the table; both are checked, after the cancel and after
    // the change.
    QSqlQuery q("SELECT path FROM courses");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), old);

    const QString moved = storage_.path() + "/elsewhere";
    row->ChangeStorageLocation(moved);
    QCOMPARE(row->Path(), moved);
    QVERIFY(q.exec("SELECT path FROM courses") && q.next());
    QCOMPARE(q.value(0).toString(), moved);
    QVERIFY(!QFileInfo::exists(moved));  // nothing is moved or created
}

void TestCoursesList::sidePanelPages() {
    Store({{"Course", 1}}, storage_.path());
    // The panel has a course page and a list page of its own, so page_ plays no part in this test.
    WSide side;
    side.resize(350, 600);
    side.show();
    QCOMPARE(side.objectName(), QString("side"));
    QCOMPARE(side.width(), 350);
    QVERIFY(side.CoursesPage()->isVisible());
    QVERIFY(!side.CoursePage()->isVisible());

    auto* downloads = new WPane;
    auto* settings = new WPane;
    side.SetPages(downloads, settings);
    QSignalSpy logo(&side, &WSide::LogoRequested);
    side.CoursesPage()->DownloadsButton()->click();
    QCOMPARE(logo.size(), 1);
    QVERIFY(downloads->isVisible());
    QVERIFY(!side.CoursesPage()->isVisible());
    downloads->BackButton()->click();  // back to the list, which reloads
    QVERIFY(!downloads->isVisible());
    QVERIFY(side.CoursesPage()->isVisible());
    side.CoursesPage()->SettingsButton()->click();
    // One request for each opening of downloads or settings. The total of two also shows that
    // going back to the list asked for none.
    QCOMPARE(logo.size(), 2);
    QVERIFY(settings->isVisible());
    settings->BackButton()->click();
    QVERIFY(side.CoursesPage()->isVisible());

    QSignalSpy open(&side, &WSide::CourseClicked);
    // The click only reports which course was chosen. The list stays until OpenCourse is called,
    // as the window would do.
    QTest::mouseClick(side.CoursesPage()->Rows().first(), Qt::LeftButton);
    QCOMPARE(open.size(), 1);

    // The window opens the course: the list gives way to the course page.
    side.OpenCourse(storage_.path(), CourseInfo::Parse(R"({"name":"Course"})"),
                    JsonRead::ParseArray(R"([{"type":"vid","stat":1,"_id":"0a","cdn":[1],"size":[10,0]}])"),
                    PackageState());
    QVERIFY(side.CoursePage()->isVisible());
    QVERIFY(!side.CoursesPage()->isVisible());
    QSignalSpy item(&side, &WSide::ItemClicked);
    QSignalSpy queue(&side, &WSide::AddDownloadRequested);
    QTest::mouseClick(side.CoursePage()->Rows().first(), Qt::LeftButton);
    QCOMPARE(item.size(), 1);
    auto* media = qobject_cast<WMedia*>(side.CoursePage()->Rows().first());
    QMenu* menu = media->BuildMenu();
    // The course's file was never made, so the first entry of the menu is the one that asks for a
    // download.
    menu->actions().first()->trigger();
    delete menu;
    QCOMPARE(queue.size(), 1);
    QSignalSpy back(&side, &WSide::BackToCourses);
    // The button reports the wish to go back; the test then makes the switch itself through
    // ShowCoursesList.
    side.CoursePage()->BackButton()->click();
    QCOMPARE(back.size(), 1);
    side.ShowCoursesList();  // what the window's CloseCourse ends with
    QVERIFY(!side.CoursePage()->isVisible());
    QVERIFY(side.CoursesPage()->isVisible());
    // The list can be disabled while a course opens, so it has to be usable again on return.
    QVERIFY(side.CoursesPage()->isEnabled());
}

void TestCoursesList::englishWordings() {
    // The English translation gives the wordings the user reads.
    QTranslator english;
    QVERIFY(english.load(":/qm/English"));
    QCoreApplication::installTranslator(&english);
    // Each entry holds the context, the source text and the expected English. The %1 stays as it
    // is, since translate does not fill it in.
    const struct {
        const char* context;
        const char* key;
        const char* english;
    } rows[] = {
        {"WCourse", "Support Page", "Package Support Page"},
        {"WCourse", "Delete %1 Files?", "Are you sure you want to delete %1 files?"},
        {"WCourse", "Delete %1 Course?",
         "Deleting the course will not delete its files. Are you sure you want to delete %1?"},
        {"WMedia", "Delete %1 File?", "Are you sure you want to delete %1 files?"},
        {"SCourses", "Courses List", "Courses List"},
    };
    for (const auto& row : rows)
        QCOMPARE(QCoreApplication::translate(row.context, row.key), QString::fromUtf8(row.english));
    // Keeps the English texts out of the tests that run later in this process.
    QCoreApplication::removeTranslator(&english);
}

// Hundreds of courses: the first rows at once, the rest while idle, in order; a search or Rows()
// before the batches end sees every course; each row shows its stored completion.
void TestCoursesList::manyCoursesMadeInBatches() {
    QList<Course> courses;
    // Names are padded to two digits, and the opening time falls from 1000 to 911, so the
    // newest-first order is also the numeric order.
    for (int i = 0; i < 90; ++i)
        courses.append({QStringLiteral("Course %1").arg(i, 2, 10, QLatin1Char('0')), 1000 - i});
    Store(courses, storage_.path());
    // Goes to the last course, whose row is made in a late batch, to show that those rows get
    // their completion as well.
    LearnerStore::SetCompletion(Lid(89), Cid(89), 640);
    QVERIFY(page_->Reload());
    QVERIFY(page_->PendingRows() > 0);
    // Counts the widgets that exist. Rows() can't be used for this, because it would first make
    // the rest.
    QVERIFY(page_->Content()->findChildren<WCourse*>().size() < 90);
    page_->Search(QStringLiteral("course 89"));
    QCOMPARE(Names(*page_, true), QStringList{"course 89"});
    QCOMPARE(page_->Rows().last()->Completion(), 640);
    // A course with no stored completion gives -1, which keeps it apart from a stored zero.
    QCOMPARE(page_->Rows().first()->Completion(), -1);

    QVERIFY(page_->Reload());
    // The second load tests the other way to finish: this wait runs the event loop and lets the
    // idle batches end on their own. Names comes only afterwards, since it calls Rows() and would
    // complete them itself.
    QTRY_COMPARE_WITH_TIMEOUT(page_->PendingRows(), 0, 10000);
    const QStringList names = Names(*page_);
    QCOMPARE(names.size(), 90);
    for (int i = 0; i < 90; ++i) QCOMPARE(names.at(i), QStringLiteral("course %1").arg(i, 2, 10, QLatin1Char('0')));
}

// Deleting a course's files keeps its notes and progress; deleting the course removes them, and only
// its own.
void TestCoursesList::deletionsAndNotes() {
    Store({{"Keep Me", 2}, {"Delete Me", 1}}, storage_.path());
    Note note;
    note.item = QByteArray::fromHex("0a");
    note.at = 1000;
    note.body = QStringLiteral("mine");
    // Both courses get the same note, place, watched span and caption choice, so the first serves
    // as the control when the second is deleted.
    for (int i : {0, 1}) {
        QVERIFY(LearnerStore::AddNote(Lid(i), Cid(i), note) > 0);
        QVERIFY(LearnerStore::SetLastItem(Lid(i), Cid(i), note.item));
        WatchedSpans spans(60000);
        // Marks the first 30000 of 60000 as watched, so there is a span that is not empty to keep
        // or to remove.
        spans.Add(0, 30000);
        QVERIFY(LearnerStore::SetItemWatched(Lid(i), Cid(i), note.item, spans));
        QVERIFY(CaptionStore::SetChoice(Lid(i), Cid(i), QStringLiteral("fa")));
    }
    bool chosen = false;
    QVERIFY(page_->Reload());
    WCourse* row = page_->Rows().at(1);
    QCOMPARE(row->SearchName(), QStringLiteral("delete me"));
    // DeleteFiles and DeleteCourse are called directly here and so act without the question that
    // the Ask methods put first.
    row->DeleteFiles();
    QCOMPARE(LearnerStore::CourseNotes(Lid(1), Cid(1)).size(), 1);
    QCOMPARE(LearnerStore::CourseWatched(Lid(1), Cid(1)).size(), 1);
    QCOMPARE(CaptionStore::Choice(Lid(1), Cid(1), &chosen), QStringLiteral("fa"));
    row->DeleteCourse();
    CaptionStore::Choice(Lid(1), Cid(1), &chosen);
    // The flag tells whether a choice is stored, so the check does not depend on what language is
    // returned without one.
    QVERIFY(!chosen);
    QCOMPARE(CaptionStore::Choice(Lid(0), Cid(0), &chosen), QStringLiteral("fa"));
    QVERIFY(LearnerStore::CourseNotes(Lid(1), Cid(1)).isEmpty());
    QVERIFY(LearnerStore::CourseWatched(Lid(1), Cid(1)).isEmpty());
    QCOMPARE(LearnerStore::CoursePlace(Lid(1), Cid(1)).item, QByteArray());
    QCOMPARE(LearnerStore::CourseNotes(Lid(0), Cid(0)).size(), 1);
    QCOMPARE(LearnerStore::CoursePlace(Lid(0), Cid(0)).item, note.item);
}

// Supplies the program's main for this class. The moc include after it is needed because a class
// with Q_OBJECT is declared in a source file and not in a header.
VX_LIBRARY_TEST_MAIN(TestCoursesList)
#include "tst_courseslist.moc"
