/*
 * Runs the vxtool import command on course folders written to a temporary directory, then checks
 * the exit code, the messages, the library database and the storage folder. What was stored is
 * mostly read back through the model classes, so the tests compare parsed values and not raw JSON.
 * A test builds a CourseFolder, writes it, calls RunVxtool and looks up the course by the single
 * lid and cid used here. The database tables are emptied before each test and each data row, while
 * the temporary directory lasts for the whole run, so tests need folder names of their own.
 */
#include <QSqlRecord>
#include <QtTest>

#include "library/SCourses.h"
#include "library/WCourse.h"
#include "model/CourseFiles.h"
#include "model/CourseInfo.h"
#include "model/CourseListing.h"
#include "model/CourseRecord.h"
#include "model/JsonRead.h"
#include "model/PackageInfo.h"
#include "model/PackageState.h"
#include "support/CourseFolderFixture.h"
#include "support/LibraryTestMain.h"

namespace {
// Both ids are 12 raw bytes, written in JSON and in the tool's messages as 24 hex digits. The
// folders that CourseFolder writes must carry this same pair, because CourseRow looks for no
// other.
const QByteArray kLid = QByteArray::fromHex("5f1e0c2a9b3d4e6f7a8b9c0d");
const QByteArray kCid = QByteArray::fromHex("a1b2c3d4e5f60718293a4b5c");
const char* const kVideoId = "00112233445566778899aabb";

// Builds the content.json array with the types seg, vid, txt and exm at indexes 0 to 3. The tests
// address the video as 1 and the exam as 3, so an element inserted before them breaks the lookups.
// The first size, 3221225472, is 3 * 2^30 and exceeds the signed 32-bit limit of 2147483647, so a
// narrowing on the way into the database shows up in roundTrip.
QJsonArray Content(const QString& firstName) {
    return QJsonArray{
        QJsonObject{{"type", "seg"}, {"stat", 1}, {"name", "Basics"}},
        QJsonObject{{"type", "vid"},
                    {"stat", 1},
                    {"_id", kVideoId},
                    {"name", firstName},
                    {"time", 90000},
                    {"size", QJsonArray{3221225472.0, 0}},
                    {"cdn", QJsonArray{3, 0}},
                    {"img", "v.png"}},
        QJsonObject{{"type", "txt"},
                    {"stat", 1},
                    {"_id", "aabbccddeeff001122334455"},
                    {"text", "<img src='/img/t.png'>"},
                    {"imgs", QJsonArray{"t.png"}}},
        QJsonObject{
            {"type", "exm"},
            {"stat", 1},
            {"_id", "0a0b0c0d0e0f101112131415"},
            {"exam", QJsonObject{{"preq", 1}, {"mark", 50}}},
            {"items", QJsonArray{QJsonObject{
                          {"_id", "ffeeddccbbaa998877665544"}, {"img", "q.png"}, {"opts", QJsonArray{"a", "b"}}}}}},
    };
}

// Reads the imported course together with its package. Both tables have lid and info columns, and
// a lookup by name in QSqlRecord returns the first match, so value("info") is the course's. The
// package's info has to be read by position: eight course columns take 0 to 7, then lid is 8, user
// 9 and info 10. A column added to courses shifts that index.
QSqlRecord CourseRow() {
    QSqlQuery q;
    q.prepare("SELECT * FROM courses AS c JOIN packages AS l ON c.lid = l.lid WHERE c.lid = ? AND c.cid = ?");
    // The ids are bound as byte arrays, hence as BLOBs. SQLite never treats a TEXT value as equal
    // to a BLOB, so binding the hex strings would find no row.
    q.addBindValue(kLid);
    q.addBindValue(kCid);
    q.exec();
    // An empty record stands for "no such course"; roundTrip tests for it before reading columns.
    return q.next() ? q.record() : QSqlRecord();
}
}  // namespace

class TestImport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void roundTrip();
    void captions();
    void reimportKeepsTheUsersState();
    void badInputLeavesDatabaseUnchanged_data();
    void badInputLeavesDatabaseUnchanged();
    void refusedImportWritesNothing();

private:
    QTemporaryDir work_;
    // Only describes a folder under work_; nothing reaches the disk until Write() is called, so a
    // test can still change content, course or package first. Files added with Put() come after
    // Write() in these tests.
    CourseFolder Folder(const QString& name) const {
        CourseFolder f;
        f.path = work_.filePath(name);
        f.content = Content("Exposure");
        return f;
    }
};

void TestImport::initTestCase() {
    QVERIFY(work_.isValid());
}

// Runs before each test function and each data row, so every import starts as the first one for
// its course. Files under work_ are not removed.
void TestImport::init() {
    QSqlQuery q;
    QVERIFY(q.exec("DELETE FROM courses"));
    QVERIFY(q.exec("DELETE FROM packages"));
}

void TestImport::roundTrip() {
    CourseFolder folder = Folder("course");
    folder.Write();
    // The cover and the question picture are supplied, while v.png and t.png from Content are left
    // out: the import must still succeed and name what is missing.
    folder.Put("data/cover.jpg", "cover");
    folder.Put("data/q.png", "question");
    folder.Put(QStringLiteral("media/%1.vexa").arg(kVideoId), QByteArray(1000, 'm'));
    // No element of the content has this id, so the file must stay behind.
    folder.Put("media/unrelated.vexa", "x");
    // Neither "storage" nor the folder below it exists yet, so the import has to create both
    // levels.
    const QString storage = work_.filePath("storage/course");

    // A fixed --last makes the stored time predictable; without the option the value can only be
    // checked as positive, as reimportKeepsTheUsersState does.
    const ToolRun run = RunVxtool({"import", "--storage", storage, "--last", "1700000000000", folder.path});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QVERIFY(run.out.contains("imported course"));
    QVERIFY(run.out.contains("3 rows listed"));
    QVERIFY(run.out.contains("v.png"));  // missing pictures are named

    // What the window's course query reads back is what the folder said.
    const QSqlRecord row = CourseRow();
    QVERIFY(!row.isEmpty());
    const CourseRecord record = CourseRecord::FromRecord(row);
    QCOMPARE(record.lid, kLid);
    QCOMPARE(record.cid, kCid);
    QCOMPARE(record.path, storage);
    QCOMPARE(record.last, Q_INT64_C(1700000000000));
    QVERIFY(record.opened);
    QCOMPARE(record.sync, qint64(0));
    const CourseInfo info = CourseInfo::Parse(record.info);
    QCOMPARE(info.name, QString("Light and Shadow"));
    // Build returns a row for each of the four elements in content order, so the indexes of
    // Content apply to the rows as well.
    const QVector<ListedRow> rows = CourseListing::Build(JsonRead::ParseArray(record.data));
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows.at(1).item.Size(0), Q_INT64_C(3221225472));  // survives the trip as 64 bits
    QCOMPARE(rows.at(3).item.Questions().size(), 1);
    // Column 10 is the package's info; by name this would return the course's info.
    QCOMPARE(PackageInfo::Parse(row.value(10).toByteArray()).token, QString("0123456789abcdef0123456789abcdef"));
    QVERIFY(PackageState::Parse(row.value("user").toByteArray()).Json().contains("exams"));

    // Files land where the player looks for them; nothing else is copied.
    QCOMPARE(QFileInfo(storage + "/" + CourseFiles::MediaFileName(rows.at(1).item, false)).size(), 1000);
    QVERIFY(!QFile::exists(storage + "/unrelated.vexa"));
    QVERIFY(QFile::exists(CourseFiles::ImagePath(storage, "cover.jpg")));
    QVERIFY(QFile::exists(CourseFiles::ImagePath(storage, "q.png")));

    // The courses list shows it.
    SCourses page;
    // Reload() builds the page from the same database the tool wrote to, and the course widgets
    // are then found as children of the page.
    QVERIFY(page.Reload());
    const QList<WCourse*> courses = page.findChildren<WCourse*>();
    QCOMPARE(courses.size(), 1);
    QCOMPARE(courses.first()->Lid(), kLid);
    QCOMPARE(courses.first()->Cid(), kCid);
    QCOMPARE(courses.first()->SearchName(), QString("light and shadow"));
}

// The tracks the content names come from captions/ (SubRip converted) to the storage folder's
// captions/; a track without a file or that cannot be read is named and left to the player.
void TestImport::captions() {
    CourseFolder folder = Folder("captioned");
    // QJsonArray::at() returns a copy, so the changed video has to be stored back at index 1
    // below.
    QJsonObject video = folder.content.at(1).toObject();
    // Five tracks for five outcomes: en is copied, fa exists only as .srt and is converted, de has
    // no file, it has a file without a valid cue, and ru names a path that leaves captions/. Only
    // the first two may count as copied.
    video.insert(
        "captions",
        QJsonArray{QJsonObject{{"lang", "en"}, {"file", "v.en.vtt"}}, QJsonObject{{"lang", "fa"}, {"file", "v.fa.vtt"}},
                   QJsonObject{{"lang", "de"}, {"file", "v.de.vtt"}}, QJsonObject{{"lang", "it"}, {"file", "v.it.vtt"}},
                   QJsonObject{{"lang", "ru"}, {"file", "../v.ru.vtt"}}});
    folder.content[1] = video;
    folder.Write();
    const QByteArray english = "WEBVTT\n\n00:01.000 --> 00:02.000\nHello\n";
    folder.Put("captions/v.en.vtt", english);
    folder.Put("captions/v.fa.srt", "1\n00:00:01,000 --> 00:00:02,000\n\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\n");
    // The time line has "->" instead of "-->", so it is not a WebVTT timing line and the file
    // holds no cue at all.
    folder.Put("captions/v.it.vtt", "WEBVTT\n\n00:05.000 -> 00:04.000\nno arrow, no cue\n");
    // This file sits exactly where "../v.ru.vtt" leads from captions/, so the track is left out
    // because of its name and not because the file is missing.
    folder.Put("v.ru.vtt", english);
    const QString storage = work_.filePath("storage/captioned");

    const ToolRun run = RunVxtool({"import", "--storage", storage, folder.path});
    QCOMPARE(run.code, 0);
    QVERIFY2(run.out.contains("2 caption tracks copied"), qPrintable(run.out));
    QVERIFY2(run.out.contains("v.de.vtt is not in captions/"), qPrintable(run.out));
    QVERIFY2(run.out.contains("v.it.vtt: no cues"), qPrintable(run.out));
    QStringList kept = QDir(storage + "/captions").entryList(QDir::Files);
    // Sorted by code unit so that the comparison does not depend on the order entryList() gives.
    kept.sort();
    QCOMPARE(kept, QStringList({"v.en.vtt", "v.fa.vtt"}));
    QFile en(storage + "/captions/v.en.vtt"), fa(storage + "/captions/v.fa.vtt");
    QVERIFY(en.open(QIODevice::ReadOnly) && fa.open(QIODevice::ReadOnly));
    QCOMPARE(en.readAll(), english);
    // The conversion adds the WEBVTT header, drops the cue number and turns the decimal comma into
    // a dot: 00:00:01,000 becomes 00:00:01.000. The UTF-8 text bytes pass through unchanged. The
    // English file is compared byte for byte, so its short times without hours must stay as they
    // were.
    QCOMPARE(fa.readAll(), QByteArray("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85\n"));
    QVERIFY(!QFile::exists(work_.filePath("storage/v.ru.vtt")));
}

// Imports a course, changes the two things that belong to the user (the passed exams and the
// location) directly in the database, then imports an edited folder with the same ids. Names and
// content must be replaced, while user, path and last keep their values.
void TestImport::reimportKeepsTheUsersState() {
    CourseFolder folder = Folder("course2");
    folder.Write();
    const QString storage = work_.filePath("storage/course2");
    const ToolRun first = RunVxtool({"import", "--storage", storage, folder.path});
    QCOMPARE(first.code, 0);
    QVERIFY(first.out.contains("imported course a1b2c3d4e5f60718293a4b5c of package 5f1e0c2a9b3d4e6f7a8b9c0d"));
    const qint64 firstLast = CourseRow().value("last").toLongLong();
    QVERIFY(firstLast > 0);

    // The user passes an exam and moves the course; a new edition of the course is then imported.
    QSqlQuery q;
    q.prepare("UPDATE packages SET user = ? WHERE lid = ?");
    // The id is the one Content gives its exm element, so the exam stays part of the new edition.
    q.addBindValue(QByteArray(R"({"exams":["0a0b0c0d0e0f101112131415"]})"));
    q.addBindValue(kLid);
    QVERIFY(q.exec());
    const QString moved = work_.filePath("moved");
    q.prepare("UPDATE courses SET path = ? WHERE lid = ? AND cid = ?");
    q.addBindValue(moved);
    q.addBindValue(kLid);
    q.addBindValue(kCid);
    QVERIFY(q.exec());

    folder.content = Content("Exposure, second edition");
    folder.course["info"] = QJsonObject{{"name", "Light and Shadow 2"}};
    folder.package["info"] = QJsonObject{{"name", "Bundle 2"}};
    folder.Write();
    // No --storage here: the tool must take the location from the stored row. The moved folder was
    // never created by the test, so finding moved/data afterwards proves where the files went.
    const ToolRun run = RunVxtool({"import", folder.path});
    QCOMPARE(run.code, 0);
    QVERIFY(run.out.contains("updated course"));

    const QSqlRecord row = CourseRow();
    QCOMPARE(CourseInfo::Parse(row.value("info").toByteArray()).name, QString("Light and Shadow 2"));
    QCOMPARE(CourseListing::Build(JsonRead::ParseArray(row.value("data").toByteArray())).at(1).item.Name(),
             QString("Exposure, second edition"));
    QCOMPARE(PackageInfo::Parse(row.value(10).toByteArray()).name, QString("Bundle 2"));
    QCOMPARE(row.value("path").toString(), moved);        // the user's location is kept
    QCOMPARE(row.value("last").toLongLong(), firstLast);  // and so is the last opening
    QVERIFY(
        PackageState::Parse(row.value("user").toByteArray()).IsPassed(QByteArray::fromHex("0a0b0c0d0e0f101112131415")));
    QVERIFY(QFileInfo(moved + "/data").isDir());

    // The constructor runs the statement at once. One row means that the second import updated the
    // course instead of adding another.
    QSqlQuery count("SELECT count(*) FROM courses");
    QVERIFY(count.next());
    QCOMPARE(count.value(0).toInt(), 1);
}

// Each row breaks either one file or one option, and names a part of the message that tells them
// apart. The 23-digit lid, for example, is the valid one without its last digit, and the next row
// replaces that digit with "g". For nested ids the message must also give the position, such as
// content.json[0].items[0].
void TestImport::badInputLeavesDatabaseUnchanged_data() {
    QTest::addColumn<QString>("file");  // file of the folder to overwrite ("" for none)
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("option");   // extra option: "storage-under-file", "missing-profile"
    QTest::addColumn<QString>("message");  // part of the error text
    QTest::newRow("malformed content") << "content.json" << QByteArray("[{\"type\":\"vid\",]") << ""
                                       << "content.json: malformed JSON";
    QTest::newRow("content not an array") << "content.json" << QByteArray("{}") << ""
                                          << "expected a JSON array";
    QTest::newRow("lid of 23 digits")
        << "package.json"
        << QByteArray(R"({"lid":"5f1e0c2a9b3d4e6f7a8b9c0","token":"0123456789abcdef0123456789abcdef"})") << ""
        << "\"lid\" must be a string of 24";
    QTest::newRow("lid with a non-hex digit")
        << "package.json"
        << QByteArray(R"({"lid":"5f1e0c2a9b3d4e6f7a8b9c0g","token":"0123456789abcdef0123456789abcdef"})") << ""
        << "\"lid\" must be";
    QTest::newRow("token too short") << "package.json"
                                     << QByteArray(R"({"lid":"5f1e0c2a9b3d4e6f7a8b9c0d","token":"01"})") << ""
                                     << "\"token\" must be";
    QTest::newRow("cid as a number") << "course.json" << QByteArray(R"({"cid":123,"info":{}})") << ""
                                     << "\"cid\" must be";
    QTest::newRow("course info missing") << "course.json" << QByteArray(R"({"cid":"a1b2c3d4e5f60718293a4b5c"})") << ""
                                         << "\"info\" must be a JSON object";
    QTest::newRow("item id of 4 digits") << "content.json" << QByteArray(R"([{"type":"vid","_id":"0a0b"}])") << ""
                                         << "content.json[0]: \"_id\" must be";
    QTest::newRow("question id wrong") << "content.json" << QByteArray(R"([{"type":"exm","items":[{"_id":"xyz"}]}])")
                                       << ""
                                       << "content.json[0].items[0]";
    QTest::newRow("picture outside the folder")
        << "content.json" << QByteArray(R"([{"type":"txt","img":"../x.png"}])") << ""
        << "plain file names";
    QTest::newRow("element not an object") << "content.json" << QByteArray("[1]") << ""
                                           << "expected a JSON object";
    QTest::newRow("storage cannot be created") << "" << QByteArray() << "storage-under-file"
                                               << "cannot create the storage folder";
    QTest::newRow("profile without a database") << "" << QByteArray() << "missing-profile"
                                                << "no player database";
}

void TestImport::badInputLeavesDatabaseUnchanged() {
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, option);
    QFETCH(QString, message);

    // A valid import comes first, so the snapshot holds a real course that a faulty import could
    // damage. It runs again for each data row because init() has emptied the tables.
    CourseFolder good = Folder("good");
    good.Write();
    QCOMPARE(RunVxtool({"import", "--storage", work_.filePath("storage/good"), good.path}).code, 0);
    const QString before = SnapshotLibrary();

    // The same course with a changed name, so that any write would show.
    CourseFolder bad = Folder(QStringLiteral("bad-%1").arg(QTest::currentDataTag()));
    bad.course["info"] = QJsonObject{{"name", "Changed"}};
    bad.content = Content("Changed");
    bad.Write();
    // Put() replaces the file that Write() has just made, so the other files stay valid and carry
    // the changed name.
    if (!file.isEmpty()) bad.Put(file, bytes);
    QStringList args{"import"};
    if (option == "storage-under-file") {
        // A regular file as parent makes creating the folder fail for any user, which removing
        // write permission would not do for root.
        bad.Put("plain-file", "x");
        args << "--storage" << bad.path + "/plain-file/storage";
    }
    if (option == "missing-profile") args << "--profile" << work_.filePath("no-profile");
    args << bad.path;

    const ToolRun run = RunVxtool(args);
    QCOMPARE(run.code, 1);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QCOMPARE(SnapshotLibrary(), before);
    // Applies to the missing profile: opening an SQLite database normally creates the file, so the
    // tool has to refuse before that happens.
    QVERIFY(!QFile::exists(work_.filePath("no-profile/vx5.db")));
}

// A profile that holds only the player's own tables: a refused import neither changes its file nor
// makes the learner's file beside it.
void TestImport::refusedImportWritesNothing() {
    // A separate data home, because this test needs a database file with a known schema and no
    // file beside it.
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("VELDMARK"));
    QVERIFY(QDir().mkpath(folder));
    const QString file = QDir(folder).filePath(QStringLiteral("vx5.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const char* s :
             {"CREATE TABLE packages (lid BLOB PRIMARY KEY, user BLOB, info TEXT)",
              "CREATE TABLE courses (lid BLOB, cid BLOB, data BLOB, info TEXT, path TEXT, sync INTEGER, star INTEGER, "
              "last INTEGER, PRIMARY KEY (lid, cid))",
              "CREATE TABLE downloads (id INTEGER PRIMARY KEY AUTOINCREMENT, lid BLOB, cid BLOB, mid BLOB, low "
              "INTEGER, size INTEGER, name TEXT)",
              "CREATE UNIQUE INDEX uniq ON downloads (lid, cid, mid, low)",
              "CREATE TABLE uploads (id INTEGER PRIMARY KEY AUTOINCREMENT, body BLOB)",
              "CREATE TABLE metas (id BLOB, key INTEGER, num INTEGER, buf BLOB, PRIMARY KEY (id, key))",
              "CREATE TABLE configs (key TEXT PRIMARY KEY, val BLOB)",
              "INSERT INTO configs (key, val) VALUES ('ver', '1')"})
            QVERIFY2(q.exec(QString::fromLatin1(s)), s);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    // Compares the file itself and not its rows, so an added table or a changed header would count
    // as a write too.
    auto bytes = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = bytes();

    CourseFolder bad = Folder(QStringLiteral("refused"));
    bad.Write();
    bad.Put(QStringLiteral("content.json"), QByteArray("{}"));
    // The variable is put back before the first check, since a failing QCOMPARE returns from the
    // function at once and would leave later code with the wrong data home.
    const QByteArray ownHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    const ToolRun run = RunVxtool({"import", bad.path});
    qputenv("XDG_DATA_HOME", ownHome);
    QCOMPARE(run.code, 1);
    QCOMPARE(bytes(), before);
    QVERIFY(!QFile::exists(QDir(folder).filePath(QStringLiteral("learner.db"))));
}

// The queries above name no connection, so the default one must be open before init() first runs.
VX_LIBRARY_TEST_MAIN(TestImport)
#include "tst_import.moc"
