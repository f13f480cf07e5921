// The desktop side of the main window: the media player object on a session bus started by the
// test, the screen saver requests as a desktop's service receives them, and the topmost flag.
#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QSignalSpy>
#include <QWidget>
#include <QtTest>
#include <memory>

#include "desktop/MprisService.h"
#include "desktop/Platform.h"
#include "support/PrivateBus.h"

namespace {
// Set once in main before any case runs. While it is false, init skips every case except
// alwaysOnTop, and cleanup leaves the bus alone.
bool g_bus = false;  // a private session bus is running
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kRoot = QStringLiteral("org.mpris.MediaPlayer2");
const QString kProbe = QStringLiteral("probe");

// A second, separate client on the same bus: what the desktop's media key handler is.
QDBusConnection Probe() {
    // connectToBus hands back the existing connection when the name is already in use, so repeated
    // calls share one client. That is why itemAndState can subscribe through one call of Probe and
    // unsubscribe through another.
    return QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")), kProbe);
}

QDBusMessage Send(const QDBusMessage& call) {
    // The service answers on this thread, so the call must not block it: wait with the loop running.
    QDBusPendingCall pending = Probe().asyncCall(call, 5000);
    // 600 turns of 10 ms last about 6 s, a little longer than the 5 s limit of the call itself, so
    // a call that gets no answer normally ends in its own timeout error before the loop gives up.
    for (int i = 0; i < 600 && !pending.isFinished(); ++i) QTest::qWait(10);
    return pending.reply();
}

QDBusMessage CallMethod(const QString& interface, const QString& method) {
    return Send(QDBusMessage::createMethodCall(QLatin1String(MprisService::kServiceName),
                                               QLatin1String(MprisService::kObjectPath), interface, method));
}

// Reads a player property the way a remote client does, through the standard Properties interface
// and not from the Platform object. A failed call or an empty reply gives an invalid QVariant.
QVariant Property(const QString& name) {
    QDBusMessage get = QDBusMessage::createMethodCall(
        QLatin1String(MprisService::kServiceName), QLatin1String(MprisService::kObjectPath),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kPlayer << name;
    const QDBusMessage reply = Send(get);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return QVariant();
    // Get wraps its result in a D-Bus variant, so the value has to be taken out of that wrapper
    // first.
    return reply.arguments().first().value<QDBusVariant>().variant();
}

// A dictionary inside a variant arrives still encoded as a QDBusArgument and has to be decoded
// with qdbus_cast. Any other value goes through the plain conversion, which gives an empty map
// when it holds no map.
QVariantMap Map(const QVariant& value) {
    if (value.canConvert<QDBusArgument>()) return qdbus_cast<QVariantMap>(value.value<QDBusArgument>());
    return value.toMap();
}
}  // namespace

// Stands in for the desktop's screen saver service on the test's bus and records what reaches it.
class ScreenSaverService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    QStringList calls;  // "Inhibit <reason>" or "UnInhibit <cookie>"
    // Inhibit raises this before handing it out, so the first cookie of a new service object is
    // 41, the number the keepAwake rows expect in "UnInhibit 41".
    uint nextCookie = 40;
    // Cookies handed out and not yet given back; when it is empty, nothing keeps the screen awake.
    QSet<uint> active;

public slots:
    uint Inhibit(const QString& application, const QString& reason) {
        // The application name comes before the reason, as in "Inhibit VELDMARK Playing a video",
        // so a change to either text fails the comparison.
        calls << QStringLiteral("Inhibit ") + application + QLatin1Char(' ') + reason;
        active.insert(++nextCookie);
        return nextCookie;
    }
    void UnInhibit(uint cookie) {
        // The call is recorded whether or not the cookie is known. A wrong cookie therefore shows
        // up twice: in the text here and as an entry left behind in active.
        calls << QStringLiteral("UnInhibit ") + QString::number(cookie);
        active.remove(cookie);
    }
};

// Records the PropertiesChanged announcements of the player interface.
class Announcements : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival. itemAndState picks entries by index, so one more or one fewer
    // announcement shifts the later ones.
    QList<QVariantMap> changes;
public slots:
    // PropertiesChanged names the interface it speaks for, and changes of other interfaces at the
    // same object path are passed over. The third argument, the list of invalidated names, is not
    // recorded.
    void Changed(const QString& interface, const QVariantMap& changed, const QStringList&) {
        if (interface == QLatin1String("org.mpris.MediaPlayer2.Player")) changes << changed;
    }
};

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mediaPlayerAnswers_data();
    void mediaPlayerAnswers();
    void nameHeldElsewhere();
    void itemAndState();
    void keepAwake_data();
    void keepAwake();
    void keepAwakeReleasedAtExit();
    void alwaysOnTop();

private:
    // Held by pointer so that each case gets a new object from init, and so that
    // keepAwakeReleasedAtExit can destroy it early; the reset in cleanup then does nothing.
    std::unique_ptr<Platform> platform_;
};

void TestPlatform::init() {
    // alwaysOnTop needs a window but no bus, so it runs even without one. The case is matched by
    // its name as text: renaming the function means changing this string too.
    if (!g_bus && QByteArray(QTest::currentTestFunction()) != "alwaysOnTop")
        QSKIP("dbus-daemon is not installed: no session bus of our own");
    platform_.reset(Platform::Create(nullptr));
}

void TestPlatform::cleanup() {
    // Destroying the platform comes before the wait, because the name is expected to leave the bus
    // with it.
    platform_.reset();
    if (!g_bus) return;
    // Let the bus see the name go before the next case claims it.
    QTRY_VERIFY_WITH_TIMEOUT(
        !Probe().interface()->isServiceRegistered(QLatin1String(MprisService::kServiceName)).value(), 5000);
}

void TestPlatform::mediaPlayerAnswers_data() {
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("method");
    // The signal the call must cause, in the text form of the SIGNAL macro; an empty value means
    // that none of the watched signals may fire.
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("media key") << kPlayer << "PlayPause" << QByteArray(SIGNAL(PlayPausePressed()));
    QTest::newRow("play") << kPlayer << "Play" << QByteArray(SIGNAL(PlayRequested()));
    QTest::newRow("pause") << kPlayer << "Pause" << QByteArray(SIGNAL(PauseRequested()));
    QTest::newRow("stop pauses") << kPlayer << "Stop" << QByteArray(SIGNAL(PauseRequested()));
    QTest::newRow("next does nothing") << kPlayer << "Next" << QByteArray();
    QTest::newRow("raise") << kRoot << "Raise" << QByteArray(SIGNAL(RaiseRequested()));
    QTest::newRow("quit") << kRoot << "Quit" << QByteArray(SIGNAL(QuitRequested()));
}

// Watches five signals at once, so a row fails both when its signal is missing and when a second
// one fires. For "Stop" the PauseRequested spy must count 1 and the other four 0; for "Next" all
// five stay at 0, yet the call must still get a normal reply and not an error.
void TestPlatform::mediaPlayerAnswers() {
    QFETCH(QString, interface);
    QFETCH(QString, method);
    QFETCH(QByteArray, expected);
    QVERIFY(platform_->ClaimMediaKey());

    const QList<QByteArray> all = {SIGNAL(PlayPausePressed()), SIGNAL(PlayRequested()), SIGNAL(PauseRequested()),
                                   SIGNAL(RaiseRequested()), SIGNAL(QuitRequested())};
    // QSignalSpy is a QObject and can't be copied or moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray& signal : all)
        spies.push_back(std::make_unique<QSignalSpy>(platform_.get(), signal.constData()));

    const QDBusMessage reply = CallMethod(interface, method);
    QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    for (int i = 0; i < all.size(); ++i) QCOMPARE(spies[i]->count(), all[i] == expected ? 1 : 0);
}

// Another program holds the name: the key stays with it and nothing of ours is published.
void TestPlatform::nameHeldElsewhere() {
    // A connection name of its own makes this a client separate from the probe, with its own claim
    // on the service name.
    QDBusConnection other = QDBusConnection::connectToBus(QString::fromUtf8(qgetenv("DBUS_SESSION_BUS_ADDRESS")),
                                                          QStringLiteral("other player"));
    QVERIFY(other.registerService(QLatin1String(MprisService::kServiceName)));
    QVERIFY(!platform_->ClaimMediaKey());
    // sessionBus() is the connection shared by the whole process, so a null result shows that the
    // failed claim left no object at the player's path there.
    QVERIFY(QDBusConnection::sessionBus().objectRegisteredAt(QLatin1String(MprisService::kObjectPath)) == nullptr);
    // The name has to be given up here, since cleanup waits for it to be gone from the bus and
    // would run into its timeout.
    QVERIFY(other.unregisterService(QLatin1String(MprisService::kServiceName)));
    QDBusConnection::disconnectFromBus(QStringLiteral("other player"));
}

void TestPlatform::itemAndState() {
    QVERIFY(platform_->ClaimMediaKey());
    Announcements heard;
    // Subscribed before the first SetItem, because the count of eight announcements further down
    // includes those of opening the item.
    QVERIFY(Probe().connect(QLatin1String(MprisService::kServiceName), QLatin1String(MprisService::kObjectPath),
                            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                            &heard, SLOT(Changed(QString, QVariantMap, QStringList))));

    QCOMPARE(Property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    QVERIFY(Map(Property(QStringLiteral("Metadata"))).isEmpty());

    // The length goes in as 187 seconds and is read back as 187000000 microseconds. The 12 bytes
    // of the id come back as 24 hex digits at the end of the track's object path.
    platform_->SetItem(QByteArray::fromHex("5f1e0c2a9b3d4e6f7a8b9c0d"), QStringLiteral("Lesson 3: Forces"),
                       QStringLiteral("Physics I"), 187);
    platform_->SetPlaying(true, true);
    // 95 seconds read back as 95000000 microseconds. The position is available on request, but
    // setting it adds nothing to the eight announcements counted at the end.
    platform_->SetPosition(95);
    const QVariantMap metadata = Map(Property(QStringLiteral("Metadata")));
    QCOMPARE(metadata.value(QStringLiteral("xesam:title")).toString(), QStringLiteral("Lesson 3: Forces"));
    QCOMPARE(metadata.value(QStringLiteral("xesam:album")).toString(), QStringLiteral("Physics I"));
    QCOMPARE(metadata.value(QStringLiteral("mpris:length")).toLongLong(), 187000000LL);
    QCOMPARE(metadata.value(QStringLiteral("mpris:trackid")).value<QDBusObjectPath>().path(),
             QStringLiteral("/org/mpris/MediaPlayer2/veldmark/item/5f1e0c2a9b3d4e6f7a8b9c0d"));
    QCOMPARE(Property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    QCOMPARE(Property(QStringLiteral("Position")).toLongLong(), 95000000LL);

    platform_->SetPlaying(false, true);
    QCOMPARE(Property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
    platform_->SetRate(1.5);
    QCOMPARE(Property(QStringLiteral("Rate")).toDouble(), 1.5);

    // An empty id closes the item. The status then becomes "Stopped" although the last SetPlaying
    // call had left it at "Paused".
    platform_->SetItem(QByteArray(), QString(), QString(), 0);
    QCOMPARE(Property(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    QVERIFY(Map(Property(QStringLiteral("Metadata"))).isEmpty());

    // The desktop learns every change without asking: metadata, seeking possible, playing, paused,
    // rate, closed (metadata, seeking no longer possible, stopped).
    QTRY_COMPARE_WITH_TIMEOUT(heard.changes.size(), 8, 5000);
    // Opening gives entries 0 and 1, playing 2, paused 3, rate 4, and closing 5 to 7. Entries 0
    // and 5 are the metadata, whose values were already read over the bus above.
    QCOMPARE(heard.changes[1].value(QStringLiteral("CanSeek")), QVariant(true));
    QCOMPARE(heard.changes[2].value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    QCOMPARE(heard.changes[3].value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
    QCOMPARE(heard.changes[4].value(QStringLiteral("Rate")).toDouble(), 1.5);
    QCOMPARE(heard.changes[6].value(QStringLiteral("CanSeek")), QVariant(false));
    QCOMPARE(heard.changes[7].value(QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    // The probe connection lives on after this case while heard does not, so the subscription is
    // taken back with the same arguments.
    Probe().disconnect(QLatin1String(MprisService::kServiceName), QLatin1String(MprisService::kObjectPath),
                       QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), &heard,
                       SLOT(Changed(QString, QVariantMap, QStringList)));
}

void TestPlatform::keepAwake_data() {
    QTest::addColumn<QList<int>>("steps");  // 1 playing, 0 paused, -1 let the bus answer
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("held");
    const QString video = QStringLiteral("Inhibit VELDMARK Playing a video");
    QTest::newRow("playing") << QList<int>{1, -1} << QStringList{video} << true;
    QTest::newRow("renewed while playing") << QList<int>{1, -1, 1, -1, 1, -1} << QStringList{video} << true;
    QTest::newRow("paused") << QList<int>{1, -1, 0, -1} << QStringList{video, "UnInhibit 41"} << false;
    // With no -1 between 1 and 0 the pause comes before the cookie is known. The release can then
    // only follow once the answer has brought 41, and both calls must still reach the service.
    QTest::newRow("paused before the answer") << QList<int>{1, 0, -1} << QStringList{video, "UnInhibit 41"} << false;
    // Playing again by the time the answer comes: the one request is kept, with neither a release
    // nor a second Inhibit.
    QTest::newRow("paused and resumed before the answer") << QList<int>{1, 0, 1, -1} << QStringList{video} << true;
    QTest::newRow("never played") << QList<int>{0, -1, 0, -1} << QStringList{} << false;
    // The second session must ask anew and gets cookie 42. It is still playing at the end, so no
    // release for 42 is expected.
    QTest::newRow("two sessions") << QList<int>{1, -1, 0, -1, 1, -1} << QStringList{video, "UnInhibit 41", video}
                                  << true;
}

void TestPlatform::keepAwake() {
    QFETCH(QList<int>, steps);
    QFETCH(QStringList, calls);
    QFETCH(bool, held);
    ScreenSaverService desktop;
    QDBusConnection probe = Probe();
    // The object is put in place before the name is claimed, so that a call sent as soon as the
    // name appears finds something to answer it.
    QVERIFY(probe.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &desktop,
                                 QDBusConnection::ExportAllSlots));
    QVERIFY(probe.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));

    platform_->SetItem(QByteArray("\x01", 1), QStringLiteral("Lesson"), QString(), 60);
    for (int step : steps) {
        if (step >= 0) {
            // Steps that follow each other directly run without the event loop in between, so no
            // answer from the bus is handled between them. The rows named "before the answer"
            // depend on this.
            platform_->SetPlaying(step == 1, true);
            continue;
        }
        // A round trip on the same connection arrives after everything sent before it.
        QDBusMessage ping = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
            QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetId"));
        QDBusPendingCallWatcher watcher(QDBusConnection::sessionBus().asyncCall(ping));
        QTRY_VERIFY_WITH_TIMEOUT(watcher.isFinished(), 5000);
        // The ping is answered by the bus itself, not by the screen saver service. That service
        // runs on this thread, so its slot and the reply with the cookie need some more time in
        // the event loop.
        QTest::qWait(200);
    }
    QTRY_COMPARE_WITH_TIMEOUT(desktop.calls, calls, 5000);
    QCOMPARE(desktop.active.isEmpty(), !held);

    // Name and object are withdrawn before desktop goes out of scope, and the next row registers
    // both again.
    probe.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    probe.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
}

void TestPlatform::keepAwakeReleasedAtExit() {
    ScreenSaverService desktop;
    QDBusConnection probe = Probe();
    QVERIFY(probe.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &desktop,
                                 QDBusConnection::ExportAllSlots));
    QVERIFY(probe.registerService(QStringLiteral("org.freedesktop.ScreenSaver")));
    platform_->SetItem(QByteArray("\x02", 1), QStringLiteral("Talk"), QString(), 60);
    // The second argument picks the reason given to the desktop: false here leads to "Playing
    // audio", while keepAwake passes true and expects "Playing a video".
    platform_->SetPlaying(true, false);
    QTRY_COMPARE_WITH_TIMEOUT(desktop.active.size(), 1, 5000);
    QCOMPARE(desktop.calls.first(), QStringLiteral("Inhibit VELDMARK Playing audio"));
    // Destroyed while still playing, without a pause first; the cookie has to come back all the
    // same.
    platform_.reset();
    QTRY_VERIFY_WITH_TIMEOUT(desktop.active.isEmpty(), 5000);
    probe.unregisterService(QStringLiteral("org.freedesktop.ScreenSaver"));
    probe.unregisterObject(QStringLiteral("/org/freedesktop/ScreenSaver"));
}

// Into the topmost band and out again, without the window moving, changing size or disappearing.
void TestPlatform::alwaysOnTop() {
    // The frameless hint is there to be kept: the loop checks that changing the topmost flag
    // leaves the other window flags in place.
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setGeometry(120, 80, 900, 600);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect before = window.geometry();
    for (bool on : {true, false, true}) {
        platform_->SetAlwaysOnTop(&window, on);
        QCOMPARE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint), on);
        // The widget and its native window each hold their own flags, so both are compared; a
        // change made to one alone would leave them disagreeing.
        QCOMPARE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint), on);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.isVisible());
        QCOMPARE(window.geometry(), before);
    }
}

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PrivateBus bus;
    // Stored before qExec, because init reads it ahead of the first case.
    g_bus = bus.Start();
    TestPlatform test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_platform.moc"
