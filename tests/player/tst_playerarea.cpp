// The player area on its own: which panels and bars show after which calls, where they sit, when
// the bars and the pointer hide, and the head bar's window buttons.
#include <QImage>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>
#include <memory>

#include "core/BuildProfile.h"
#include "media/AvPtr.h"
#include "model/CourseItem.h"
#include "player/MError.h"
#include "player/MImage.h"
#include "player/MLoad.h"
#include "player/MVideoC.h"
#include "player/MVideoG.h"
#include "player/WFoot.h"
#include "player/WHead.h"
#include "player/WLogo.h"
#include "player/WMain.h"
#include "support/ShellTestMain.h"
#include "ui/BButton.h"

namespace {
CourseItem Video() {
    // The item goes through CourseItem::Read(), so the tests depend on the JSON keys it
    // understands and not on its fields.
    return CourseItem::Read(QJsonDocument::fromJson(R"({"type": "vid", "_id": "5f1e0c2a9b3d4e6f7a8b9c0d",
        "name": "Lesson 3", "stat": 1, "time": 187000, "size": [1000, 0], "cdn": [1]})")
                                .object());
}

CourseItem Audio(const QString& img) {
    QJsonObject item = QJsonDocument::fromJson(R"({"type": "aud", "_id": "5f1e0c2a9b3d4e6f7a8b9c0e",
        "name": "Talk", "stat": 1, "time": 30000, "size": [1000, 0], "cdn": [1]})")
                           .object();
    // With no picture the key is left out altogether, as in an item that never had one.
    if (!img.isEmpty()) item.insert(QStringLiteral("img"), img);
    return CourseItem::Read(item);
}

// A course's picture folder with two pictures of different sizes.
struct PictureFolder {
    // Removed from disk with this struct, so the tests declare the folder before the area that
    // reads from it.
    QTemporaryDir dir;
    QString Data() const { return dir.filePath(QStringLiteral("data")); }
    PictureFolder() {
        QDir(dir.path()).mkpath(QStringLiteral("data"));
        // Each picture has its own size, which is how pictures() tells which one is shown. The
        // pixels are never set because nothing looks at them.
        QImage(64, 48, QImage::Format_RGB32).save(QDir(Data()).filePath(QStringLiteral("cover.png")));
        QImage(30, 30, QImage::Format_RGB32).save(QDir(Data()).filePath(QStringLiteral("talk.png")));
        // Outside the picture folder: must never be shown because a document names it.
        QImage(50, 50, QImage::Format_RGB32).save(dir.filePath(QStringLiteral("outside.png")));
    }
};

AVFrame* Frame(int width, int height) {
    // No format and no pixel buffers are set: the tests that use these frames compare only
    // pointers and panel visibility.
    AVFrame* frame = av_frame_alloc();
    frame->width = width;
    frame->height = height;
    return frame;
}

std::unique_ptr<WMain> MakeArea(bool children = true) {
    // The size is fixed before the children are created and the area is shown, so the tests start
    // from the same 900 x 600 layout. Without children the area has a head bar but no foot bar,
    // which is the state the last autoHide() row needs.
    auto area = std::make_unique<WMain>();
    area->resize(900, 600);
    if (children) area->CreateChildren();
    area->show();
    return area;
}
}  // namespace

// Each test creates its own widgets, so the order of the tests does not matter to them. The
// exception is the shared Settings object, which surfaceKind() changes and puts back at its end.
class TestPlayerArea : public QObject {
    Q_OBJECT
private slots:
    void autoHide_data();
    void autoHide();
    void layout_data();
    void layout();
    void panels_data();
    void panels();
    void surfaceGeometry_data();
    void surfaceGeometry();
    void surfaceKind();
    void pictures_data();
    void pictures();
    void frames();
    void headButtons_data();
    void headButtons();
    void logo();
    void itemPanels_data();
    void itemPanels();
};

void TestPlayerArea::autoHide_data() {
    QTest::addColumn<bool>("children");
    QTest::addColumn<bool>("media");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QString>("wakes");  // a: activity, i: idle tick
    QTest::addColumn<bool>("head");
    QTest::addColumn<bool>("foot");
    QTest::addColumn<int>("cursor");
    // The cursor column is an int, so the shapes are stored as ints and compared with a cast in
    // autoHide().
    const int arrow = Qt::ArrowCursor, blank = Qt::BlankCursor;
    // The bars go at the third idle tick in a row. The pointer goes with them only in full screen,
    // since in a window it is still needed elsewhere on the desktop.
    QTest::newRow("two idle ticks keep the bars") << true << true << false << "aii" << true << true << arrow;
    QTest::newRow("the third hides both") << true << true << false << "aiii" << false << false << arrow;
    QTest::newRow("full screen hides the pointer") << true << true << true << "aiii" << false << false << blank;
    QTest::newRow("full screen, two ticks") << true << true << true << "aii" << true << true << arrow;
    QTest::newRow("activity brings them back") << true << true << true << "aiiiia" << true << true << arrow;
    // Two ticks, activity, two ticks: four idle ticks in all, but never three in a row, so the
    // bars stay.
    QTest::newRow("activity restarts the count") << true << true << false << "aiiaii" << true << true << arrow;
    // Activity brings back the foot bar only while a media item is open; the head bar does not
    // depend on one.
    QTest::newRow("no media item: no foot bar") << true << false << false << "a" << true << false << arrow;
    QTest::newRow("no media item, idle") << true << false << true << "iii" << false << false << blank;
    // Before CreateChildren() even four ticks change nothing. The foot value in this row is not
    // checked, because Foot() is null then.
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
    // Starting an item turns on media mode, without which the foot bar stays hidden.
    if (media) area->OnStarted(Video(), 1280, 720);
    if (fullScreen) {
        area->showFullScreen();
        // The window system may switch to full screen late, and the pointer rule depends on the
        // state having arrived.
        QTRY_VERIFY(area->isFullScreen());
    }
    // Ticks are fed in by hand, so the test counts them instead of waiting for time to pass.
    for (QChar wake : wakes) area->Wake(wake == QLatin1Char('a'));
    QCOMPARE(area->Head()->isVisible(), head);
    // Foot() is null until the children are created.
    if (area->Foot()) QCOMPARE(area->Foot()->isVisible(), foot);
    QCOMPARE(int(area->cursor().shape()), cursor);
}

void TestPlayerArea::layout_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("900 x 600") << QSize(900, 600);
    // At 250 x 197 the foot bar starts at 197 - 125 = 72, just below the 70-pixel head bar, so the
    // two do not overlap.
    QTest::newRow("smallest") << QSize(250, 197);
    QTest::newRow("wide and low") << QSize(1280, 300);
}

void TestPlayerArea::layout() {
    QFETCH(QSize, size);
    auto area = MakeArea();
    area->OnStarted(Video(), 1280, 720);
    // Resized after the item has started, so the geometry checked below must come from the resize
    // and not from the first layout.
    area->resize(size);
    QTRY_COMPARE(area->size(), size);
    const int w = size.width(), h = size.height();
    QCOMPARE(area->Logo()->geometry(), QRect(0, 0, w, h));
    QCOMPARE(area->Head()->geometry(), QRect(0, 0, w, 70));
    QCOMPARE(area->LoadPanel()->geometry(), QRect(0, 0, w, h));
    QCOMPARE(area->ErrorPanel()->geometry(), QRect(0, 0, w, h));
    // The button is 34 wide and starts 48 from the edge, which leaves a margin of 14 at the right
    // and the bottom. At 900 x 600 it sits at (852, 552).
    QCOMPARE(area->SideButton()->geometry(), QRect(w - 48, h - 48, 34, 34));
    QCOMPARE(area->Foot()->geometry(), QRect(0, h - 125, w, 125));
    // The bars float above the panels.
    QWidget* top = area->childAt(w / 2, 10);
    // childAt() returns the deepest child at the point, which may be a button or label inside the
    // head bar, so descendants count too.
    QVERIFY(top && (top == area->Head() || area->Head()->isAncestorOf(top)));
}

void TestPlayerArea::panels_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("logo");
    QTest::addColumn<bool>("loading");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("foot");
    // Each row starts with a new area and plays its steps in order; the flags describe the state
    // after the last one. At most one of the logo, the loading panel and the error panel is
    // showing then.
    QTest::newRow("start screen") << QStringList{} << true << false << false << false;
    QTest::newRow("loading covers the logo") << QStringList{"load"} << false << true << false << false;
    QTest::newRow("started media") << QStringList{"load", "started"} << false << false << false << true;
    // An error ends media mode, so the foot bar goes although the item had started.
    QTest::newRow("error over media") << QStringList{"load", "started", "error503"} << false << false << true << false;
    QTest::newRow("error, then loading again") << QStringList{"error503", "load"} << false << true << false << false;
    // Kind 0 means no error: the panel closes and, with no media open, the logo returns.
    QTest::newRow("kind 0 hides the error") << QStringList{"error503", "error0"} << true << false << false << false;
    QTest::newRow("back to the start") << QStringList{"load", "started", "start"} << true << false << false << false;
    // Once the area is closing, late progress reports must not cover the logo with the loading
    // panel.
    QTest::newRow("progress while closing is dropped")
        << QStringList{"closing", "load"} << true << false << false << false;
    QTest::newRow("everything hidden") << QStringList{"load", "started", "hide"} << false << false << false << false;
}

void TestPlayerArea::panels() {
    QFETCH(QStringList, steps);
    QFETCH(bool, logo);
    QFETCH(bool, loading);
    QFETCH(bool, error);
    QFETCH(bool, foot);
    auto area = MakeArea();
    // A step with no matching branch is ignored silently, so a new step name in the table needs
    // its own line here.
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
    // Media mode and the foot bar go together in every row, so one column serves for both.
    QCOMPARE(area->MediaMode(), foot);
    // The head bar stays through all of these steps, HideAll() included, so the window buttons
    // remain in reach.
    QVERIFY(area->Head()->isVisible());
    // The side button belongs to the exam and text panels, and none is handed in here.
    QVERIFY(area->SideButton()->isHidden());
    // The size from OnStarted() is kept even when a later step shows an error, returns to the
    // start screen or hides everything.
    if (steps.contains(QStringLiteral("started"))) QCOMPARE(area->VideoSize(), QSize(640, 360));
}

void TestPlayerArea::surfaceGeometry_data() {
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QSize>("video");
    QTest::addColumn<QRect>("surface");
    // The width limits: 1000 * 1080 / 1920 = 562.5 rounds to 563, and the (800 - 563) / 2 = 118.5
    // left above is cut to 118.
    QTest::newRow("1080p in 1000 x 800") << QSize(1000, 800) << QSize(1920, 1080) << QRect(0, 118, 1000, 563);
    // The height limits: 720 * 800 / 1280 = 450, centred at (1000 - 450) / 2 = 275.
    QTest::newRow("portrait in 1000 x 800") << QSize(1000, 800) << QSize(720, 1280) << QRect(275, 0, 450, 800);
    QTest::newRow("exact fit") << QSize(1280, 720) << QSize(1920, 1080) << QRect(0, 0, 1280, 720);
}

void TestPlayerArea::surfaceGeometry() {
    QFETCH(QSize, area);
    QFETCH(QSize, video);
    QFETCH(QRect, surface);
    PictureFolder folder;
    auto player = MakeArea();
    player->PrepareCourse(QDir(folder.Data()));
    player->SetCoursePicture(QStringLiteral("cover.png"), true);
    // Once the course is prepared and its picture set, the surface exists but stays hidden until a
    // video starts.
    QVERIFY(player->Surface());
    QVERIFY(player->Surface()->Widget()->isHidden());
    player->OnStarted(Video(), video.width(), video.height());
    QVERIFY(player->Surface()->Widget()->isVisible());
    // The course picture gives way to the video surface; the two are not shown together.
    QVERIFY(player->ImagePanel()->isHidden());
    // The video started at 900 x 600, so the surface has to be fitted again for the new size.
    player->resize(area);
    QTRY_COMPARE(player->size(), area);
    QCOMPARE(player->Surface()->Widget()->geometry(), surface);
    // Beneath everything else: the bars float above the picture.
    QCOMPARE(player->children().first(), static_cast<QObject*>(player->Surface()->Widget()));
    player->HideAll();
    QVERIFY(player->Surface()->Widget()->isHidden());
}

// The surface is made again only when a setting it was made for changed since. A run that started
// without the OpenGL stack keeps the raster surface when OpenGL is chosen (from the next start on).
void TestPlayerArea::surfaceKind() {
    PictureFolder folder;
    // The shared settings object is the one the area reads when it decides on a surface, so
    // changing a private copy would have no effect.
    Settings& settings = Settings::Shared();
    auto player = MakeArea();
    struct Step {
        bool gpu;
        int quality;
        bool replaced;
        bool opengl;
        // The steps that leave this out run as if the OpenGL stack had been available since the
        // start.
        bool glInThisRun = true;
    };
    // The same settings twice keep the surface; a new quality or kind replaces it. In the seventh
    // step OpenGL is chosen but not available, so the raster surface from the sixth stays. The
    // eighth makes it available, and the surface is replaced with the settings unchanged.
    const Step steps[] = {{false, 1, true, false},        {false, 1, false, false}, {false, 2, true, false},
                          {true, 2, true, true},          {true, 2, false, true},   {false, 2, true, false},
                          {true, 2, false, false, false}, {true, 2, true, true}};
    // QPointer becomes null when its widget is destroyed, which reveals a replacement even if the
    // new widget has the old address. It also starts out null, so the first step counts as
    // replaced.
    QPointer<QWidget> previous;
    for (const Step& step : steps) {
        settings.vgpu = step.gpu;
        settings.vquality = step.quality;
        Settings::SetGpuAvailable(step.glInThisRun);
        // Both calls are repeated in every step, as on opening a course, because that is when the
        // kind of surface is decided again.
        player->PrepareCourse(QDir(folder.Data()));
        player->SetCoursePicture(QString(), true);
        QVERIFY(player->Surface());
        // A replaced surface is destroyed (a new one may well take its address).
        QCOMPARE(previous.isNull(), step.replaced);
        // The surface must be exactly one of the two kinds, so both casts are checked.
        QCOMPARE(dynamic_cast<MVideoG*>(player->Surface()) != nullptr, step.opengl);
        QCOMPARE(dynamic_cast<MVideoC*>(player->Surface()) != nullptr, !step.opengl);
        previous = player->Surface()->Widget();
    }
    // These values outlive the test, so they are set back for the tests that run after it.
    settings.vgpu = false;
    settings.vquality = 1;
    Settings::SetGpuAvailable(true);
}

void TestPlayerArea::pictures_data() {
    QTest::addColumn<QString>("course");  // the course's picture name
    QTest::addColumn<QString>("step");    // "audio:<img>", "video" or "closed"
    QTest::addColumn<QSize>("shown");     // the picture's size; empty: panel hidden
    // Pictures are told apart by size: 64 x 48 is the course's cover, 30 x 30 the talk's own, and
    // 50 x 50 the file outside the folder, which no row expects.
    QTest::newRow("course picture") << "cover.png"
                                    << "" << QSize(64, 48);
    QTest::newRow("audio item with its own picture") << "cover.png"
                                                     << "audio:talk.png" << QSize(30, 30);
    QTest::newRow("audio item without one") << "cover.png"
                                            << "audio:" << QSize(64, 48);
    // A name that leads out of the folder is treated as if the item had none, so the cover is
    // shown.
    QTest::newRow("audio item naming a file outside") << "cover.png"
                                                      << "audio:../outside.png" << QSize(64, 48);
    // A course has no further picture to fall back on, so here the panel stays hidden.
    QTest::newRow("course naming a file outside") << "../outside.png"
                                                  << "" << QSize();
    // Unlike a name outside the folder, a proper name whose file is missing does not fall back to
    // the cover: the panel is hidden.
    QTest::newRow("audio item, missing picture") << "cover.png"
                                                 << "audio:gone.png" << QSize();
    QTest::newRow("video item") << "cover.png"
                                << "video" << QSize();
    QTest::newRow("after an item closes") << "cover.png"
                                          << "closed" << QSize(64, 48);
}

void TestPlayerArea::pictures() {
    QFETCH(QString, course);
    QFETCH(QString, step);
    QFETCH(QSize, shown);
    PictureFolder folder;
    auto player = MakeArea();
    player->PrepareCourse(QDir(folder.Data()));
    player->SetCoursePicture(course, true);
    // "audio:" is six characters long, so "audio:talk.png" leaves "talk.png". Audio has no picture
    // size, hence 0 x 0.
    if (step.startsWith(QLatin1String("audio:"))) player->OnStarted(Audio(step.mid(6)), 0, 0);
    if (step == QLatin1String("video")) player->OnStarted(Video(), 1280, 720);
    if (step == QLatin1String("closed")) {
        player->OnStarted(Video(), 1280, 720);
        // Closing an item must take away the foot bar and the video surface, not merely lay the
        // course picture over them.
        player->ShowDefaultPicture();
        QVERIFY(player->Foot()->isHidden());
        QVERIFY(player->Surface()->Widget()->isHidden());
    }
    // An empty size in the table means that the panel must be hidden.
    QCOMPARE(player->ImagePanel()->isVisible(), !shown.isEmpty());
    if (!shown.isEmpty()) QCOMPARE(player->ImagePanel()->Picture().size(), shown);
}

// A painted frame replaces the loading panel; frames that arrive while closing are dropped.
void TestPlayerArea::frames() {
    PictureFolder folder;
    auto player = MakeArea();
    player->OnPaint(Frame(16, 16));  // no surface yet: freed
    player->PrepareCourse(QDir(folder.Data()));
    player->SetCoursePicture(QStringLiteral("cover.png"), true);
    player->OnLoading(0.5, QString());
    // Starting an item ends the first loading phase without waiting for a frame.
    player->OnStarted(Video(), 16, 16);
    QVERIFY(player->LoadPanel()->isVisible() == false);
    // Progress during playback brings the panel back over the video, and the next painted frame
    // removes it.
    player->OnLoading(0.7, QString());
    QVERIFY(player->LoadPanel()->isVisible());
    AVFrame* first = Frame(16, 16);
    player->OnPaint(first);
    // The same pointer, not just an equal frame: the surface keeps the frame it is handed and does
    // not copy it.
    QCOMPARE(player->Surface()->Frame(), first);
    QVERIFY(player->LoadPanel()->isHidden());
    player->SetClosing(true);
    player->OnPaint(Frame(16, 16));
    // The surface still holds the first frame, so the one sent while closing never reached it.
    QCOMPARE(player->Surface()->Frame(), first);
}

void TestPlayerArea::headButtons_data() {
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<bool>("maximize");
    QTest::addColumn<bool>("full");
    // The rows cover all four combinations. Normalize shows when the window is maximised or in
    // full screen, maximize when it is not maximised, and full screen when it is not already in
    // full screen.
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
    // These three do not depend on the window state and must show in every row.
    QVERIFY(head.PinButton()->isVisible() && head.MinimizeButton()->isVisible() && head.ExitButton()->isVisible());
    QCOMPARE(head.PinButton()->IconName(), QStringLiteral("pin"));
    // Pinning changes only the icon; going on and off again shows that it follows the state both
    // ways.
    head.SetPinned(true);
    QCOMPARE(head.PinButton()->IconName(), QStringLiteral("pin_on"));
    head.SetPinned(false);
    QCOMPARE(head.PinButton()->IconName(), QStringLiteral("pin"));
}

void TestPlayerArea::logo() {
    WLogo logo;
    logo.resize(900, 600);
    logo.show();
    // The labels are found by object name, so renaming them in the widget makes these lookups
    // return null.
    auto* name = logo.findChild<QLabel*>(QStringLiteral("name"));
    auto* version = logo.findChild<QLabel*>(QStringLiteral("version"));
    auto* picture = logo.findChild<QLabel*>(QStringLiteral("logo"));
    // Stops the test here if a label is missing, before the pointers are used.
    QVERIFY(name && version && picture);
    QCOMPARE(name->text(), QStringLiteral("VELDMARK"));
    QCOMPARE(version->text(), QStringLiteral("Version ") + QLatin1String(kAppVersion));
    // A null pixmap would mean that the logo picture could not be loaded.
    QVERIFY(!picture->pixmap(Qt::ReturnByValue).isNull());
    // In a width of 900 the 110-pixel logo belongs at x = 395. The check below doubles x, 395 * 2
    // + 110 = 900, to avoid halves, and retries because the layout may settle late.
    QCOMPARE(picture->size(), QSize(110, 110));
    // The column is centred: the logo's middle is the area's middle.
    QTRY_COMPARE(picture->x() * 2 + picture->width(), logo.width());
}

// The exam and text panels handed in by the window: one at a time, filling the area beneath the
// bars, with the side-panel button in the bottom-right corner only while one of them shows.
void TestPlayerArea::itemPanels_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("shown");  // 0 none, 1 exam, 2 text
    QTest::addColumn<bool>("sideButton");
    QTest::newRow("exam") << QStringList{"exam"} << 1 << true;
    QTest::newRow("text") << QStringList{"text"} << 2 << true;
    QTest::newRow("exam, then text") << QStringList{"exam", "text"} << 2 << true;
    // The default picture comes between the two items, as when the exam closes before the media
    // opens, and the exam must not come back.
    QTest::newRow("media after an exam") << QStringList{"exam", "picture", "started"} << 0 << false;
    QTest::newRow("error over a text") << QStringList{"text", "error503"} << 0 << false;
    QTest::newRow("picture after closing") << QStringList{"exam", "picture"} << 0 << false;
}

void TestPlayerArea::itemPanels() {
    QFETCH(QStringList, steps);
    QFETCH(int, shown);
    QFETCH(bool, sideButton);
    auto area = MakeArea();
    auto* exam = new QWidget;
    auto* text = new QWidget;
    // The panels are created without a parent and the area becomes it, so they are deleted with
    // the area and not by the test.
    area->SetItemPanels(exam, text);
    QCOMPARE(exam->parentWidget(), area.get());
    for (const QString& step : steps) {
        if (step == QLatin1String("exam")) area->ShowExam();
        if (step == QLatin1String("text")) area->ShowText();
        if (step == QLatin1String("started")) area->OnStarted(Video(), 640, 360);
        if (step == QLatin1String("error503")) area->ShowError(503, 0, QString());
        if (step == QLatin1String("picture")) area->ShowDefaultPicture();
    }
    QCOMPARE(exam->isVisible(), shown == 1);
    QCOMPARE(text->isVisible(), shown == 2);
    QCOMPARE(area->SideButton()->isVisible(), sideButton);
    // The geometry is checked for both panels, so the hidden one must be laid out too and is in
    // place when it is shown.
    const int w = area->width(), h = area->height();
    // Below the head bar, to the bottom.
    QCOMPARE(exam->geometry(), QRect(0, 70, w, h - 70));
    QCOMPARE(text->geometry(), QRect(0, 70, w, h - 70));
    // Same corner as in layout(): (852, 552) in an area of 900 x 600.
    QCOMPARE(area->SideButton()->pos(), QPoint(w - 48, h - 48));
    if (shown) {
        QWidget* top = area->childAt(w / 2, 10);
        QVERIFY(top && (top == area->Head() || area->Head()->isAncestorOf(top)));
        // childAt() passes over hidden widgets, and these panels have no children, so the middle
        // of the area must give the shown panel itself.
        QCOMPARE(area->childAt(w / 2, h / 2), shown == 1 ? exam : text);
    }
}

VX_SHELL_TEST_MAIN(TestPlayerArea)
#include "tst_playerarea.moc"
