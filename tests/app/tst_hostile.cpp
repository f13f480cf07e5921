// Hostile and broken replies of the API endpoint, one table: refresh replies that are garbage, cut
// short or full of hostile course documents (huge and negative numbers, deep nesting, megabyte
// strings, wrong types, picture names that point elsewhere), and update replies of the same kind.
// What the course page reads from such documents follows the reading rules (a number out of range
// or of the wrong type reads as 0). Exam permission replies that are cut short, dropped or carry a
// garbage "x-wait" complete with an error or a wait the exam panel can count down. Each ends in
// bounded time, changes the database only as a valid reply would, and writes no file outside the
// course's picture folder.
#include <QDirIterator>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include "app/ServerSync.h"
#include "core/BuildProfile.h"
#include "model/CourseFiles.h"
#include "model/CourseListing.h"
#include "model/CourseRecord.h"
#include "model/ExamTimes.h"
#include "model/PackageInfo.h"
#include "model/Store.h"
#include "model/WaitHeader.h"
#include "support/TestProfile.h"
#include "support/VxServerProcess.h"

namespace {
const QByteArray kLid = QByteArray::fromHex("6e00000000000000000000a1");
const QByteArray kCid = QByteArray::fromHex("6e00000000000000000000c1");
const QByteArray kOldUser = "{\"exams\":[\"ab\"]}";

// Replaced: the course documents replaced; Kept: the reply taken, the course documents kept; Untouched:
// the refresh failed and nothing stored changed.
enum class Outcome { Replaced, Kept, Untouched };

QByteArray Nested(int depth) {
    return QByteArray(depth, '[') + QByteArray(depth, ']');
}

QByteArray NestedItems(int depth) {
    QByteArray s;
    for (int i = 0; i < depth; ++i) s += "{\"items\":[";
    s += "{\"img\":\"deep.png\"}";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s;
}
}  // namespace
Q_DECLARE_METATYPE(Outcome)

class TestHostile : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<TestProfile> profile_;
    std::unique_ptr<QTemporaryDir> root_;  // holds the course folder and nothing else
    QString course_;

    void StoreCourse() {
        QSqlQuery q;
        q.prepare(QStringLiteral("INSERT INTO packages (lid, user, info) VALUES (?, ?, ?)"));
        q.addBindValue(kLid);
        q.addBindValue(kOldUser);
        q.addBindValue(QStringLiteral("{\"name\":\"pkg\"}"));
        QVERIFY(q.exec());
        q.prepare(QStringLiteral("INSERT INTO courses (lid, cid, info, data, path, sync) VALUES (?, ?, ?, ?, ?, ?)"));
        q.addBindValue(kLid);
        q.addBindValue(kCid);
        q.addBindValue(QStringLiteral("{\"name\":\"old\"}"));
        q.addBindValue(QByteArray("[]"));
        q.addBindValue(course_);
        q.addBindValue(qint64(3));
        QVERIFY(q.exec());
    }
    static CourseRecord Stored() {
        QSqlQuery q;
        q.prepare(QStringLiteral(
            "SELECT * FROM courses AS c JOIN packages AS l ON c.lid = l.lid WHERE c.lid = ? AND c.cid = ?"));
        q.addBindValue(kLid);
        q.addBindValue(kCid);
        if (!q.exec() || !q.next()) return CourseRecord();
        return CourseRecord::FromRecord(q.record());
    }
    static QByteArray User() {
        QSqlQuery q(QStringLiteral("SELECT user FROM packages"));
        return q.next() ? q.value(0).toByteArray() : QByteArray();
    }
    // Every file below the temporary root that is not a picture in the course's "data" folder.
    QStringList Strays() const {
        QStringList out;
        QDirIterator it(root_->path(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            if (!f.startsWith(course_ + QStringLiteral("/data/"))) out << f;
        }
        return out;
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QString::fromLatin1(kAppName)); }
    void init() {
        profile_ = std::make_unique<TestProfile>();
        QVERIFY(OpenDatabase());
        root_ = std::make_unique<QTemporaryDir>();
        course_ = root_->filePath(QStringLiteral("course"));
        QVERIFY(QDir().mkpath(course_));
        StoreCourse();
    }
    void cleanup() {
        profile_.reset();
        root_.reset();
    }

    void refresh_data() {
        QTest::addColumn<QByteArray>("body");  // the reply body the server sends instead of its own
        QTest::addColumn<QString>("fault");    // how the delivery breaks ("" none)
        QTest::addColumn<qint64>("after");     // bytes sent before it breaks
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<qint64>("stamp");     // the sync stamp stored afterwards
        QTest::addColumn<QByteArray>("user");  // the package's user data afterwards

        const QByteArray lcn = ",\"lcn\":{\"data\":{\"exams\":[\"cd\"]}}";
        const QByteArray cd = "{\"exams\":[\"cd\"]}";
        // A body that is no JSON object fails the refresh: the passed exams stay.
        QTest::newRow("not JSON") << QByteArray("<html>502 Bad Gateway</html>") << "" << 0LL << Outcome::Untouched
                                  << 3LL << kOldUser;
        QTest::newRow("binary garbage") << QByteArray("\x01\xff\xfe{\x00\"crs\"", 10) << "" << 0LL << Outcome::Untouched
                                        << 3LL << kOldUser;
        QTest::newRow("an array, not an object")
            << QByteArray("[{\"crs\":{}}]") << "" << 0LL << Outcome::Untouched << 3LL << kOldUser;
        // Only an object replaces the user data.
        QTest::newRow("empty lcn") << QByteArray("{\"lcn\":{}}") << "" << 0LL << Outcome::Kept << 3LL << kOldUser;
        QTest::newRow("empty object") << QByteArray("{}") << "" << 0LL << Outcome::Kept << 3LL << kOldUser;
        QTest::newRow("user data an array")
            << QByteArray("{\"lcn\":{\"data\":[\"cd\"]}}") << "" << 0LL << Outcome::Kept << 3LL << kOldUser;
        QTest::newRow("user data null, documents new")
            << QByteArray("{\"crs\":{\"info\":{},\"data\":[],\"sync\":9},\"lcn\":{\"data\":null}}") << "" << 0LL
            << Outcome::Replaced << 9LL << kOldUser;
        QTest::newRow("user data an empty object")
            << QByteArray("{\"lcn\":{\"data\":{}}}") << "" << 0LL << Outcome::Kept << 3LL << QByteArray("{}");
        QTest::newRow("cut short, length announced")
            << QByteArray("{\"crs\":{\"info\":{},\"data\":[],\"sync\":9}" + lcn + "}") << "close" << 12LL
            << Outcome::Untouched << 3LL << kOldUser;
        QTest::newRow("cut short, no length") << QByteArray("{\"crs\":{\"info\":{},\"data\":[],\"sync\":9}" + lcn + "}")
                                              << "nolength" << 20LL << Outcome::Untouched << 3LL << kOldUser;
        QTest::newRow("wrong types") << QByteArray(
                                            "{\"crs\":{\"info\":\"text\",\"data\":{\"a\":1},\"sync\":\"12\"},"
                                            "\"lcn\":[1,2]}")
                                     << "" << 0LL << Outcome::Replaced << 0LL << kOldUser;
        QTest::newRow("stamp beyond 64 bits")
            << QByteArray("{\"crs\":{\"info\":{},\"data\":[],\"sync\":1e300}" + lcn + "}") << "" << 0LL
            << Outcome::Replaced << 0LL << cd;
        QTest::newRow("fractional stamp") << QByteArray("{\"crs\":{\"info\":{},\"data\":[],\"sync\":2.5}" + lcn + "}")
                                          << "" << 0LL << Outcome::Replaced << 0LL << cd;
        QTest::newRow("negative stamp") << QByteArray("{\"crs\":{\"info\":{},\"data\":[],\"sync\":-5}" + lcn + "}")
                                        << "" << 0LL << Outcome::Replaced << -5LL << cd;
        QTest::newRow("huge and negative sizes")
            << QByteArray(
                   "{\"crs\":{\"info\":{\"name\":\"n\"},\"sync\":9,\"data\":[{\"_id\":\"0a\",\"title\":\"s\","
                   "\"items\":[{\"_id\":\"0affe1d2c3b4a59687786950\",\"type\":0,\"size\":[1e300,-5],"
                   "\"cdn\":[-1,99999999999],\"duration\":-7,\"title\":\"v\"}]}]}" +
                   lcn + "}")
            << "" << 0LL << Outcome::Replaced << 9LL << cd;
        QTest::newRow("nesting beyond the parser's limit")
            << QByteArray("{\"crs\":{\"info\":{},\"data\":" + Nested(5000) + ",\"sync\":9}" + lcn + "}") << "" << 0LL
            << Outcome::Untouched << 3LL << kOldUser;
        QTest::newRow("items nested 400 deep")
            << QByteArray("{\"crs\":{\"info\":{},\"data\":[" + NestedItems(400) + "],\"sync\":9}" + lcn + "}") << ""
            << 0LL << Outcome::Replaced << 9LL << cd;
        QTest::newRow("megabyte strings")
            << QByteArray("{\"crs\":{\"info\":{\"name\":\"" + QByteArray(2 << 20, 'n') +
                          "\"},\"sync\":9,\"data\":"
                          "[{\"_id\":\"" +
                          QByteArray(1 << 20, 'f') + "\",\"title\":\"" + QByteArray(1 << 20, 't') + "\",\"img\":\"" +
                          QByteArray(1 << 20, 'p') + "\"}]}" + lcn + "}")
            << "" << 0LL << Outcome::Replaced << 9LL << cd;
        QTest::newRow("item numbers out of range")
            << QByteArray(
                   "{\"crs\":{\"info\":{\"name\":\"n\"},\"sync\":9,\"data\":["
                   "{\"_id\":\"0affe1d2c3b4a59687786950\",\"type\":\"vid\",\"stat\":1,\"name\":\"v\","
                   "\"time\":-7,\"size\":[1e300,-5],\"cdn\":[-1,99999999999],"
                   "\"items\":[{\"name\":\"c\",\"time\":1e300},{\"name\":\"d\",\"time\":-3}]},"
                   "{\"_id\":\"0affe1d2c3b4a59687786951\",\"type\":\"exm\",\"stat\":1,"
                   "\"exam\":{\"mark\":1e300,\"time\":-5,\"wait\":2147483647,\"preq\":2147483648,"
                   "\"online\":-1},\"items\":[{\"_id\":\"zz\",\"opts\":[1,null,\"a\"]}]},"
                   "{\"type\":\"txt\",\"stat\":-2147483648,\"time\":-2147483648,\"text\":\"t\"}]}" +
                   lcn + "}")
            << "" << 0LL << Outcome::Replaced << 9LL << cd;
        QTest::newRow("wrong types everywhere")
            << QByteArray(
                   "{\"crs\":{\"info\":{\"name\":5,\"desc\":[1],\"img\":{\"a\":1}},\"sync\":9,\"data\":["
                   "\"text\",7,null,[],{\"type\":\"vid\",\"stat\":\"1\",\"_id\":5,\"size\":\"1000\",\"cdn\":\"1\"},"
                   "{\"type\":[\"exm\"],\"stat\":1},{\"type\":\"exm\",\"stat\":true,\"exam\":\"hard\"},"
                   "{\"type\":\"exm\",\"stat\":1,\"exam\":[60],\"items\":\"q\",\"img\":7,\"imgs\":\"a.png\"}]},"
                   "\"lcn\":{\"data\":{\"exams\":\"all\"},\"info\":\"x\"}}")
            << "" << 0LL << Outcome::Replaced << 9LL << QByteArray("{\"exams\":\"all\"}");
        QTest::newRow("megabyte text full of picture references")
            << QByteArray("{\"crs\":{\"info\":{},\"sync\":9,\"data\":[{\"type\":\"txt\",\"stat\":1,\"text\":\"" +
                          QByteArray("<img src=\\\"/img/../x\\\">").repeated(60000) + "\"}]}" + lcn + "}")
            << "" << 0LL << Outcome::Replaced << 9LL << cd;
        QTest::newRow("picture names that point elsewhere")
            << QByteArray(
                   "{\"crs\":{\"info\":{},\"sync\":9,\"data\":[{\"_id\":\"0a\",\"img\":\"../../escape.png\","
                   "\"imgs\":[\"/tmp/abs.png\",\"..\",\"a/b.png\",\"a\\\\b.png\",\"ok.png\",\"..\\\\up.png\","
                   "\"nul\\u0000.png\",\"%2e%2e%2fenc.png\"]}]}" +
                   lcn + "}")
            << "" << 0LL << Outcome::Replaced << 9LL << cd;
    }
    void refresh() {
        QFETCH(QByteArray, body);
        QFETCH(QString, fault);
        QFETCH(qint64, after);
        QFETCH(Outcome, outcome);
        QFETCH(qint64, stamp);
        QFETCH(QByteArray, user);

        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        // Every picture the server is asked for exists, so only the names decide what is written.
        for (const char* name : {"ok.png", "deep.png", "escape.png", "enc.png", "up.png", "b.png", "abs.png"})
            server.PutPicture(QString::fromLatin1(name), QByteArray("picture"));
        VxFault reply;
        reply.target = QStringLiteral("refresh");
        reply.status = 200;  // the server has no course file of its own here
        reply.replaceBody = true;
        reply.body = body;
        reply.fault = fault;
        reply.after = after;
        QVERIFY(server.SetRules({reply}));

        ServerSync sync;
        ServerSync::Refresh r;
        bool done = false;
        sync.RefreshCourse(Stored(), [&](const ServerSync::Refresh& result) {
            r = result;
            done = true;
        });
        QVERIFY2(QTest::qWaitFor([&] { return done; }, 30000), "the refresh never finished");

        const CourseRecord stored = Stored();
        QCOMPARE(r.replaced, outcome == Outcome::Replaced);
        QCOMPARE(r.transportError != 0, outcome == Outcome::Untouched);
        if (outcome != Outcome::Replaced) {
            QCOMPARE(stored.info, QByteArray("{\"name\":\"old\"}"));
            QCOMPARE(stored.data, QByteArray("[]"));
        }
        QCOMPARE(User(), user);
        QCOMPARE(stored.sync, stamp);

        // What the course page and the picture fetch make of the stored documents.
        const QJsonArray content = QJsonDocument::fromJson(stored.data).array();
        // Everything the course page reads from a listed row must come back, whatever the documents
        // hold; file names stay plain names and question pictures stay in the course's "data" folder.
        const QVector<ListedRow> listed = CourseListing::Build(content);
        for (const ListedRow& row : listed) {
            const CourseItem& item = row.item;
            (void)item.Seconds();
            QVERIFY(!CourseFiles::MediaFileName(item, item.Variant(true) == 1).contains(QLatin1Char('/')));
            (void)ExamTimes::WaitText(item.Exam().wait);
            for (const Question& q : item.Questions())
                QVERIFY(!CourseFiles::ImagePath(course_, q.img).contains(QLatin1String("..")));
            (void)CourseFiles::TextWithPictures(item.Text(), course_);
        }
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        if (tag == QLatin1String("megabyte text full of picture references")) {
            QCOMPARE(listed.size(), 1);
            const QString text = CourseFiles::TextWithPictures(listed[0].item.Text(), course_);
            QCOMPARE(text.count(course_ + QStringLiteral("/data/../x")), 60000);
            // The text panel reads none of them: ".." leaves the picture folder.
            QVERIFY(CourseFiles::LocalPicturePath(course_, course_ + QStringLiteral("/data/../x")).isEmpty());
        }
        if (tag == QLatin1String("item numbers out of range")) {
            // Numbers outside their range read as 0; those inside are kept as written.
            QCOMPARE(listed.size(), 3);
            const CourseItem& video = listed[0].item;
            QCOMPARE(video.Size(0), 0LL);
            QCOMPARE(video.Size(1), -5LL);
            QCOMPARE(video.Cdn(0), -1);
            QCOMPARE(video.Cdn(1), 0);
            QCOMPARE(video.Chapters().size(), 2);
            QCOMPARE(video.Chapters()[0].time, 0);
            const ExamRules& rules = listed[1].item.Exam();
            QCOMPARE(rules.mark, 0);
            QCOMPARE(rules.wait, 2147483647);
            QCOMPARE(rules.preq, 0);
            QCOMPARE(listed[1].item.Questions().size(), 1);
            QCOMPARE(listed[1].item.Questions()[0].opts, (QStringList{QString(), QString(), QStringLiteral("a")}));
        }
        if (tag == QLatin1String("wrong types everywhere")) {
            QCOMPARE(listed.size(), 1);  // the last exam; "stat" as text or true reads as 0
            QCOMPARE(listed[0].index, 7);
            QVERIFY(listed[0].item.Questions().isEmpty());
            QCOMPARE(listed[0].item.Exam().mark, 0);
        }
        const QStringList names = CourseFiles::PrefetchPictureNames(content);
        int fetched = 0;
        for (const QString& name : names) sync.FetchImage(course_, name, [&fetched] { ++fetched; });
        QVERIFY(QTest::qWaitFor([&] { return fetched == names.size(); }, 30000));
        const QStringList strays = Strays();
        QVERIFY2(strays.isEmpty(), qPrintable(strays.join(QLatin1Char(' '))));
        if (QTest::currentDataTag() == QLatin1String("picture names that point elsewhere")) {
            QCOMPARE(names, (QStringList{QStringLiteral("ok.png"), QStringLiteral("%2e%2e%2fenc.png")}));
            QVERIFY(QFile::exists(course_ + QStringLiteral("/data/ok.png")));
        }
    }

    // The package information a refresh brings replaces the stored one, but the path token that every
    // media address carries stays unless a valid one comes with it.
    void packageInfo_data() {
        QTest::addColumn<QByteArray>("lcn");  // the reply's "lcn"
        QTest::addColumn<QString>("name");    // the package's name afterwards
        QTest::addColumn<QString>("token");   // its token afterwards
        const QString old = QStringLiteral("0123456789abcdef0123456789abcdef");
        const QString fresh = QStringLiteral("fedcba9876543210fedcba9876543210");
        QTest::newRow("no token") << QByteArray("{\"info\":{\"name\":\"new\"}}") << "new" << old;
        QTest::newRow("a new token") << QByteArray("{\"info\":{\"name\":\"new\",\"token\":\"" + fresh.toLatin1() +
                                                   "\"}}")
                                     << "new" << fresh;
        QTest::newRow("a token that is no token")
            << QByteArray("{\"info\":{\"name\":\"new\",\"token\":\"../../x\"}}") << "new" << old;
        QTest::newRow("a token of another type")
            << QByteArray("{\"info\":{\"name\":\"new\",\"token\":7}}") << "new" << old;
        QTest::newRow("information that is no object") << QByteArray("{\"info\":\"x\"}") << "pkg" << old;
        QTest::newRow("with user data") << QByteArray("{\"data\":{},\"info\":{\"name\":\"new\"}}") << "new" << old;
    }
    void packageInfo() {
        QFETCH(QByteArray, lcn);
        QFETCH(QString, name);
        QFETCH(QString, token);
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral(
            "UPDATE packages SET info = '{\"name\":\"pkg\",\"token\":\"0123456789abcdef0123456789abcdef\"}'")));
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        VxFault reply;
        reply.target = QStringLiteral("refresh");
        reply.status = 200;
        reply.replaceBody = true;
        reply.body = "{\"lcn\":" + lcn + "}";
        QVERIFY(server.SetRules({reply}));
        ServerSync sync;
        bool done = false;
        sync.RefreshCourse(Stored(), [&](const ServerSync::Refresh&) { done = true; });
        QVERIFY2(QTest::qWaitFor([&] { return done; }, 30000), "the refresh never finished");
        const PackageInfo info = PackageInfo::Parse(Store::PackageInfoJson(kLid));
        QCOMPARE(info.name, name);
        QCOMPARE(info.token, token);
    }

    // A picture reply is held whole in memory before it is written: one beyond any picture's size is
    // dropped, and nothing is written for it.
    void pictureSize_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a large picture") << qint64(4 * 1048576) << true;
        QTest::newRow("the largest kept") << ServerSync::kLargestPicture << true;
        QTest::newRow("one byte more") << ServerSync::kLargestPicture + 1 << false;
        QTest::newRow("far beyond") << qint64(96 * 1048576) << false;
    }
    void pictureSize() {
        QFETCH(qint64, size);
        QFETCH(bool, kept);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        server.PutPicture(QStringLiteral("big.png"), QByteArray(int(size), 'p'));
        ServerSync sync;
        bool done = false;
        sync.FetchImage(course_, QStringLiteral("big.png"), [&] { done = true; });
        QVERIFY2(QTest::qWaitFor([&] { return done; }, 60000), "the fetch never finished");
        const QFileInfo file(course_ + QStringLiteral("/data/big.png"));
        QCOMPARE(file.exists(), kept);
        if (kept) QCOMPARE(file.size(), size);
        QVERIFY(Strays().isEmpty());
    }

    // Update check replies: nothing but two small decimal numbers joined by "-" may show a notice.
    void updateReply_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("notice");
        QTest::newRow("garbage") << QByteArray("\xff\xfe<html>", 8) << "" << 0;
        QTest::newRow("numbers beyond 64 bits")
            << QByteArray("99999999999999999999999-99999999999999999999999") << "" << 0;
        QTest::newRow("negative numbers") << QByteArray("-40-34") << "" << 0;
        QTest::newRow("megabyte reply") << QByteArray(1 << 20, '7') + "-" + QByteArray(1 << 20, '9') << "" << 0;
        QTest::newRow("cut short, length announced") << QByteArray("34-35") << "close" << 0;
        QTest::newRow("cut short, no length: 34-3") << QByteArray("34-35") << "nolength" << 0;
        QTest::newRow("whole reply 34-35") << QByteArray("34-35") << "" << 550;
    }
    void updateReply() {
        QFETCH(QByteArray, body);
        QFETCH(QString, fault);
        QFETCH(int, notice);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        VxFault reply;
        reply.target = QStringLiteral("update");
        reply.status = 200;
        reply.replaceBody = true;
        reply.body = body;
        reply.fault = fault;
        reply.after = 4;
        QVERIFY(server.SetRules({reply}));
        ServerSync sync;
        QSignalSpy notices(&sync, &ServerSync::UpdateNotice);
        sync.CheckForUpdate();
        QVERIFY(QTest::qWaitFor([&] { return !server.Log(QStringLiteral("update")).isEmpty(); }, 20000));
        QTest::qWait(500);  // the reply is handled, or it never will be
        QCOMPARE(notices.size(), notice ? 1 : 0);
        if (notice) QCOMPARE(notices.first().first().toInt(), notice);
    }

    // Exam permission replies: the request completes with an error (the panel shows its connection
    // error and the attempt does not start) or with a wait; the wait and the start the panel stores
    // from it give back the same wait, whatever the header held.
    void permissionReply_data() {
        QTest::addColumn<QString>("header");  // the "x-wait" value ("" none)
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<qint64>("wait");
        const qint64 longest = WaitHeader::kLongestWait;
        QTest::newRow("no header") << "" << 200 << "" << false << 0LL;
        QTest::newRow("90 seconds") << " 90 " << 200 << "" << false << 90LL;
        QTest::newRow("garbage") << "soon" << 200 << "" << false << 0LL;
        QTest::newRow("bytes that are no text") << QString::fromLatin1("\xff\xfe\x01") << 200 << "" << false << 0LL;
        QTest::newRow("a fraction") << "2.5" << 200 << "" << false << 0LL;
        QTest::newRow("exponent") << "1e3" << 200 << "" << false << 0LL;
        QTest::newRow("negative") << "-30" << 200 << "" << false << -30LL;
        QTest::newRow("beyond 64 bits") << "99999999999999999999" << 200 << "" << false << 0LL;
        QTest::newRow("largest 64-bit number") << "9223372036854775807" << 200 << "" << false << longest;
        QTest::newRow("smallest 64-bit number")
            << "-9223372036854775808" << 200 << "" << false << std::numeric_limits<qint64>::min();
        QTest::newRow("megabyte header") << QString(1 << 20, QLatin1Char('9')) << 200 << "" << false << 0LL;
        QTest::newRow("refused") << "60" << 500 << "" << true << 60LL;
        QTest::newRow("cut short") << "60" << 200 << "close" << true << 60LL;
        QTest::newRow("dropped before the reply") << "" << 0 << "drop" << true << 0LL;
    }
    void permissionReply() {
        QFETCH(QString, header);
        QFETCH(int, status);
        QFETCH(QString, fault);
        QFETCH(bool, failed);
        QFETCH(qint64, wait);
        VxServerProcess server;
        QVERIFY2(server.IsRunning(), qPrintable(server.ErrorString()));
        VxFault reply;
        reply.target = QStringLiteral("permit");
        reply.status = status;
        reply.fault = fault;
        if (fault == QLatin1String("close")) {
            // A body is announced and only a part of it arrives.
            reply.replaceBody = true;
            reply.body = QByteArray(64, 'x');
            reply.after = 8;
        }
        if (!header.isEmpty()) reply.headers.insert(QStringLiteral("x-wait"), header);
        QVERIFY(server.SetRules({reply}));

        ServerSync sync;
        int error = -1;
        qint64 got = -1;
        bool done = false;
        sync.ApiPost(kLid, QByteArray::fromHex("0affe1d2c3b4a59687786953"), [&](int e, qint64 w) {
            error = e;
            got = w;
            done = true;
        });
        QVERIFY2(QTest::qWaitFor([&] { return done; }, 30000), "the permission reply never finished");
        QCOMPARE(error != 0, failed);
        if (failed) return;  // the wait of a failed request is never used
        QCOMPARE(got, wait);
        if (got <= 0) return;  // the attempt begins at once
        // What the panel stores and reads back, for any retake wait a course may give.
        for (const int minutes : {0, 60, -5, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
            const qint64 now = QDateTime::currentSecsSinceEpoch();
            QCOMPARE(ExamTimes::WaitLeft(minutes, ExamTimes::StartForServerWait(minutes, got, now), now), got);
        }
    }
};

QTEST_GUILESS_MAIN(TestHostile)
#include "tst_hostile.moc"
