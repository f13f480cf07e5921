// The program as a desktop program: adding courses from the window (folder chooser, drop, a folder
// handed over by a second start), the command line, the media player object while an item plays,
// the window's place across starts, the key overview and what screen readers and the keyboard reach.
// Runs on a session bus of its own; the content server is out of reach (a closed loopback proxy),
// so courses open with their stored documents.
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVariant>
#include <QFileDialog>
#include <QLabel>
#include <QMimeData>
#include <QNetworkProxy>
#include <QProcess>
#include <QScreen>
#include <QTcpServer>
#include <QTranslator>
#include <QtTest>
#include <memory>

#include "app/CourseAdder.h"
#include "app/CourseSession.h"
#include "app/KeyOverview.h"
#include "app/PlaybackFlow.h"
#include "app/Startup.h"
#include "app/Win.h"
#include "core/BuildProfile.h"
#include "core/Database.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "desktop/MprisService.h"
#include "desktop/SingleInstance.h"
#include "desktop/WindowPlace.h"
#include "library/SCourse.h"
#include "library/SCourses.h"
#include "library/WCourse.h"
#include "library/WSide.h"
#include "player/WFoot.h"
#include "player/WGain.h"
#include "player/WMain.h"
#include "player/WRate.h"
#include "player/WSlider.h"
#include "support/CourseFolderFixture.h"
#include "support/PrivateBus.h"
#include "support/TestProfile.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"
#include "ui/WLoad.h"

namespace {
// Set once in main() before the tests run. The two tests that need D-Bus skip themselves when it
// is false; the others run without a bus.
bool g_bus = false;
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
// Twelve raw bytes each, from 24 hex digits. They are bound to the lid and cid columns in the
// queries below, so they must match the identifiers that CourseFolder writes by default.
const QByteArray kLid = QByteArray::fromHex("5f1e0c2a9b3d4e6f7a8b9c0d");
const QByteArray kCid = QByteArray::fromHex("a1b2c3d4e5f60718293a4b5c");
// Serves both as the item's _id in content.json and as the base name of the packed clip. The MPRIS
// track path is also expected to end with it.
const char* const kVideoId = "00112233445566778899aabb";

QString Binary() {
    return qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/app/veldmark");
}

// The first call opens a connection named "probe", and later calls with the same name get that
// connection back. Method calls and the Seeked subscription therefore share one client.
QDBusConnection Probe() {
    return QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
                                         QStringLiteral("probe"));
}

// The window answers on this thread: wait for the reply with the loop running.
QDBusMessage Send(const QDBusMessage& call) {
    QDBusPendingCall pending = Probe().asyncCall(call, 5000);
    // 600 rounds of 10 ms outlast the 5 s timeout of the call itself, so a service that never
    // answers ends as an error reply and not as an unfinished call.
    for (int i = 0; i < 600 && !pending.isFinished(); ++i) QTest::qWait(10);
    return pending.reply();
}

// Service name and object path are fixed to the player's; the interface argument picks which part
// of that one object is addressed.
QDBusMessage Call(const QString& interface, const QString& method, const QVariantList& args = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(MprisService::kServiceName),
                                                       QLatin1String(MprisService::kObjectPath), interface, method);
    call.setArguments(args);
    return Send(call);
}

// An error reply or an empty one gives an invalid QVariant, which callers then read as false, 0 or
// an empty string through the usual conversions.
QVariant Get(const QString& interface, const QString& name) {
    const QDBusMessage reply =
        Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return QVariant();
    // Properties.Get returns its value inside a D-Bus variant, so there is one more wrapping to
    // take off than with an ordinary reply.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// Writes to the Player interface only. True means the call was answered without an error, not that
// the player has already followed; callers wait for the effect with QTRY_ macros.
bool Set(const QString& name, const QVariant& value) {
    const QDBusMessage reply = Call(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"),
                                    {kPlayer, name, QVariant::fromValue(QDBusVariant(value))});
    return reply.type() == QDBusMessage::ReplyMessage;
}

// A dictionary nested in a variant arrives as a still marshalled QDBusArgument and has to be
// unpacked by qdbus_cast; a value that is already a map goes through toMap().
QVariantMap Map(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}

// Accepts a null dialog and a body that is not a label, giving an empty string for both, so that
// it can be used in failure messages.
QString DialogText(WDialog* dialog) {
    auto* label = qobject_cast<QLabel*>(dialog ? dialog->Body() : nullptr);
    return label ? label->text() : QString();
}

// Reads the table directly and not through Settings, so a test sees what was really saved. A
// missing row and an empty value both come back as an empty string.
QString Stored(const char* key) {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT val FROM configs WHERE key = ?"));
    q.addBindValue(QLatin1String(key));
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// The code stays at -1 when the process crashed or had to be killed, which no expected exit code
// in the tests equals.
struct Run {
    int code = -1;
    QString out, err;
};

// Runs the real binary to its end and collects its output. With an empty workingDir the child
// inherits the folder of this process, which matters for relative folder arguments.
Run Start(const QStringList& args, const QProcessEnvironment& env, const QString& workingDir = QString()) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) p.setWorkingDirectory(workingDir);
    p.start(Binary(), args);
    Run r;
    // The program under test answers over the bus to this process: keep its loop running meanwhile.
    for (int i = 0; i < 3000 && p.state() != QProcess::NotRunning; ++i) {
        // Two short steps per round: the first lets this process answer the child, the second
        // notices the child's end. With 3000 rounds a hanging child is given up after roughly 15
        // to 30 seconds.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        p.waitForFinished(5);
    }
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(5000);
        // The reason goes into err, so that a test printing the error output shows a timeout and
        // not just a code of -1.
        r.err = QStringLiteral("did not finish");
        return r;
    }
    // exitCode() has a meaning only after a normal exit, so a crash is mapped to -1.
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// A packed media item of `seconds` for the course's first media row.
bool PackClip(const QString& dir, int seconds, QString& vexa) {
    // Two steps: ffmpeg renders a test picture with a 440 Hz tone into an MP4, then vxtool packs
    // that file under the item's identifier. vexa is filled in before either step runs, so only
    // the return value tells whether the file exists.
    const QString mp4 = dir + QStringLiteral("/clip.mp4");
    vexa = dir + QStringLiteral("/") + QLatin1String(kVideoId) + QStringLiteral(".vexa");
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"), {"-loglevel",
                                        "error",
                                        "-y",
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        QStringLiteral("testsrc2=size=160x120:rate=25:duration=%1").arg(seconds),
                                        "-f",
                                        "lavfi",
                                        "-i",
                                        QStringLiteral("sine=frequency=440:sample_rate=48000:duration=%1").arg(seconds),
                                        "-c:v",
                                        "libx264",
                                        "-preset",
                                        "ultrafast",
                                        "-pix_fmt",
                                        "yuv420p",
                                        "-c:a",
                                        "aac",
                                        "-shortest",
                                        "-movflags",
                                        "+faststart",
                                        mp4});
    // waitForFinished() also returns false when the program could not be started, so a machine
    // without ffmpeg ends here.
    if (!ff.waitForFinished(60000) || ff.exitCode() != 0) return false;
    QProcess pack;
    pack.start(qEnvironmentVariable("VX_BINARY_DIR") + QStringLiteral("/tools/vxtool/vxtool"),
               {"pack", mp4, QLatin1String(kVideoId), vexa});
    return pack.waitForFinished(60000) && pack.exitCode() == 0;
}
}  // namespace

// Qt Test runs the private slots as tests and calls init() and cleanup() around each data row.
// Every row therefore gets a new window and adder, while the database, the settings and the work
// folder live on through the whole run.
class TestDesktop : public QObject {
    Q_OBJECT
public slots:
    // Kept out of the private slots because Qt Test would run it as a test there. It has to be a
    // slot since the D-Bus subscription names it with SLOT().
    void OnSeeked(qlonglong position) {
        if (seekedHeard_) *seekedHeard_ << position;
    }

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void addCourse_data();
    void addCourse();
    void emptyListOffersAdding();
    void commandLine_data();
    void commandLine();
    void secondStartHandsOver();
    void mprisWhilePlaying();
    void placeText_data();
    void placeText();
    void placeOnScreen_data();
    void placeOnScreen();
    void placeRestored();
    void keyOverview_data();
    void keyOverview();
    void keyboardAndNames();

private:
    CourseFolder Folder(const QString& name) const;
    WDialog* OpenMessage() const;

    // Points to a list local to mprisWhilePlaying() while that test listens; it is not owned here.
    // Null turns OnSeeked() into a no-op.
    QList<qlonglong>* seekedHeard_ = nullptr;
    // Holds the course folders of all tests and is emptied only at the end, so each test and row
    // needs folder names of its own.
    QTemporaryDir work_;
    QTcpServer closedPort_;  // listens and never answers: the proxy that keeps the server out of reach
    std::unique_ptr<QTranslator> translator_;
    std::unique_ptr<Win> win_;
    // Made anew for each window and never deleted here. It is set to null before the window is
    // destroyed, so no test helper follows an old pointer.
    CourseAdder* adder_ = nullptr;
};

// Only fills the description in memory; nothing is on disk until the caller has made its changes
// and called Write().
CourseFolder TestDesktop::Folder(const QString& name) const {
    CourseFolder f;
    f.path = work_.filePath(name);
    // Entry 0 is a segment heading and entry 1 the video, which is why the tests ask the course
    // page for Row(1). The time is in milliseconds.
    f.content = QJsonArray{
        QJsonObject{{"type", "seg"}, {"stat", 1}, {"name", "Basics"}},
        QJsonObject{{"type", "vid"},
                    {"stat", 1},
                    {"_id", kVideoId},
                    {"name", "Exposure"},
                    {"time", 8000},
                    {"size", QJsonArray{0, 0}},
                    {"cdn", QJsonArray{1, 0}}},
    };
    return f;
}

// A dismissed message counts as none: LastMessage() may still point to a hidden dialog, so
// visibility is checked as well.
WDialog* TestDesktop::OpenMessage() const {
    return adder_->LastMessage() && adder_->LastMessage()->isVisible() ? adder_->LastMessage() : nullptr;
}

void TestDesktop::initTestCase() {
    QVERIFY(work_.isValid());
    // A proxy that refuses at once: every exchange with the server ends as a transport error on loopback.
    QVERIFY(closedPort_.listen(QHostAddress::LocalHost));
    // Read before close(), because serverPort() returns 0 afterwards. The system picked a free
    // port; once the listener is closed nothing accepts there, and connections to it are refused.
    const quint16 port = closedPort_.serverPort();
    closedPort_.close();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
    // The tests compare English words from dialogs and accessible names, so the language must not
    // depend on the machine. It has to be set before InstallLanguage() reads the settings.
    Settings::Shared().SetLanguage(QStringLiteral("English"));
    translator_.reset(Startup::InstallLanguage(Settings::Shared()));
}

// Removes what an earlier row left behind. The settings are loaded again after the delete and
// before the window is made, since the window takes its place from them and would otherwise open
// at the previous test's position.
void TestDesktop::init() {
    QSqlQuery q;
    QVERIFY(q.exec("DELETE FROM courses"));
    QVERIFY(q.exec("DELETE FROM packages"));
    QVERIFY(q.exec("DELETE FROM configs WHERE key = 'wplace'"));
    Settings::Shared().Load();
    win_ = std::make_unique<Win>();
    adder_ = new CourseAdder(win_.get());
}

void TestDesktop::cleanup() {
    adder_ = nullptr;
    win_.reset();
    // Lets the event loop run, so that work queued by the destroyed window is finished before the
    // next row starts.
    QTest::qWait(50);
}

void TestDesktop::addCourse_data() {
    QTest::addColumn<QString>("kind");      // "good", "malformed", "not a course", "missing"
    QTest::addColumn<QString>("way");       // "chooser", "drop", "list button"
    QTest::addColumn<QStringList>("said");  // parts of the dialog text; empty for no dialog
    QTest::newRow("good folder, chooser") << "good"
                                          << "chooser" << QStringList{};
    QTest::newRow("good folder, dropped") << "good"
                                          << "drop" << QStringList{};
    QTest::newRow("good folder, empty list's button") << "good"
                                                      << "list button" << QStringList{};
    QTest::newRow("malformed, chooser") << "malformed"
                                        << "chooser" << QStringList{"cannot be added", "content.json: malformed JSON"};
    QTest::newRow("malformed, dropped") << "malformed"
                                        << "drop" << QStringList{"cannot be added", "content.json: malformed JSON"};
    QTest::newRow("bad identifier, chooser")
        << "bad id"
        << "chooser" << QStringList{"cannot be added", "\"cid\" must be a string of 24"};
    QTest::newRow("not a course, chooser") << "not a course"
                                           << "chooser" << QStringList{"is not a course folder", "package.json"};
    QTest::newRow("not a course, dropped") << "not a course"
                                           << "drop" << QStringList{"is not a course folder"};
}

// Each row goes through one way of adding and ends in one of two branches: with no expected text
// the course must be stored, openable and listed; otherwise a dialog must explain the refusal and
// the library must be unchanged.
void TestDesktop::addCourse() {
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(QStringList, said);
    // A course that is there already, so that "unchanged" means more than an empty table.
    CourseFolder other = Folder("other-" + QString::fromLatin1(QTest::currentDataTag()));
    // A different lid, beginning with 0f and not 5f, makes this another course than the one the
    // row adds, so the two cannot be taken for each other.
    other.package["lid"] = "0f1e0c2a9b3d4e6f7a8b9c0d";
    other.course["info"] = QJsonObject{{"name", "Already here"}};
    other.Write();
    // The button inside the empty list's hint exists only while no course is listed, so that row
    // has to start without the other course.
    if (way != "list button") {
        QVERIFY(adder_->Add(other.path));
        // Add() also opens the course. The side panel being enabled again marks the end of
        // opening, and only then is the course closed to bring the list back.
        QTRY_VERIFY_WITH_TIMEOUT(win_->SidePanel()->isEnabled(), 20000);
        win_->Session()->CloseCourse(0, 0, QString());
    }
    // Taken after the other course is stored and before the new folder is offered, so that a
    // refused folder can be shown to have changed nothing.
    const QString before = SnapshotLibrary();

    CourseFolder folder = Folder(kind + "-" + QString::fromLatin1(QTest::currentDataTag()));
    if (kind == "not a course") {
        // A folder with a media subfolder and a text file but no package.json: it exists and is
        // not empty, yet is no course.
        QDir().mkpath(folder.path + "/media");
        folder.Put("notes.txt", "holiday pictures");
    } else {
        folder.Write();
        // Overwrites one file after Write(), so everything else in the folder is valid and the
        // message can only be about this file.
        if (kind == "malformed") folder.Put("content.json", "[{\"type\":\"vid\",]");
        // The cid has 4 characters where 24 are required; the JSON itself is well formed, so this
        // reaches the check of the value and not the parser's.
        if (kind == "bad id") folder.Put("course.json", R"({"cid":"a1b2","info":{}})");
    }

    if (way == "drop") {
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(folder.path)});
        const QPoint at(win_->width() / 3, win_->height() / 2);
        // Enter and drop are sent directly to the window, as no real drag can be made here. The
        // enter event must be accepted first, because a desktop delivers the drop only to a target
        // that took the drag.
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win_.get(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win_.get(), &drop);
        QVERIFY(drop.isAccepted());
    } else {
        SCourses* list = win_->SidePanel()->CoursesPage();
        QPushButton* button = list->AddButton();
        if (way == "list button") {
            QVERIFY(list->EmptyHint());
            // Replaces the page's regular add button with the one in the hint, so this row proves
            // that the second button leads to the same chooser.
            button = list->EmptyHint()->findChild<QPushButton*>();
        }
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        // The click returns while the chooser is open, so the test can operate it from here; a
        // chooser running its own blocking loop would stop the test at the click.
        QTRY_VERIFY_WITH_TIMEOUT(adder_->Chooser() && adder_->Chooser()->isVisible(), 5000);
        QCOMPARE(adder_->Chooser()->fileMode(), QFileDialog::Directory);
        // The chooser is placed in the parent folder and the course folder selected by name, as a
        // user would do it, so the folder itself is the result and not something inside it.
        adder_->Chooser()->setDirectory(QFileInfo(folder.path).absolutePath());
        adder_->Chooser()->selectFile(QFileInfo(folder.path).fileName());
        // accept() is protected in QFileDialog, but it is a slot and can be invoked by name.
        QVERIFY(QMetaObject::invokeMethod(adder_->Chooser(), "accept"));
    }

    if (said.isEmpty()) {
        QVERIFY2(!OpenMessage(), qPrintable(DialogText(OpenMessage())));
        // Stored, listed and opened as a click on its row would open it.
        QSqlQuery q;
        // Looks for the raw identifiers in the table, independent of what the window shows.
        q.prepare("SELECT info FROM courses WHERE lid = ? AND cid = ?");
        q.addBindValue(kLid);
        q.addBindValue(kCid);
        QVERIFY(q.exec() && q.next());
        QTRY_VERIFY_WITH_TIMEOUT(win_->Session()->CourseOpen() && win_->SidePanel()->isEnabled(), 20000);
        QVERIFY(win_->SidePanel()->CoursePage()->isVisible());
        QVERIFY(win_->SidePanel()->CoursePage()->Row(1));
        // Closing the course returns to the list, whose rows are then checked for the new name.
        win_->Session()->CloseCourse(0, 0, QString());
        QStringList names;
        // SearchName() is compared in lower case, the form in which the list holds names for
        // searching.
        for (WCourse* row : win_->SidePanel()->CoursesPage()->Rows()) names << row->SearchName();
        QVERIFY2(names.contains("light and shadow"), qPrintable(names.join(",")));
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(OpenMessage(), 5000);
    const QString text = DialogText(OpenMessage());
    // The label holds HTML, so the expected part is escaped in the same way before the search:
    // "cid" with its quotes is found as &quot;cid&quot;.
    for (const QString& part : said) QVERIFY2(text.contains(part.toHtmlEscaped()), qPrintable(text));
    QVERIFY2(text.contains(QFileInfo(folder.path).fileName()), qPrintable(text));  // the folder is named
    QCOMPARE(SnapshotLibrary(), before);
    QVERIFY(!win_->Session()->CourseOpen());
    // The first button of the row dismisses the message, and the next check requires it to be gone
    // as soon as the click returns.
    OpenMessage()->ButtonRow()->findChild<QPushButton*>()->click();
    QVERIFY(!OpenMessage());
}

// A first start lists nothing: the page stays with its way to add a course; a file is not a folder
// and is refused while it is dragged.
void TestDesktop::emptyListOffersAdding() {
    SCourses* list = win_->SidePanel()->CoursesPage();
    QVERIFY(list->isVisible());
    QVERIFY(list->EmptyHint() && list->EmptyHint()->isVisible());
    QVERIFY(list->AddButton()->isVisible());
    QCOMPARE(list->AddButton()->accessibleName(), QStringLiteral("Add Course…"));

    QFile file(work_.filePath("a-file.txt"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // Three payloads that are not exactly one local folder: a plain file, two folders at once and
    // a web address. The folder used twice does exist, so it is refused for the count and not for
    // the path.
    for (const QList<QUrl>& urls : {QList<QUrl>{QUrl::fromLocalFile(file.fileName())},
                                    QList<QUrl>{QUrl::fromLocalFile(work_.path()), QUrl::fromLocalFile(work_.path())},
                                    QList<QUrl>{QUrl(QStringLiteral("https://example.invalid/course"))}}) {
        QMimeData mime;
        mime.setUrls(urls);
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(win_.get(), &enter);
        QVERIFY(!enter.isAccepted());
    }
}

void TestDesktop::commandLine_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("out");  // parts of standard output
    QTest::addColumn<QString>("err");      // part of standard error
    // Built from the same constants as the program, so a new version number needs no change here.
    // The line break at its end also selects the exact comparison in commandLine().
    const QString version = QString::fromLatin1(kAppName) + " " + QString::fromLatin1(kAppVersion) + "\n";
    QTest::newRow("--version") << QStringList{"--version"} << 0 << QStringList{version} << "";
    QTest::newRow("-v") << QStringList{"-v"} << 0 << QStringList{version} << "";
    QTest::newRow("--help") << QStringList{"--help"} << 0
                            << QStringList{"Usage:", "[options] [folder]", "--version", "--help",
                                           "A course folder to add to the library and open."}
                            << "";
    QTest::newRow("--help-all") << QStringList{"--help-all"} << 0 << QStringList{"Usage:", "--help-all"} << "";
    QTest::newRow("help wins over a folder") << QStringList{"/tmp", "-h"} << 0 << QStringList{"Usage:"} << "";
    // Wrong usage ends with code 2 and a message on standard error. The empty list means that
    // standard output is not checked in these rows.
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << QStringList{} << "frobnicate";
    QTest::newRow("two folders") << QStringList{"/tmp", "/var"} << 2 << QStringList{} << "Only one course folder";
}

// Answered without a display and without touching any profile.
void TestDesktop::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(int, code);
    QFETCH(QStringList, out);
    QFETCH(QString, err);
    QTemporaryDir profile;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.insert("QT_QPA_PLATFORM", code == 2 ? "offscreen" : "xcb");  // xcb would fail without a display
    env.insert("XDG_DATA_HOME", profile.path());
    // An address nobody listens on: the answers must not depend on a session bus or on a program
    // already running there.
    env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/veldmark-test-bus");
    const Run run = Start(args, env);
    QCOMPARE(run.code, code);
    if (code == 0) QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    for (const QString& part : out) QVERIFY2(run.out.contains(part), qPrintable(run.out));
    // Only the version rows meet all three conditions, and for them the whole output must be that
    // one line. The row expecting just "Usage:" has no line break at its end and keeps the looser
    // check.
    if (out.size() == 1 && out.first().endsWith('\n') && out.first().startsWith(kAppName))
        QCOMPARE(run.out, out.first());
    if (!err.isEmpty()) QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // The data folder is new and empty for each row, so any database or settings file the program
    // created would show up here.
    QVERIFY(QDir(profile.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// This process is the running program; a second start of the real binary hands its folder over
// (relative to its own working folder) and ends at once, without opening a database of its own.
void TestDesktop::secondStartHandsOver() {
    if (!g_bus) QSKIP("dbus-daemon is not installed: no session bus of our own");
    SingleInstance instance;
    // The name on the bus has to be taken before the child starts; otherwise the child would find
    // no running program and become the first one itself.
    QVERIFY(instance.Claim());
    connect(&instance, &SingleInstance::OpenRequested, adder_, &CourseAdder::Receive);
    CourseFolder folder = Folder("handed/over");
    folder.Write();

    QTemporaryDir profile;
    // The copied environment carries the address of the private bus, which is how the child finds
    // this process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_DATA_HOME", profile.path());
    // The argument is just "over" and the child's working folder is "handed", so the course is
    // found only if the path is resolved against the child's folder and not this process's.
    const Run run = Start({"over"}, env, work_.filePath("handed"));
    QCOMPARE(run.code, 0);
    for (const QString& line : run.err.split('\n', Qt::SkipEmptyParts))  // only the toolkit's own notes
        QVERIFY2(line.startsWith("QStandardPaths:"), qPrintable(line));
    QVERIFY(!QFile::exists(profile.path() + "/VELDMARK/vx5.db"));
    QTRY_VERIFY_WITH_TIMEOUT(win_->Session()->CourseOpen() && win_->SidePanel()->isEnabled(), 20000);
    QSqlQuery q;
    q.prepare("SELECT count(*) FROM courses WHERE lid = ? AND cid = ?");
    q.addBindValue(kLid);
    q.addBindValue(kCid);
    QVERIFY(q.exec() && q.next());
    // Exactly one row: the folder was stored, and stored once, by this process.
    QCOMPARE(q.value(0).toInt(), 1);

    // A start without a folder only brings the window forward; a folder that is no course gets the
    // dialog in the running program, and the second start still ends with 0.
    win_->showMinimized();
    QCOMPARE(Start({}, env).code, 0);
    QTRY_VERIFY_WITH_TIMEOUT(!win_->isMinimized(), 5000);
    QDir().mkpath(work_.filePath("plain"));
    QCOMPARE(Start({work_.filePath("plain")}, env).code, 0);
    QTRY_VERIFY_WITH_TIMEOUT(OpenMessage(), 5000);
    QVERIFY(DialogText(OpenMessage()).contains("is not a course folder"));
}

// The desktop's controls move the real player: an item of the imported course plays from a local
// file while the desktop seeks it, sets its volume and rate and reads what is open.
void TestDesktop::mprisWhilePlaying() {
    if (!g_bus) QSKIP("dbus-daemon is not installed: no session bus of our own");
    CourseFolder folder = Folder("playing");
    QString vexa;
    // The clip has to be packed before the course is written, because content.json records a size
    // taken from the finished file. The media folder is therefore made here and not left to
    // Write().
    QVERIFY(QDir().mkpath(folder.path + "/media"));
    QVERIFY2(PackClip(folder.path + "/media", 12, vexa), "ffmpeg or vxtool pack failed");
    QFile packed(vexa);
    QVERIFY(packed.open(QIODevice::ReadOnly));
    folder.content[1] =
        QJsonObject{{"type", "vid"},          {"stat", 1},     {"_id", kVideoId},
                    {"name", "Exposure"},     {"time", 12000}, {"size", QJsonArray{double(packed.size() - 184), 0}},
                    {"cdn", QJsonArray{1, 0}}};
    folder.Write();
    // Not a real picture: the test only checks that the art address leads to this existing file.
    folder.Put("data/cover.jpg", "picture bytes");
    QVERIFY(adder_->Add(folder.path));
    QTRY_VERIFY_WITH_TIMEOUT(win_->Session()->CourseOpen() && win_->SidePanel()->isEnabled(), 20000);

    QCOMPARE(Get("org.mpris.MediaPlayer2", "DesktopEntry").toString(), QString::fromLatin1(kAppId));
    QCOMPARE(Get(kPlayer, "CanSeek").toBool(), false);  // nothing open yet

    // Counts the seeks the player is asked for, in whole seconds. It is compared with the
    // desktop's calls, which use microseconds.
    QSignalSpy seeked(win_->Playback(), &PlaybackFlow::SeekRequested);
    win_->Session()->OpenItem((win_->SidePanel()->CoursePage()->Row(1))->Id());
    // Waiting for second 1 shows that the clip really runs. It also gives the later comparisons a
    // start position of at least 1.
    QTRY_VERIFY_WITH_TIMEOUT(win_->Playback()->Playing() && win_->Session()->Position() >= 1, 20000);
    QCOMPARE(Get(kPlayer, "CanSeek").toBool(), true);
    const QVariantMap meta = Map(Get(kPlayer, "Metadata"));
    QCOMPARE(meta.value("xesam:title").toString(), QStringLiteral("Exposure"));
    // The item's 12000 ms become 12,000,000 µs, the unit MPRIS uses for length and position.
    QCOMPARE(meta.value("mpris:length").toLongLong(), 12000000LL);
    const QString track = meta.value("mpris:trackid").value<QDBusObjectPath>().path();
    QVERIFY(track.endsWith(QLatin1String(kVideoId)));
    const QUrl art(meta.value("mpris:artUrl").toString());
    QVERIFY2(art.isLocalFile() && QFile::exists(art.toLocalFile()), qPrintable(art.toString()));
    QVERIFY(art.toLocalFile().endsWith("/data/cover.jpg"));

    // The Seeked announcements of the bus, heard as the desktop hears them.
    QList<qlonglong> heard;
    QDBusConnection probe = Probe();
    QVERIFY(probe.connect(QLatin1String(MprisService::kServiceName), QLatin1String(MprisService::kObjectPath), kPlayer,
                          QStringLiteral("Seeked"), this, SLOT(OnSeeked(qlonglong))));
    seekedHeard_ = &heard;

    // Relative: forward by 6 s from where the desktop last heard the player was.
    const int before = win_->Session()->Position();
    QCOMPARE(Call(kPlayer, "Seek", {qlonglong(6000000)}).type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(!seeked.isEmpty(), 5000);
    // One second of tolerance, because the clip goes on playing between reading the position and
    // the call. From second 3 the target is 9, and 8 to 10 pass.
    QVERIFY2(qAbs(seeked.last().at(0).toInt() - (before + 6)) <= 1,
             qPrintable(QString::number(seeked.last().at(0).toInt())));
    QTRY_VERIFY_WITH_TIMEOUT(win_->Session()->Position() >= before + 5, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!heard.isEmpty(), 10000);
    // The announced position is in microseconds: from second 3 it must be at least 8,000,000.
    QVERIFY(heard.last() >= qlonglong(before + 5) * 1000000);

    // Absolute, for the open item: back to second 2.
    QCOMPARE(Call(kPlayer, "SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(2000000)}).type(),
             QDBusMessage::ReplyMessage);
    // The position was at least 6 before this call, so the condition cannot hold until the jump
    // has happened. The bound is 4 and not 2 because playback continues.
    QTRY_VERIFY_WITH_TIMEOUT(win_->Session()->Position() <= 4, 10000);
    QCOMPARE(seeked.last().at(0).toInt(), 2);

    // Stale or outside: another track, a negative or too late position change nothing.
    const int requests = seeked.size();
    Call(kPlayer, "SetPosition",
         {QVariant::fromValue(QDBusObjectPath("/org/mpris/MediaPlayer2/veldmark/item/ff")), qlonglong(5000000)});
    Call(kPlayer, "SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(-1)});
    // 13 s lies behind the end of the 12 s item; the call must be ignored and not cut down to the
    // end.
    Call(kPlayer, "SetPosition", {QVariant::fromValue(QDBusObjectPath(track)), qlonglong(13000000)});
    QTest::qWait(200);
    QCOMPARE(seeked.size(), requests);

    // Volume and rate go through the controls, so settings and the desktop follow them.
    WFoot* foot = win_->PlayerArea()->Foot();
    // The bus counts volume from 0.0 to 1.0 and the control in percent, so 0.3 becomes 30. The 7.0
    // below is limited to 100.
    QVERIFY(Set("Volume", 0.3));
    QTRY_COMPARE_WITH_TIMEOUT(foot->Gain()->Value(), 30, 5000);
    QCOMPARE(Settings::Shared().pgain, 30);
    QCOMPARE(Get(kPlayer, "Volume").toDouble(), 0.3);
    QVERIFY(Set("Volume", 7.0));
    QTRY_COMPARE_WITH_TIMEOUT(foot->Gain()->Value(), 100, 5000);
    // The other direction: a change made at the control itself must be what the desktop reads
    // next, 45 as 0.45.
    foot->Gain()->SetValue(45);
    QCOMPARE(Get(kPlayer, "Volume").toDouble(), 0.45);

    Settings::Shared().pratea = true;  // no rate warning over the test
    QVERIFY(Set("Rate", 1.5));
    // The control counts steps and not the rate. The pairs checked here fit rate = 0.5 + value /
    // 10: 1.5 is step 10 and 4.0 is step 35. Requests outside end at the nearest limit, so 9.0
    // gives 35 and 0.1 gives 0.
    QTRY_COMPARE_WITH_TIMEOUT(foot->Rate()->Value(), 10, 5000);
    QCOMPARE(Get(kPlayer, "Rate").toDouble(), 1.5);
    QVERIFY(Set("Rate", 9.0));
    QTRY_COMPARE_WITH_TIMEOUT(foot->Rate()->Value(), 35, 5000);
    QCOMPARE(Get(kPlayer, "Rate").toDouble(), 4.0);
    QVERIFY(Set("Rate", 0.1));
    QTRY_COMPARE_WITH_TIMEOUT(foot->Rate()->Value(), 0, 5000);
    foot->Rate()->SetValue(5);
    // At four times the speed the item may have reached its end meanwhile: play it again first.
    QVERIFY(win_->Playback()->SetPlaying(Decoder::PlayMode::Play));
    QVERIFY(Set("Rate", 0.0));  // zero pauses
    QTRY_VERIFY_WITH_TIMEOUT(!win_->Playback()->Playing(), 5000);
    // Pausing through a rate of zero must leave the chosen speed alone, so the control still
    // stands at the 5 set above.
    QCOMPARE(foot->Rate()->Value(), 5);

    // Unsubscribed and cleared before the local list goes out of scope, so a late signal has
    // nothing to write to.
    probe.disconnect(QLatin1String(MprisService::kServiceName), QLatin1String(MprisService::kObjectPath), kPlayer,
                     QStringLiteral("Seeked"), this, SLOT(OnSeeked(qlonglong)));
    seekedHeard_ = nullptr;
    win_->Session()->CloseItem(true, false);
    QTRY_COMPARE_WITH_TIMEOUT(Get(kPlayer, "CanSeek").toBool(), false, 5000);
}

void TestDesktop::placeText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("side");
    // Six numbers: left, top, width, height, maximised, side panel shown. For valid rows the same
    // text must also come out again when the place is written.
    QTest::newRow("normal") << QByteArray("120 80 900 600 0 1") << true << QRect(120, 80, 900, 600) << false << true;
    QTest::newRow("maximised, panel hidden")
        << QByteArray("-5 0 1000 700 1 0") << true << QRect(-5, 0, 1000, 700) << true << false;
    // The test passes a minimum of 352 by 198, so 300 by 150 is rejected as a whole and not
    // enlarged.
    QTest::newRow("below the minimum size") << QByteArray("0 0 300 150 0 1") << false << QRect() << false << true;
    QTest::newRow("five numbers") << QByteArray("0 0 900 600 0") << false << QRect() << false << true;
    QTest::newRow("not numbers") << QByteArray("a b c d e f") << false << QRect() << false << true;
    QTest::newRow("flag out of range") << QByteArray("0 0 900 600 2 1") << false << QRect() << false << true;
    QTest::newRow("empty (first start)") << QByteArray() << false << QRect() << false << true;
}

void TestDesktop::placeText() {
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(QRect, rect);
    QFETCH(bool, maximized);
    QFETCH(bool, side);
    WindowPlace place;
    QCOMPARE(WindowPlace::Parse(text, QSize(352, 198), place), valid);
    // After a failed parse only the return value counts; the other columns of those rows are
    // fillers.
    if (!valid) return;
    QCOMPARE(place.rect, rect);
    QCOMPARE(place.maximized, maximized);
    QCOMPARE(place.sidePanel, side);
    QCOMPARE(place.Text(), text);
}

void TestDesktop::placeOnScreen_data() {
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("placed");
    const QRect left(0, 0, 1920, 1080), right(1920, 0, 1280, 1024);
    QTest::newRow("on the first screen") << QRect(100, 100, 900, 600) << QList<QRect>{left}
                                         << QRect(100, 100, 900, 600);
    QTest::newRow("on the second screen")
        << QRect(2000, 50, 900, 600) << QList<QRect>{left, right} << QRect(2000, 50, 900, 600);
    // The place lies wholly outside the remaining screen and is moved to its right edge: 1920 -
    // 900 = 1020. The top of 50 fits and stays.
    QTest::newRow("second screen unplugged")
        << QRect(2000, 50, 900, 600) << QList<QRect>{left} << QRect(1020, 50, 900, 600);
    // Only 20 pixels in width would show, so the window is pulled in on both axes: 1920 - 900 =
    // 1020 and 1080 - 600 = 480.
    QTest::newRow("only a sliver visible")
        << QRect(1900, 500, 900, 600) << QList<QRect>{left} << QRect(1020, 480, 900, 600);
    // A window that cannot fit is cut to the screen's size, 2500 by 1400 to 1920 by 1080, and then
    // starts at its corner.
    QTest::newRow("larger than the screen")
        << QRect(-3000, 0, 2500, 1400) << QList<QRect>{left} << QRect(0, 0, 1920, 1080);
}

void TestDesktop::placeOnScreen() {
    QFETCH(QRect, stored);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, placed);
    WindowPlace place;
    place.rect = stored;
    QCOMPARE(place.OnScreen(screens), placed);
}

// Closed at one place with the panel hidden, the next window opens there with the panel hidden.
void TestDesktop::placeRestored() {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Measured from the available area and not from 0,0, so panels of the desktop do not push the
    // window away from the expected place.
    const QRect where(screen.left() + 40, screen.top() + 30, 700, 450);
    win_->setGeometry(where);
    QTRY_COMPARE_WITH_TIMEOUT(win_->geometry(), where, 2000);
    win_->ToggleSidePanel();
    QVERIFY(win_->SidePanel()->isHidden());
    // Closing is what saves the place; the stored text is checked directly afterwards, without
    // waiting.
    win_->close();
    QVERIFY(!Stored(SettingsKeys::wplace).isEmpty());
    adder_ = nullptr;
    win_.reset();

    // Reads the settings back from the database, so the new window works from what was stored and
    // not from values still in memory.
    Settings::Shared().Load();
    win_ = std::make_unique<Win>();
    adder_ = new CourseAdder(win_.get());
    QCOMPARE(win_->geometry(), where);
    QVERIFY(win_->SidePanel()->isHidden());
    QCOMPARE(win_->Narrow(), 0);
    QCOMPARE(win_->PlayerArea()->Foot()->SideButton()->IconName(), QStringLiteral("side"));

    // Shown again and closed: the next start shows it too.
    win_->ToggleSidePanel();
    win_->close();
    Settings::Shared().Load();
    // The last two numbers of the stored text: not maximised, side panel shown.
    QVERIFY(Stored(SettingsKeys::wplace).endsWith(" 0 1"));
}

void TestDesktop::keyOverview_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("F1") << int(Qt::Key_F1) << QString();
    // The question mark is sent with its text, as a keyboard would deliver it, while F1 carries
    // none.
    QTest::newRow("?") << int(Qt::Key_Question) << QStringLiteral("?");
}

void TestDesktop::keyOverview() {
    QFETCH(int, key);
    QFETCH(QString, text);
    QSignalSpy seeks(win_->Playback(), &PlaybackFlow::SeekRequested);
    for (int press = 0; press < 2; ++press) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(win_.get(), &event);
    }
    const QList<KeyOverview*> open = win_->findChildren<KeyOverview*>();
    QCOMPARE(open.size(), 1);  // a second press does not stack another one
    QVERIFY(open.first()->isVisible());
    QCOMPARE(open.first()->Title()->text(), QStringLiteral("Keyboard Keys"));
    auto* table = open.first()->findChild<QLabel*>(QStringLiteral("keys"));
    QVERIFY(table);
    // Goes through the same rows the overview is built from, so a key added there is covered
    // without a change here.
    for (const auto& row : KeyOverview::Rows()) {
        QVERIFY(!row.second.isEmpty());
        QVERIFY2(table->text().contains(row.second.toHtmlEscaped()), qPrintable(row.second));
    }
    QVERIFY(table->text().contains("Back 10 seconds"));  // English words, not the keys of the texts
    // Neither key may also reach the player as a seek command.
    QCOMPARE(seeks.size(), 0);
    open.first()->ButtonRow()->findChild<QPushButton*>()->click();
    // The dialog must be destroyed and not merely hidden, since findChildren() would still return
    // a hidden one. Destruction may need the event loop, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(win_->findChildren<KeyOverview*>().isEmpty(), 2000);
}

// Every button and bar of the window is reached with Tab and tells screen readers its name; the
// sliders and the progress ring tell their values.
void TestDesktop::keyboardAndNames() {
    QAccessible::setActive(true);
    win_->PlayerArea()->Wake(true);
    int buttons = 0;
    for (BButton* button : win_->findChildren<BButton*>()) {
        QVERIFY2(button->focusPolicy() & Qt::TabFocus, qPrintable(button->IconName()));
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face);
        QVERIFY2(!face->text(QAccessible::Name).isEmpty(), qPrintable(button->IconName()));
        ++buttons;
    }
    // Keeps the loop from passing with nothing checked, should the buttons no longer be found as
    // children of the window.
    QVERIFY(buttons >= 12);
    QAccessibleInterface* play = QAccessible::queryAccessibleInterface(win_->PlayerArea()->Foot()->PlayButton());
    QCOMPARE(play->text(QAccessible::Name), QStringLiteral("Play/Pause"));
    QVERIFY(play->text(QAccessible::Description).contains(QStringLiteral("Space")));

    struct Named {
        WSlider* slider;
        QString name;
    };
    WFoot* foot = win_->PlayerArea()->Foot();
    for (const Named& n : {Named{foot->SeekBar(), "Seek Bar"}, Named{foot->Gain()->Slider(), "Volume"},
                           Named{foot->Rate()->Slider(), "Playback Speed"}}) {
        QVERIFY(n.slider->focusPolicy() & Qt::TabFocus);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(n.slider);
        QCOMPARE(face->text(QAccessible::Name), n.name);
        QAccessibleValueInterface* value = face->valueInterface();
        QVERIFY(value);
        // Compared with the slider's own value, so this holds whatever volume or speed the
        // settings have loaded.
        QCOMPARE(value->currentValue().toInt(), n.slider->value());
    }
    // A change made by code, not by the user, must reach the accessible value too.
    foot->Gain()->SetValue(37);
    QCOMPARE(QAccessible::queryAccessibleInterface(foot->Gain()->Slider())->valueInterface()->currentValue().toInt(),
             37);

    WLoad ring(nullptr, 50, 8, 22, QColor(Qt::white));
    // 0.426 is 42.6 percent and is told as 43: rounded, not cut off. The ring has no parent and is
    // never shown, so the accessible side must work without a visible widget.
    ring.SetValue(0.426);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&ring);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::ProgressBar);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Progress"));
    QVERIFY(face->valueInterface());
    QCOMPARE(face->valueInterface()->currentValue().toInt(), 43);
    QCOMPARE(face->valueInterface()->maximumValue().toInt(), 100);
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("43%"));

    // Tab walks from one control to the next without leaving the window.
    win_->activateWindow();
    // Focus is only given inside an active window, so the window is activated first.
    foot->PlayButton()->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), foot->PlayButton());
    // The focus chain also contains hidden widgets and ones that Tab skips, so these are passed
    // over. The chain is a ring: with no other candidate the walk ends at the play button again
    // and the next check fails.
    QWidget* next = foot->PlayButton()->nextInFocusChain();
    while (next && !(next->focusPolicy() & Qt::TabFocus && next->isVisible())) next = next->nextInFocusChain();
    QVERIFY(next && next != foot->PlayButton());
    QVERIFY(win_->isAncestorOf(next));
}

int main(int argc, char** argv) {
    QTemporaryDir home;
    if (!home.isValid()) return 2;
    // Set before the application and the database exist, so that everything kept in the data
    // folder goes to a temporary one and the user's own library is not touched.
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    PrivateBus bus;
    // Started before any window is made, so that services registered by the tests land on this bus
    // and not on the user's.
    g_bus = bus.Start();
    Resources::Init();
    Startup::ApplyTheme();
    // The settings are stored in the database, so it has to be open before Load(). Exit code 3
    // tells this failure from a missing temporary folder, which gives 2.
    if (!OpenDatabase()) return 3;
    Settings settings;
    settings.Load();
    // Declared last and so destroyed first: its window is gone before the settings, the bus, the
    // application and finally the temporary folder.
    TestDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop.moc"
