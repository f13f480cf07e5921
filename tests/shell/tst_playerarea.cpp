// The player area on its own: which panels and bars show after which calls, where they sit, when
// the bars and the pointer hide, and the head bar's window buttons.
#include "ShellTestMain.h"
#include "app/core/BuildProfile.h"
#include "library/BButton.h"
#include "library/CourseItem.h"
#include "player/WFoot.h"
#include "player/WHead.h"
#include "player/WLogo.h"
#include "player/WMain.h"
#include "ui/MError.h"
#include "ui/MLoad.h"

#include <QJsonDocument>
#include <QLabel>
#include <memory>

namespace {
// The item every media row here starts with, read through CourseItem::Read as real data would be.
// The tests pass the picture's width and height to OnStarted separately, so they do not depend on
// the "size" field.
CourseItem Video() {
    return CourseItem::Read(QJsonDocument::fromJson(R"({"type": "vid", "_id": "5f1e0c2a9b3d4e6f7a8b9c0d",
        "name": "Lesson 3", "stat": 1, "time": 187000, "size": [1000, 0], "cdn": [1]})").object());
}

// Returns a shown area owned by the caller. With children false, CreateChildren is never called,
// which leaves the area as it is before its panels exist. It has to be shown here: isVisible is
// false for any child of a window that is not shown, so checks for visible bars would fail.
std::unique_ptr<WMain> MakeArea(bool children = true) {
    auto area = std::make_unique<WMain>();
    area->resize(900, 600);
    if (children) area->CreateChildren();
    area->show();
    return area;
}
}  // namespace

// Qt Test calls each _data slot first, then the test of the same name once per row. Every row of
// the area tests builds its own WMain, so idle counts, panels and window state do not carry over
// between rows.
class TestPlayerArea : public QObject {
    Q_OBJECT
private slots:
    void autoHide_data();
    void autoHide();
    void layout_data();
    void layout();
    void panels_data();
    void panels();
    void headButtons_data();
    void headButtons();
    void logo();
};

void TestPlayerArea::autoHide_data() {
    QTest::addColumn<bool>("children");
    QTest::addColumn<bool>("media");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("wakes");  // a: activity, i: idle tick
    QTest::addColumn<bool>("head");
    QTest::addColumn<bool>("foot");
    QTest::addColumn<int>("cursor");
    const int arrow = Qt::ArrowCursor, blank = Qt::BlankCursor;
    QTest::newRow("two idle ticks keep the bars") << true << true << false << "aii" << true << true << arrow;
    QTest::newRow("the third hides both") << true << true << false << "aiii" << false << false << arrow;
    QTest::newRow("full screen hides the pointer") << true << true << true << "aiii" << false << false << blank;
    QTest::newRow("full screen, two ticks") << true << true << true << "aii" << true << true << arrow;
    QTest::newRow("activity brings them back") << true << true << true << "aiiiia" << true << true << arrow;
    // Four idle ticks in all, one more than it takes to hide the bars, but the activity after the
    // second starts the count over. Only two follow it, so the bars stay.
    QTest::newRow("activity restarts the count") << true << true << false << "aiiaii" << true << true << arrow;
    QTest::newRow("no media item: no foot bar") << true << false << false << "a" << true << false << arrow;
    QTest::newRow("no media item, idle") << true << false << true << "iii" << false << false << blank;
    // Four ticks in full screen would otherwise hide the head bar and blank the pointer; without
    // CreateChildren both are expected to stay.
    QTest::newRow("before the panels exist") << false << false << true << "iiii" << true << false << arrow;
}

void TestPlayerArea::autoHide() {
    QFETCH(bool, children);
    QFETCH(bool, media);
    QFETCH(bool, fullScreen);
    QFETCH(QString, wakes);
    QFETCH(bool, head);
    QFETCH(bool, foot);
    QFETCH(int, cursor);
    auto area = MakeArea(children);
    if (media) area->OnStarted(Video(), 1280, 720);
    if (fullScreen) {
        area->showFullScreen();
        // A window system may apply full screen after the call returns, so the test waits for it.
        // Ticks sent too early could run in the normal state, where the pointer is expected to
        // stay an arrow.
        QTRY_VERIFY(area->isFullScreen());
    }
    // Each letter is one direct call, so the rows count ticks without waiting for real time.
    for (QChar wake : wakes) area->Wake(wake == QLatin1Char('a'));
    QCOMPARE(area->Head()->isVisible(), head);
    // Foot() may be null when the panels were not created, and the foot column is then not
    // checked. Head() is used without such a test, so it must exist from construction on.
    if (area->Foot()) QCOMPARE(area->Foot()->isVisible(), foot);
    QCOMPARE(int(area->cursor().shape()), cursor);
}

void TestPlayerArea::layout_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("900 x 600") << QSize(900, 600);
    QTest::newRow("smallest") << QSize(250, 197);
    QTest::newRow("wide and low") << QSize(1280, 300);
}

// Checks positions against the area's size after a resize with media running. At 900 x 600 the
// side button starts at (852, 552) and the foot bar at y 475. At the smallest size, 250 x 197, the
// foot bar starts at y 72, two pixels below the 70 pixel head bar.
void TestPlayerArea::layout() {
    QFETCH(QSize, size);
    auto area = MakeArea();
    area->OnStarted(Video(), 1280, 720);
    area->resize(size);
    QTRY_COMPARE(area->size(), size);
    const int w = size.width(), h = size.height();
    QCOMPARE(area->Logo()->geometry(), QRect(0, 0, w, h));
    QCOMPARE(area->Head()->geometry(), QRect(0, 0, w, 70));
    QCOMPARE(area->LoadPanel()->geometry(), QRect(0, 0, w, h));
    QCOMPARE(area->ErrorPanel()->geometry(), QRect(0, 0, w, h));
    QCOMPARE(area->SideButton()->geometry(), QRect(w - 48, h - 48, 34, 34));
    QCOMPARE(area->Foot()->geometry(), QRect(0, h - 125, w, 125));
    // The bars float above the panels.
    QWidget* top = area->childAt(w / 2, 10);
    // childAt gives the topmost visible child at the point, which may be a widget inside the head
    // bar, so a descendant counts too. The full-size panels cover the same point, which makes this
    // a check of stacking order.
    QVERIFY(top && (top == area->Head() || area->Head()->isAncestorOf(top)));
}

void TestPlayerArea::panels_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("foot");
    QTest::newRow("start screen") << QStringList{} << true << false << false << false;
    QTest::newRow("loading covers the logo") << QStringList{"load"} << false << true << false << false;
    QTest::newRow("started media") << QStringList{"load", "started"} << false << false << false << true;
    QTest::newRow("error over media") << QStringList{"load", "started", "error503"} << false << false << true << false;
    QTest::newRow("error, then loading again") << QStringList{"error503", "load"} << false << true << false << false;
    // No media was started here, so clearing the error brings back the logo.
    QTest::newRow("kind 0 hides the error") << QStringList{"error503", "error0"} << true << false << false << false;
    QTest::newRow("back to the start") << QStringList{"load", "started", "start"} << true << false << false << false;
    // Once SetClosing(true) has been called, OnLoading must change nothing: the logo stays and the
    // loading panel does not appear.
    QTest::newRow("progress while closing is dropped") << QStringList{"closing", "load"} << true << false << false
                                                       << false;
    QTest::newRow("everything hidden") << QStringList{"load", "started", "hide"} << false << false << false << false;
}

void TestPlayerArea::panels() {
    QFETCH(QStringList, steps);
    QFETCH(bool, logo);
    QFETCH(bool, loading);
    QFETCH(bool, error);
    QFETCH(bool, foot);
    auto area = MakeArea();
    // Steps run in the order listed. A name without a branch below does nothing and raises no
    // failure, so a new step needs its own line here.
    for (const QString& step : steps) {
        if (step == QLatin1String("load")) area->OnLoading(0.42, QString());
        if (step == QLatin1String("started")) area->OnStarted(Video(), 640, 360);
        if (step == QLatin1String("error503")) area->ShowError(503, 0, QString());
        if (step == QLatin1String("error0")) area->ShowError(0, 0, QString());
        if (step == QLatin1String("start")) area->ShowStart();
        if (step == QLatin1String("hide")) area->HideAll();
        if (step == QLatin1String("closing")) area->SetClosing(true);
    }
    QCOMPARE(area->Logo()->isVisible(), logo);
    QCOMPARE(area->LoadPanel()->isVisible(), loading);
    QCOMPARE(area->ErrorPanel()->isVisible(), error);
    QCOMPARE(area->Foot()->isVisible(), foot);
    // Media mode is held to the same column as the foot bar: an error over running media has to
    // end both.
    QCOMPARE(area->MediaMode(), foot);
    QVERIFY(area->Head()->isVisible());
    QVERIFY(area->SideButton()->isHidden());
    // The size outlives the media's panels: rows that go on to an error, the start screen or
    // HideAll still expect 640 x 360.
    if (steps.contains(QStringLiteral("started"))) QCOMPARE(area->VideoSize(), QSize(640, 360));
}

// The expected buttons follow two independent flags: normalize shows if either is set, maximize
// only when not maximised, full screen only when not in full screen. With both set, just normalize
// remains of the three.
void TestPlayerArea::headButtons_data() {
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<bool>("maximize");
    QTest::addColumn<bool>("full");
    QTest::newRow("normal") << false << false << false << true << true;
    QTest::newRow("maximised") << true << false << true << false << true;
    QTest::newRow("full screen") << false << true << true << true << false;
    QTest::newRow("full screen from maximised") << true << true << true << false << false;
}

void TestPlayerArea::headButtons() {
    QFETCH(bool, maximized);
    QFETCH(bool, fullScreen);
    QFETCH(bool, normalize);
    QFETCH(bool, maximize);
    QFETCH(bool, full);
    WHead head;
    head.show();
    head.SetWindowState(maximized, fullScreen);
    QCOMPARE(head.NormalizeButton()->isVisible(), normalize);
    QCOMPARE(head.MaximizeButton()->isVisible(), maximize);
    QCOMPARE(head.FullScreenButton()->isVisible(), full);
    QVERIFY(head.PinButton()->isVisible() && head.MinimizeButton()->isVisible() && head.ExitButton()->isVisible());
    QCOMPARE(head.PinButton()->IconName(), QStringLiteral("pin"));
    head.SetPinned(true);
    QCOMPARE(head.PinButton()->IconName(), QStringLiteral("pin_on"));
    head.SetPinned(false);
    QCOMPARE(head.PinButton()->IconName(), QStringLiteral("pin"));
}

void TestPlayerArea::logo() {
    WLogo logo;
    // At this width the centring check below needs the 110 pixel picture at x 395, as 2 * 395 +
    // 110 = 900. An odd width could never match, since the left side is always even.
    logo.resize(900, 600);
    logo.show();
    // The labels are found by object name, so renaming one in WLogo makes the lookup return null.
    auto* name = logo.findChild<QLabel*>(QStringLiteral("name"));
    auto* version = logo.findChild<QLabel*>(QStringLiteral("version"));
    auto* picture = logo.findChild<QLabel*>(QStringLiteral("logo"));
    QVERIFY(name && version && picture);
    QCOMPARE(name->text(), QStringLiteral("VELDMARK"));
    QCOMPARE(version->text(), QStringLiteral("Version ") + QLatin1String(kAppVersion));
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    QCOMPARE(picture->size(), QSize(110, 110));
    // The column is centred: the logo's middle is the area's middle.
    QTRY_COMPARE(picture->x() * 2 + picture->width(), logo.width());
}

VX_SHELL_TEST_MAIN(TestPlayerArea)
#include "tst_playerarea.moc"
