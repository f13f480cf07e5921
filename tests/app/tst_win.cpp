// The main window: layouts, the keyboard and mouse tables, the rate warning, the volume wheel, the
// idle tick, the window buttons and closing. The decoder is observed through the window's request
// signals; the tests run without a session bus, as CI does.
#include <QDBusConnection>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSizeGrip>
#include <QSqlQuery>
#include <QWheelEvent>
#include <memory>

#include "app/PlaybackFlow.h"
#include "app/Win.h"
#include "core/SettingsKeys.h"
#include "library/WSide.h"
#include "player/MLoad.h"
#include "player/WFoot.h"
#include "player/WGain.h"
#include "player/WHead.h"
#include "player/WLogo.h"
#include "player/WMain.h"
#include "player/WRate.h"
#include "support/ShellTestMain.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

namespace {
// Reads the row from the database itself, so a test can tell a value that was really written from
// one held only in Settings. With no row for the key the result is a null string, which compares
// equal to an empty one; tests use that to show that nothing has been stored yet.
QString Stored(const char* key) {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT val FROM configs WHERE key = ?"));
    q.addBindValue(QLatin1String(key));
    q.exec();
    return q.next() ? q.value(0).toString() : QString();
}

// Returns the cell as x = column and y = row, so QPoint(1, 0) is beside the player area and
// QPoint(0, 1) is below it. A widget outside the layout has index -1, which leaves the initial
// values alone and gives (-1, -1), a place no row of the table expects.
QPoint GridPlace(Win& win, QWidget* widget) {
    auto* grid = qobject_cast<QGridLayout*>(win.layout());
    int row = -1, column = -1, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
    return QPoint(column, row);
}

// Searches the whole child tree and keeps only visible dialogs, so one that has been closed but
// not yet deleted is not counted.
QList<WDialog*> OpenDialogs(Win& win) {
    QList<WDialog*> open;
    for (WDialog* dialog : win.findChildren<WDialog*>())
        if (dialog->isVisible()) open << dialog;
    return open;
}

// Sends one press or release straight to the widget and returns after it has been handled. On a
// release the set of held buttons is already empty, as in a real Qt event, while button() still
// names the one let go.
void Press(QWidget* widget, QEvent::Type type, Qt::MouseButton button, QPoint local) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Turns the wheel over the middle of the widget. Only the angle delta is filled in, where 120 is
// one notch of an ordinary mouse; the pixel delta stays null.
void Wheel(QWidget* widget, int delta) {
    const QPoint at(widget->width() / 2, widget->height() / 2);
    QWheelEvent event(at, widget->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}
}  // namespace

// Each test builds a real window, drives it by events or by its controls, and then compares the
// widgets, the shared Settings, the configs table and the signals of Playback(). Settings and the
// table outlive a single window, so init() resets them before every data row. Values a window
// should start with must be in place before MakeWin(), and a spy is attached after the preparation
// so that it counts only what the tested action causes.
class TestWin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layoutSwitch_data();
    void layoutSwitch();
    void keyTable_data();
    void keyTable();
    void extraButtons_data();
    void extraButtons();
    void rateWarning_data();
    void rateWarning();
    void storedControls_data();
    void storedControls();
    void wheelVolume_data();
    void wheelVolume();
    void playerAreaMouse_data();
    void playerAreaMouse();
    void windowButtons_data();
    void windowButtons();
    void sidePanelToggle();
    void idleTicks();
    void sidePageShowsLogo();
    void closingStoresRateAndVolume();

private:
    std::unique_ptr<Win> MakeWin();
    // Held by the fixture and not by the test function because a failed check returns early;
    // cleanup() still destroys the window then, and the next row starts without it.
    std::unique_ptr<Win> win_;
};

// Runs before every data row. The rows are deleted first and Settings loaded afterwards, because
// the shared object would otherwise keep what an earlier test left in memory, such as pratea set
// by the closing test.
void TestWin::init() {
    QSqlQuery q;
    QVERIFY(q.exec(QStringLiteral("DELETE FROM configs WHERE key IN ('prate', 'pgain', 'pratea', 'ppause')")));
    Settings::Shared().Load();
}

void TestWin::cleanup() {
    win_.reset();
}

// Nothing here calls show(): the window has to show itself while it is built, or the wait times
// out. A null result means it was never exposed, so callers check win_ before using it.
std::unique_ptr<Win> TestWin::MakeWin() {
    auto made = std::make_unique<Win>();
    if (!QTest::qWaitForWindowExposed(made.get())) return nullptr;
    return made;
}

// The limit lies between 650 (narrow) and 651 (wide). The 651 row passes through 640 first, so it
// proves a switch back and not just the starting layout; the last row resizes twice within the
// narrow mode, which must change nothing but the width.
void TestWin::layoutSwitch_data() {
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("narrow");
    QTest::addColumn<QPoint>("place");  // column, row of the side panel
    QTest::addColumn<QString>("sideIcon");
    QTest::newRow("900") << QList<int>{900} << 0 << QPoint(1, 0) << "side_on";
    QTest::newRow("900 to 640") << QList<int>{900, 640} << 1 << QPoint(0, 1) << "side_on_v";
    QTest::newRow("900 to 640 to 900") << QList<int>{900, 640, 900} << 0 << QPoint(1, 0) << "side_on";
    QTest::newRow("650 is narrow") << QList<int>{650} << 1 << QPoint(0, 1) << "side_on_v";
    QTest::newRow("651 is wide") << QList<int>{640, 651} << 0 << QPoint(1, 0) << "side_on";
    QTest::newRow("same mode twice") << QList<int>{640, 500} << 1 << QPoint(0, 1) << "side_on_v";
}

void TestWin::layoutSwitch() {
    QFETCH(QList<int>, widths);
    QFETCH(int, narrow);
    QFETCH(QPoint, place);
    QFETCH(QString, sideIcon);
    win_ = MakeWin();
    QVERIFY(win_);
    QSignalSpy sizes(win_->Playback(), &PlaybackFlow::VideoSizeRequested);
    for (int width : widths) {
        // The widths are applied one after another because the result may depend on the layout
        // before. The height stays 600, which the size grip check below relies on.
        win_->resize(width, 600);
        QTRY_COMPARE(win_->width(), width);
    }
    QCOMPARE(win_->Narrow(), narrow);
    QCOMPARE(GridPlace(*win_, win_->SidePanel()), place);
    QWidget* side = win_->SidePanel();
    QTRY_COMPARE(win_->PlayerArea()->SideButton()->IconName(), sideIcon);
    QCOMPARE(win_->PlayerArea()->Foot()->SideButton()->IconName(), sideIcon);
    const int width = widths.last();
    if (narrow) {
        // The wide layout pins the panel to 350 pixels, so the narrow one has to lift both limits
        // again. If either stayed, the panel could not follow the window: at 640 it must be 638
        // wide.
        QCOMPARE(side->minimumWidth(), 0);
        QCOMPARE(side->maximumWidth(), QWIDGETSIZE_MAX);
        QTRY_COMPARE(side->width(), width - 2);  // one pixel of margin on each side
        QVERIFY(side->y() > win_->PlayerArea()->y());
    } else {
        QCOMPARE(side->minimumWidth(), 350);
        QCOMPARE(side->maximumWidth(), 350);
        QTRY_COMPARE(side->width(), 350);
        // QRect::right() is the last pixel inside the area, so adding 2 leaves exactly one empty
        // pixel between the player area and the panel.
        QTRY_COMPARE(side->x(), win_->PlayerArea()->geometry().right() + 2);
    }
    QCOMPARE(win_->findChild<QSizeGrip*>()->geometry(), QRect(width - 16, 600 - 16, 16, 16));
    // The decoder is told every new size of the player area (offscreen: one pixel per point).
    if (widths == QList<int>{900}) return;
    // The row with the single width 900 has returned by now: the spy is attached after the window
    // is built, and a resize that changes nothing would leave it empty. For the others only the
    // last report counts, since sizes on the way may be reported too.
    QTRY_VERIFY(!sizes.isEmpty());
    QTRY_COMPARE(sizes.last().first().toSize(), win_->PlayerArea()->size());
}

// Backward seeks are expected with flag 1 and forward seeks with 16. The mark for "no seek" is
// -1000 because small negative targets are real results here.
void TestWin::keyTable_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("fullScreenBefore");
    QTest::addColumn<int>("seekTo");  // -1000: no seek
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("fullScreenAfter");
    QTest::newRow("Right at 95") << int(Qt::Key_Right) << 95 << false << 105 << 16 << false;
    QTest::newRow("Left at 95") << int(Qt::Key_Left) << 95 << false << 85 << 1 << false;
    // 5 - 10 gives -5, and the request carries it unclamped.
    QTest::newRow("Left at 5 goes below 0") << int(Qt::Key_Left) << 5 << false << -5 << 1 << false;
    // A second of -1 makes the test skip SetTime(), so the step counts from 0 and asks for 10.
    QTest::newRow("Right before any report") << int(Qt::Key_Right) << -1 << false << 10 << 16 << false;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 0 << false << -1000 << 0 << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << false << -1000 << 0 << true;
    QTest::newRow("Enter in full screen") << int(Qt::Key_Enter) << 0 << true << -1000 << 0 << false;
    QTest::newRow("Escape in full screen") << int(Qt::Key_Escape) << 0 << true << -1000 << 0 << false;
    QTest::newRow("Escape in a normal window") << int(Qt::Key_Escape) << 0 << false << -1000 << 0 << false;
    QTest::newRow("other key") << int(Qt::Key_A) << 40 << false << -1000 << 0 << false;
}

void TestWin::keyTable() {
    QFETCH(int, key);
    QFETCH(int, second);
    QFETCH(bool, fullScreenBefore);
    QFETCH(int, seekTo);
    QFETCH(int, flags);
    QFETCH(bool, fullScreenAfter);
    win_ = MakeWin();
    QVERIFY(win_);
    if (second >= 0) win_->PlayerArea()->Foot()->SetTime(second);
    if (fullScreenBefore) {
        win_->showFullScreen();
        QTRY_VERIFY(win_->isFullScreen());
    }
    // Attached after the time and the full screen state are set, so the count belongs to the key
    // alone.
    QSignalSpy seeks(win_->Playback(), &PlaybackFlow::SeekRequested);
    QTest::keyClick(win_.get(), Qt::Key(key));
    if (seekTo == -1000) {
        QCOMPARE(seeks.count(), 0);
    } else {
        QCOMPARE(seeks.count(), 1);
        QCOMPARE(seeks.first().at(0).toInt(), seekTo);
        QCOMPARE(seeks.first().at(1).toInt(), flags);
    }
    QTRY_COMPARE(win_->isFullScreen(), fullScreenAfter);
    // isHidden() reads the button's own state, so the check holds even if the bar around it is
    // hidden.
    QTRY_COMPARE(win_->PlayerArea()->Head()->FullScreenButton()->isHidden(), fullScreenAfter);
}

// The test puts the time at 60, so back must ask for 50 and forward for 70. The right button is
// the counterexample that must not seek.
void TestWin::extraButtons_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("seekTo");  // -1000: no seek
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("overArea");  // over the player area, or on the window's one-pixel frame
    for (const bool area : {false, true}) {
        const char* where = area ? ", over the player area" : ", on the frame";
        QTest::newRow(qPrintable(QStringLiteral("back") + where)) << int(Qt::BackButton) << 50 << 1 << area;
        QTest::newRow(qPrintable(QStringLiteral("forward") + where)) << int(Qt::ForwardButton) << 70 << 16 << area;
        QTest::newRow(qPrintable(QStringLiteral("right button") + where)) << int(Qt::RightButton) << -1000 << 0 << area;
    }
}

// The mouse's side buttons step ten seconds wherever the pointer is in the window.
void TestWin::extraButtons() {
    QFETCH(int, button);
    QFETCH(int, seekTo);
    QFETCH(int, flags);
    QFETCH(bool, overArea);
    win_ = MakeWin();
    QVERIFY(win_);
    win_->PlayerArea()->Foot()->SetTime(60);
    QSignalSpy seeks(win_->Playback(), &PlaybackFlow::SeekRequested);
    WMain* area = win_->PlayerArea();
    // Only a release is sent, without a press before it, so the step has to be made on release.
    // The point (0, 300) lies in the one-pixel margin on the left, where the window itself
    // receives the event and no child does.
    if (overArea) Press(area, QEvent::MouseButtonRelease, Qt::MouseButton(button), area->rect().center());
    else Press(win_.get(), QEvent::MouseButtonRelease, Qt::MouseButton(button), QPoint(0, 300));
    QCOMPARE(seeks.count(), seekTo == -1000 ? 0 : 1);
    if (seekTo != -1000) QCOMPARE(seeks.first(), (QList<QVariant>{seekTo, flags}));
}

// The rate starts at 5, shown as 1.0x, and the label is (value + 5) / 10: 6 gives 1.1x and 35
// gives 4.0x. An empty storedPratea means that no answer has been written.
void TestWin::rateWarning_data() {
    QTest::addColumn<QStringList>("steps");  // a rate step, or "U": press "Understand" on the open warning
    QTest::addColumn<int>("openAtEnd");
    QTest::addColumn<QString>("storedPratea");
    QTest::addColumn<QString>("label");
    QTest::newRow("5 to 6") << QStringList{"6"} << 1 << ""
                            << "1.1x";
    QTest::newRow("every change opens another") << QStringList{"6", "7"} << 2 << ""
                                                << "1.2x";
    QTest::newRow("down never opens") << QStringList{"4", "0", "5"} << 0 << ""
                                      << "1.0x";
    QTest::newRow("understood once") << QStringList{"6", "U", "7", "35"} << 0 << "1"
                                     << "4.0x";
    // From 5 the keys lead to 6, 7, 6, 5 and 4. The first three land above 5 and each opens a
    // warning, including the step down from 7 to 6, so it is the value reached that counts and not
    // the direction. The end value 4 reads 0.9x.
    QTest::newRow("keys step the rate") << QStringList{"]", "]", "[", "[", "["} << 3 << ""
                                        << "0.9x";
}

void TestWin::rateWarning() {
    QFETCH(QStringList, steps);
    QFETCH(int, openAtEnd);
    QFETCH(QString, storedPratea);
    QFETCH(QString, label);
    win_ = MakeWin();
    QVERIFY(win_);
    QCOMPARE(OpenDialogs(*win_).size(), 0);
    WRate* rate = win_->PlayerArea()->Foot()->Rate();
    QSignalSpy rates(win_->Playback(), &PlaybackFlow::RateRequested);
    for (const QString& step : steps) {
        if (step == QLatin1String("U")) {
            const QList<WDialog*> open = OpenDialogs(*win_);
            // The button is looked up in the first dialog, so a row may use "U" only while exactly
            // one warning is open.
            QCOMPARE(open.size(), 1);
            QPushButton* understand = nullptr;
            for (QPushButton* button : open.first()->findChildren<QPushButton*>())
                if (button->text() == QLatin1String("Understand")) understand = button;
            QVERIFY(understand);
            QTest::mouseClick(understand, Qt::LeftButton);
            QTRY_COMPARE(OpenDialogs(*win_).size(), 0);
        } else if (step == QLatin1String("]")) {
            QTest::keyClick(win_.get(), Qt::Key_BracketRight);
        } else if (step == QLatin1String("[")) {
            QTest::keyClick(win_.get(), Qt::Key_BracketLeft);
        } else {
            rate->SetValue(step.toInt());
        }
    }
    QCOMPARE(OpenDialogs(*win_).size(), openAtEnd);
    for (WDialog* dialog : OpenDialogs(*win_)) {
        auto* body = qobject_cast<QLabel*>(dialog->Body());
        QVERIFY(body);
        QVERIFY(body->text().contains(QLatin1String("Rate Computation.")));
    }
    // Pressing "Understand" must reach both the table and the loaded Settings: the first lasts for
    // the next start, the second keeps the following steps in this run quiet.
    QCOMPARE(Stored(SettingsKeys::pratea), storedPratea);
    QCOMPARE(Settings::Shared().pratea, storedPratea == QLatin1String("1"));
    QCOMPARE(rate->Label()->text(), label);
    // The rate itself is followed in memory at once, while the signal carries the multiplier:
    // value 6 is requested as (6 + 5) / 10 = 1.1.
    QCOMPARE(Settings::Shared().prate, rate->Value());
    QVERIFY(!rates.isEmpty());
    QCOMPARE(rates.last().first().toDouble(), (rate->Value() + 5) / 10.0);
}

// A stored rate above 5 warns as soon as the window opens, unless pratea says it was understood:
// 10 is 1.5x and warns, 2 is 0.7x and does not.
void TestWin::storedControls_data() {
    QTest::addColumn<int>("prate");
    QTest::addColumn<bool>("pratea");
    QTest::addColumn<int>("pgain");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("warnings");
    QTest::newRow("rate 10, warning not yet understood") << 10 << false << 50 << "1.5x" << 1;
    QTest::newRow("rate 10, understood") << 10 << true << 50 << "1.5x" << 0;
    QTest::newRow("slow rate opens nothing") << 2 << false << 50 << "0.7x" << 0;
    QTest::newRow("defaults") << 5 << false << 50 << "1.0x" << 0;
    QTest::newRow("volume 80") << 5 << false << 80 << "1.0x" << 0;
}

void TestWin::storedControls() {
    QFETCH(int, prate);
    QFETCH(bool, pratea);
    QFETCH(int, pgain);
    QFETCH(QString, label);
    QFETCH(int, warnings);
    Settings& settings = Settings::Shared();
    // The values are stored and loaded before MakeWin(), because the window takes them over while
    // it is being built.
    settings.StoreInt(SettingsKeys::prate, prate);
    settings.StoreInt(SettingsKeys::pratea, pratea);
    settings.StoreInt(SettingsKeys::pgain, pgain);
    settings.Load();
    win_ = MakeWin();
    QVERIFY(win_);
    WFoot* foot = win_->PlayerArea()->Foot();
    QCOMPARE(foot->Rate()->Value(), prate);
    QCOMPARE(foot->Rate()->Label()->text(), label);
    QCOMPARE(foot->Gain()->Value(), pgain);
    QCOMPARE(OpenDialogs(*win_).size(), warnings);
}

// The gain is requested as value / 100, and only when the value changes. From 98 four notches up
// give 99 and 100, and the last two ask for nothing, hence two entries. Only the sign of a delta
// matters: -15 is a full step down and 360 is still one step up.
void TestWin::wheelVolume_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("end");
    QTest::addColumn<QList<double>>("gains");  // what the decoder is asked for, in order
    QTest::newRow("up to 100 and no further")
        << 98 << QList<int>{120, 120, 120, 120} << 100 << QList<double>{0.99, 1.0};
    QTest::newRow("down") << 50 << QList<int>{-120, -15} << 48 << QList<double>{0.49, 0.48};
    QTest::newRow("not below 0") << 1 << QList<int>{-120, -120} << 0 << QList<double>{0.0};
    QTest::newRow("one step per event") << 10 << QList<int>{360} << 11 << QList<double>{0.11};
}

void TestWin::wheelVolume() {
    QFETCH(int, start);
    QFETCH(QList<int>, deltas);
    QFETCH(int, end);
    QFETCH(QList<double>, gains);
    win_ = MakeWin();
    QVERIFY(win_);
    WGain* gain = win_->PlayerArea()->Foot()->Gain();
    // Set before the spy exists, so the starting volume does not appear among the expected
    // requests.
    gain->SetValue(start);
    QSignalSpy asked(win_->Playback(), &PlaybackFlow::GainRequested);
    for (int delta : deltas) Wheel(win_->PlayerArea(), delta);
    QCOMPARE(gain->Value(), end);
    QCOMPARE(Settings::Shared().pgain, end);
    QList<double> got;
    for (const QList<QVariant>& call : asked) got << call.first().toDouble();
    QCOMPARE(got, gains);
    QCOMPARE(Stored(SettingsKeys::pgain), QString());  // written only when the window closes
}

void TestWin::playerAreaMouse_data() {
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<bool>("fullScreenAfter");
    QTest::newRow("left drag moves the window") << "left drag" << false << QPoint(40, 25) << false;
    QTest::newRow("no drag in full screen") << "left drag" << true << QPoint() << true;
    QTest::newRow("right drag does not move") << "right drag" << false << QPoint() << false;
    QTest::newRow("move after release does not move") << "left click then move" << false << QPoint() << false;
    QTest::newRow("middle button: full screen") << "middle" << false << QPoint() << true;
    QTest::newRow("middle button: back to normal") << "middle" << true << QPoint() << false;
}

void TestWin::playerAreaMouse() {
    QFETCH(QString, gesture);
    QFETCH(bool, fullScreen);
    QFETCH(QPoint, moved);
    QFETCH(bool, fullScreenAfter);
    win_ = MakeWin();
    QVERIFY(win_);
    // A known position is set and awaited first, so that a late placement of the window cannot be
    // mistaken for a drag.
    win_->move(100, 100);
    QTRY_COMPARE(win_->pos(), QPoint(100, 100));
    if (fullScreen) {
        win_->showFullScreen();
        QTRY_VERIFY(win_->isFullScreen());
    }
    const QPoint before = win_->pos();
    WMain* area = win_->PlayerArea();
    const QPoint at(200, 200);
    // The move reports the left button as held in every gesture, even after a release or during a
    // right drag. The window therefore has to remember which press it saw and may not rely on the
    // held buttons. The global point is computed at the call, from where the window is by then.
    auto move = [&](QPoint local) {
        QMouseEvent event(QEvent::MouseMove, local, area->mapToGlobal(local), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(area, &event);
    };
    if (gesture == QLatin1String("left drag") || gesture == QLatin1String("right drag")) {
        const Qt::MouseButton button = gesture.startsWith(QLatin1String("left")) ? Qt::LeftButton : Qt::RightButton;
        Press(area, QEvent::MouseButtonPress, button, at);
        // The window follows the pointer, so each step is measured from where the pointer is now.
        move(at + QPoint(30, 20));
        // After a left drag step the window has moved by (30, 20), so the local offset is (10, 5)
        // and the pointer ends (40, 25) from its start on the screen. If the window stood still,
        // the offset is the full (40, 25).
        move(at + QPoint(40 - (win_->pos() - before).x(), 25 - (win_->pos() - before).y()));
        Press(area, QEvent::MouseButtonRelease, button, at);
    } else if (gesture == QLatin1String("left click then move")) {
        Press(area, QEvent::MouseButtonPress, Qt::LeftButton, at);
        Press(area, QEvent::MouseButtonRelease, Qt::LeftButton, at);
        move(at + QPoint(30, 20));
    } else {
        Press(area, QEvent::MouseButtonPress, Qt::MiddleButton, at);
        Press(area, QEvent::MouseButtonRelease, Qt::MiddleButton, at);
    }
    QTRY_COMPARE(win_->isFullScreen(), fullScreenAfter);
    // Positions are compared only when the window is normal before and after, since full screen
    // has a geometry of its own.
    if (!fullScreen && !fullScreenAfter) QCOMPARE(win_->pos() - before, moved);
}

// The three flags tell which buttons are shown at the end. Maximizing and full screen each hide
// their own button and bring up normalize, and leave the other one available.
void TestWin::windowButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("normalize");
    QTest::addColumn<bool>("maximize");
    QTest::addColumn<bool>("fullScreen");
    QTest::newRow("maximize") << "max" << true << false << true;
    QTest::newRow("full screen") << "full" << true << true << false;
    QTest::newRow("maximize, then normalize") << "max norm" << false << true << true;
    QTest::newRow("full screen, then normalize") << "full norm" << false << true << true;
}

void TestWin::windowButtons() {
    QFETCH(QString, button);
    QFETCH(bool, normalize);
    QFETCH(bool, maximize);
    QFETCH(bool, fullScreen);
    win_ = MakeWin();
    QVERIFY(win_);
    WHead* head = win_->PlayerArea()->Head();
    QVERIFY(head->NormalizeButton()->isHidden());
    for (const QString& name : button.split(QLatin1Char(' '))) {
        QPushButton* target = name == QLatin1String("max")    ? head->MaximizeButton()
                              : name == QLatin1String("full") ? head->FullScreenButton()
                                                              : head->NormalizeButton();
        // A hidden button could not be clicked by a user, so each step also proves that the step
        // before it made its button available.
        QVERIFY(target->isVisible());
        QTest::mouseClick(target, Qt::LeftButton);
        // Gives the change of window state time to be processed before the next click.
        QTest::qWait(20);
    }
    QTRY_COMPARE(!head->NormalizeButton()->isHidden(), normalize);
    QTRY_COMPARE(!head->MaximizeButton()->isHidden(), maximize);
    QTRY_COMPARE(!head->FullScreenButton()->isHidden(), fullScreen);
}

void TestWin::sidePanelToggle() {
    win_ = MakeWin();
    QVERIFY(win_);
    WMain* area = win_->PlayerArea();
    struct Step {
        QPushButton* button;
        bool open;
        const char* icon;
    };
    // Both buttons switch the same panel, which starts open, so they are mixed here and both icons
    // are checked after every click.
    const Step steps[] = {{area->Foot()->SideButton(), false, "side"},
                          {area->SideButton(), true, "side_on"},
                          {area->Foot()->SideButton(), false, "side"}};
    for (const Step& step : steps) {
        QTest::mouseClick(step.button, Qt::LeftButton);
        QCOMPARE(win_->SidePanel()->isVisible(), step.open);
        QCOMPARE(area->SideButton()->IconName(), QLatin1String(step.icon));
        QCOMPARE(area->Foot()->SideButton()->IconName(), QLatin1String(step.icon));
    }
    // Open again in the narrow layout: the icon shows the panel below.
    win_->resize(600, 600);
    QTRY_COMPARE(win_->Narrow(), 1);
    // The three steps above ended with the panel closed, so this click opens it.
    QTest::mouseClick(area->SideButton(), Qt::LeftButton);
    QCOMPARE(area->SideButton()->IconName(), QStringLiteral("side_on_v"));
}

// The head bar hides on the third tick without activity, but only while playing.
void TestWin::idleTicks() {
    win_ = MakeWin();
    QVERIFY(win_);
    WHead* head = win_->PlayerArea()->Head();
    // With a tick of 20 ms, the waits of 200 ms span about ten ticks, well over the three needed
    // to hide the bar. A bar still visible afterwards therefore stayed because nothing was
    // playing.
    win_->findChild<QTimer*>(QStringLiteral("tick"))->setInterval(20);
    QTest::qWait(200);
    QVERIFY(head->isVisible());
    win_->Playback()->ShowPlaying(true);
    QTRY_VERIFY_WITH_TIMEOUT(head->isHidden(), 2000);
    // A has no action of its own but counts as activity. The check follows directly, before new
    // ticks could hide the bar again.
    QTest::keyClick(win_.get(), Qt::Key_A);
    QVERIFY(head->isVisible());
    win_->Playback()->ShowPlaying(false);
    QTest::qWait(200);
    QVERIFY(head->isVisible());
}

// Leaving for the download list or the settings page puts the player area back to its start screen.
void TestWin::sidePageShowsLogo() {
    win_ = MakeWin();
    QVERIFY(win_);
    WMain* area = win_->PlayerArea();
    // Loading hides the logo first; without that its return below would prove nothing.
    area->OnLoading(0.3, QString());
    QVERIFY(area->Logo()->isHidden());
    // Emitted by hand in place of a click in the panel, so it is the connection to the player area
    // that is tested. The effect is expected before emit returns.
    emit win_->SidePanel()->LogoRequested();
    QVERIFY(area->Logo()->isVisible());
    QVERIFY(area->LoadPanel()->isHidden());
}

void TestWin::closingStoresRateAndVolume() {
    win_ = MakeWin();
    QVERIFY(win_);
    // Set only in memory, so the table stays untouched; rate 12 is above 5 and would open the
    // warning. init() loads Settings anew for the next test.
    Settings::Shared().pratea = true;  // no warning in the way
    WFoot* foot = win_->PlayerArea()->Foot();
    foot->Rate()->SetValue(12);
    foot->Gain()->SetValue(37);
    // Both values have changed by now, yet nothing may be in the table, so the values read after
    // close() must have been written by closing.
    QCOMPARE(Stored(SettingsKeys::prate), QString());
    QCOMPARE(Stored(SettingsKeys::pgain), QString());
    // The close event is refused, so close() returns false although the window hides. The object
    // stays alive and win_ still owns it, which is why it can be queried afterwards.
    QVERIFY(win_->close() == false);  // the window decides itself when it is gone
    QVERIFY(win_->isHidden());
    QCOMPARE(Stored(SettingsKeys::prate), QStringLiteral("12"));
    QCOMPARE(Stored(SettingsKeys::pgain), QStringLiteral("37"));
    QVERIFY(!QDBusConnection::sessionBus().isConnected());
}

VX_SHELL_TEST_MAIN(TestWin)
#include "tst_win.moc"
