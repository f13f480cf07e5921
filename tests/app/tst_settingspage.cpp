// The settings page on a fresh profile: what each control shows, what it writes to the configs table,
// the night window it hands to the download list, and its direction in right-to-left languages.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTranslator>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "app/SSettings.h"
#include "app/Startup.h"
#include "core/HelpSite.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "library/SCourses.h"
#include "library/WSide.h"
#include "player/WSlider.h"
#include "support/TestProfile.h"
#include "ui/BButton.h"
#include "ui/WDialog.h"

using Window = QPair<int, int>;
using Configs = QList<QPair<QString, QString>>;
// QFETCH and addColumn need these types registered. The aliases above also keep commas out of the
// macro argument, which the preprocessor would otherwise split.
Q_DECLARE_METATYPE(Configs)
Q_DECLARE_METATYPE(QList<Window>)

namespace {
QByteArray Stored(const QString& key) {
    QSqlQuery q;
    q.prepare(QStringLiteral("SELECT val FROM configs WHERE key = ?"));
    q.addBindValue(key);
    q.exec();
    return q.next() ? q.value(0).toByteArray() : QByteArray("<none>");
}

QStringList Items(const QComboBox* box) {
    QStringList items;
    for (int i = 0; i < box->count(); ++i) items << box->itemText(i);
    return items;
}

// Both ends are included: Hours(23, 24) gives "23" and "24".
QStringList Hours(int first, int last) {
    QStringList hours;
    for (int h = first; h <= last; ++h) hours << QString::number(h);
    return hours;
}

// The open dialog that is a child of the page, if any.
WDialog* OpenDialog(QWidget* page) {
    // A closed dialog can remain a child of the page until it is deleted, so being found is not
    // enough; it must also be visible.
    for (WDialog* dialog : page->findChildren<WDialog*>())
        if (dialog->isVisible()) return dialog;
    return nullptr;
}

// Finds a button by its exact text, or gives null. The texts are the English ones, which
// initTestCase provides by installing the translator.
QPushButton* DialogButton(WDialog* dialog, const QString& text) {
    for (QPushButton* button : dialog->ButtonRow()->findChildren<QPushButton*>())
        if (button->text() == text) return button;
    return nullptr;
}

// A fresh profile with the given rows, loaded into the one shared settings record.
struct Profile {
    // Declared ahead of settings, so the folder exists before the settings are loaded and is
    // removed after they are gone.
    TestProfile folder;
    // Stays null when the database can't be opened.
    std::unique_ptr<Settings> settings;
    explicit Profile(const Configs& rows, bool leftToRight = true) {
        if (!OpenDatabase()) return;
        for (const auto& [key, value] : rows) {
            QSqlQuery q;
            // REPLACE, so that a row already present under the same key is overwritten instead of
            // making the insert fail.
            q.prepare(QStringLiteral("REPLACE INTO configs (key, val) VALUES (?, ?)"));
            q.addBindValue(key);
            q.addBindValue(value.toUtf8());
            q.exec();
        }
        settings = std::make_unique<Settings>();
        settings->Load();
        // Set by hand after loading and before a page is built, which is how the direction case
        // gets a right-to-left page.
        settings->leftToRight = leftToRight;
    }
};

// The page as the side panel shows it, with the download list's schedule calls recorded.
struct Page {
    // Must stay ahead of page: the first call can come while SSettings is still being built, and
    // the list has to exist by then. The callback holds the address of this Page, so a Page must
    // not be copied or moved.
    QList<Window> schedule;
    std::unique_ptr<SSettings> page;
    Page() {
        page = std::make_unique<SSettings>([this](int from, int till) { schedule << Window(from, till); });
        page->resize(350, 560);  // inside the offscreen screen, so that clicks reach every row
        page->show();
    }
    // Lets a case write page->FromBox() for the settings page, while page.schedule reaches the
    // recorded calls.
    SSettings* operator->() const { return page.get(); }
};
}  // namespace

class TestSettingsPage : public QObject {
    Q_OBJECT
public slots:
    // Called by name through QDesktopServices, which is why it has to be a slot; helpButton hands
    // over that name as text.
    void OpenUrl(const QUrl& url) { opened_ << url; }

private:
    QList<QUrl> opened_;
    // Installing a translator doesn't pass on its ownership, so it is kept here for as long as the
    // cases run.
    std::unique_ptr<QTranslator> english_;

private slots:
    void initTestCase() {
        // Comes first because the translation below is loaded from a resource path.
        Resources::Init();
        Startup::ApplyTheme();
        english_.reset(new QTranslator);
        QVERIFY(english_->load(QStringLiteral(":/qm/English")));
        QCoreApplication::installTranslator(english_.get());
    }

    // The night window: "From" chosen in turn, then what the table, "Till" and the download list hold.
    void nightWindow_data() {
        QTest::addColumn<Configs>("stored");
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<int>("dlfrom");
        QTest::addColumn<int>("dltill");
        QTest::addColumn<QStringList>("tillItems");
        QTest::addColumn<bool>("tillEnabled");
        // The calls the download list receives, in order. The first is made while the page is
        // being built, from the stored values, and {-1, 0} stands for no window.
        QTest::addColumn<QList<Window>>("schedule");
        // The stored end, 6, is not later than 22, so the first hour after the start takes its
        // place: "Till" offers 23 and 24, and 23 is chosen and handed on.
        QTest::newRow("From 22 with a stored till of 6 ends at 23")
            << Configs{{"dltill", "6"}} << QStringList{"22"} << 22 << 23 << Hours(23, 24) << true
            << QList<Window>{{-1, 0}, {22, 23}};
        // Going from 22 to 1 widens the list to 2 to 24. The end set by the first choice, 23,
        // still fits, so it stays and the original 6 does not return.
        QTest::newRow("From 1 afterwards keeps 23")
            << Configs{{"dltill", "6"}} << QStringList{"22", "1"} << 1 << 23 << Hours(2, 24) << true
            << QList<Window>{{-1, 0}, {22, 23}, {1, 23}};
        QTest::newRow("From 23 offers only 24") << Configs{} << QStringList{"23"} << 23 << 24 << QStringList{"24"}
                                                << true << QList<Window>{{-1, 0}, {23, 24}};
        // The list is told {-1, 0}, but the end of 22 is kept in the settings, and "Till" keeps
        // its hours 21 to 24 while disabled.
        QTest::newRow("Off disables Till and keeps its end")
            << Configs{{"dlfrom", "20"}, {"dltill", "22"}} << QStringList{"Off"} << -1 << 22 << Hours(21, 24) << false
            << QList<Window>{{20, 22}, {-1, 0}};
        QTest::newRow("a stored window is handed on at start")
            << Configs{{"dlfrom", "2"}, {"dltill", "5"}} << QStringList{} << 2 << 5 << Hours(3, 24) << true
            << QList<Window>{{2, 5}};
        // Built with the window off, "Till" has no start hour to count from and shows the single
        // item "Off". The stored end of 7 is still kept.
        QTest::newRow("stored off: the list is told directly")
            << Configs{{"dlfrom", "-1"}, {"dltill", "7"}} << QStringList{} << -1 << 7 << QStringList{"Off"} << false
            << QList<Window>{{-1, 0}};
        QTest::newRow("a stored end past midnight is taken as 24")
            << Configs{{"dlfrom", "22"}, {"dltill", "30"}} << QStringList{} << 22 << 24 << Hours(23, 24) << true
            << QList<Window>{{22, 24}};
    }
    void nightWindow() {
        QFETCH(Configs, stored);
        QFETCH(QStringList, choices);
        QFETCH(int, dlfrom);
        QFETCH(int, dltill);
        QFETCH(QStringList, tillItems);
        QFETCH(bool, tillEnabled);
        QFETCH(QList<Window>, schedule);
        Profile profile(stored);
        QVERIFY(profile.settings);
        Page page;
        // Picking an existing item by its text sends the same change signal as a user's choice.
        // The choices run one after another on the same page, so each starts from what the last
        // one left.
        for (const QString& choice : choices) page->FromBox()->setCurrentText(choice);

        QCOMPARE(page.schedule, schedule);
        QCOMPARE(page->FromHour(), dlfrom);
        QCOMPARE(Items(page->TillBox()), tillItems);
        QCOMPARE(page->TillBox()->isEnabled(), tillEnabled);
        // Left out when "Till" is disabled, since it may then show "Off" and not an hour.
        if (tillEnabled) QCOMPARE(page->TillBox()->currentText(), QString::number(dltill));
        QCOMPARE(Settings::Shared().dlfrom, dlfrom);
        QCOMPARE(Settings::Shared().dltill, dltill);
        if (!choices.isEmpty()) QCOMPARE(Stored("dlfrom"), QByteArray::number(dlfrom));
        // A second record loaded from the same table shows what the next start would work with; a
        // stored end of 30 must come out as 24 here too.
        Settings reloaded;
        reloaded.Load();
        QCOMPARE(reloaded.dltill, dltill);
    }

    void tillStoresAndSchedules() {
        Profile profile(Configs{{"dlfrom", "1"}, {"dltill", "3"}});
        Page page;
        page->TillBox()->setCurrentText(QStringLiteral("10"));
        QCOMPARE(Stored("dltill"), QByteArray("10"));
        // The first entry comes from building the page, the second from the change. The extra
        // parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(page.schedule, (QList<Window>{{1, 3}, {1, 10}}));
    }

    // The buffer: the label follows every move; only letting go of the handle stores the value.
    void buffer_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("value");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("drag 16 to 40") << "drag" << 40 << QByteArray("40");
        // Three presses of the right arrow take 16 to 19, one step each. The table keeps 16,
        // because keys never press and release the handle.
        QTest::newRow("arrow keys") << "keys" << 19 << QByteArray("16");
        // One page step is 10, so 16 becomes 26, again without being stored.
        QTest::newRow("page up") << "page" << 26 << QByteArray("16");
    }
    void buffer() {
        QFETCH(QString, how);
        QFETCH(int, value);
        QFETCH(QByteArray, stored);
        Profile profile(Configs{{"pcache", "16"}});
        Page page;
        WSlider* slider = page->BufferSlider();
        QCOMPARE(slider->value(), 16);
        QCOMPARE(page->BufferLabel()->text(), QStringLiteral("Buffer 16MB"));
        QVERIFY(QTest::qWaitForWindowExposed(page.page.get()));
        page->Scroll()->ensureWidgetVisible(slider);

        if (how == QLatin1String("drag")) {
            // The handle's place is asked of the style, through an option filled in by hand from
            // the slider's state. The press has to land on the handle, or no drag begins.
            QStyleOptionSlider option;
            option.initFrom(slider);
            option.orientation = slider->orientation();
            option.minimum = slider->minimum();
            option.maximum = slider->maximum();
            option.sliderPosition = option.sliderValue = slider->value();
            const QRect handle =
                slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
            QPoint at(handle.center().x(), slider->height() / 2);
            QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, at);
            // Shows that the handle was really grabbed; otherwise the moves below would do nothing
            // and the value check would fail for an unclear reason.
            QVERIFY(slider->isSliderDown());
            // Move right a pixel at a time until the handle reaches the value; the track is far
            // shorter than the loop's bound.
            for (int step = 0; step < 2000 && slider->value() < value && at.x() < slider->width(); ++step) {
                at.rx() += 1;
                // Built by hand so that the event says the left button is still held, as it is
                // during a real drag.
                QMouseEvent move(QEvent::MouseMove, at, slider->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(slider, &move);
            }
            QCOMPARE(slider->value(), value);
            QCOMPARE(page->BufferLabel()->text(), QStringLiteral("Buffer %1MB").arg(value));
            QCOMPARE(Stored("pcache"), QByteArray("16"));  // not while dragging
            // Letting go is what writes the value: the table holds 16 until here and 40 in the
            // checks below.
            QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, at);
        } else {
            slider->setFocus();
            const Qt::Key key = how == QLatin1String("keys") ? Qt::Key_Right : Qt::Key_PageUp;
            for (int i = 0; i < (how == QLatin1String("keys") ? 3 : 1); ++i) QTest::keyClick(slider, key);
        }
        QCOMPARE(slider->value(), value);
        QCOMPARE(page->BufferLabel()->text(), QStringLiteral("Buffer %1MB").arg(value));
        QCOMPARE(Stored("pcache"), stored);
        // The shared record follows the table and not the slider: after the arrow keys the slider
        // stands at 19 while this still reads 16.
        QCOMPARE(Settings::Shared().pcache, stored.toInt());
    }

    // What the controls show when the page is built.
    void initialValues() {
        // Most rows are set so that a control that ignored its stored value would stand out.
        // "Int99" and "Gone Device" are values the lists don't offer.
        Profile profile(Configs{{"plang", "Arabic"},
                                {"pcont", "0"},
                                {"ppause", "1"},
                                {"vlow", "1"},
                                {"vgpu", "1"},
                                {"vquality", "2"},
                                {"asample", "Int99"},
                                {"adevice", "Gone Device"},
                                {"arate", "44100"},
                                {"amono", "1"},
                                {"aamp", "0"},
                                {"pcache", "7"}});
        Page page;
        // Each language in its own name and script; the item carries the name the settings store.
        QCOMPARE(Items(page->LanguageBox()), QStringList({"English", "فارسی", "العربية", "کوردی"}));
        QCOMPARE(page->LanguageBox()->currentData().toString(), QStringLiteral("Arabic"));
        QCOMPARE(page->LanguageBox()->currentText(), QStringLiteral("العربية"));
        QVERIFY(!page->ContinueBox()->isChecked());
        QVERIFY(page->PauseBox()->isChecked());
        QVERIFY(page->LowBox()->isChecked());
        QVERIFY(page->GpuBox()->isChecked());
        QVERIFY(page->MonoBox()->isChecked());
        QVERIFY(!page->AmplifyBox()->isChecked());
        QVERIFY(!page->QualityButtons()[0]->isChecked());
        // The stored quality counts from 1 and the buttons from 0, so a stored 2 is the button at
        // index 1.
        QVERIFY(page->QualityButtons()[1]->isChecked());
        QCOMPARE(page->SampleTypeBox()->currentText(), QStringLiteral("Auto"));  // not offered: first item
        QCOMPARE(page->DeviceBox()->currentText(), QStringLiteral("Default Output Device"));
        QCOMPARE(page->SampleRateBox()->currentText(), QStringLiteral("44100"));
        QCOMPARE(page->BufferLabel()->text(), QStringLiteral("Buffer 7MB"));
        QCOMPARE(page->Title()->text(), QStringLiteral("Settings"));
        // Showing a text the list does not offer writes nothing.
        QCOMPARE(Stored("asample"), QByteArray("Int99"));
        QCOMPARE(Stored("adevice"), QByteArray("Gone Device"));
    }

    // Each control writes its key the moment it changes.
    void controls_data() {
        QTest::addColumn<QString>("control");
        // Empty for the check boxes, which are simply clicked. For "quality" it is the index of
        // the button, and for the combo boxes the text of the item.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("Continue Playback off") << "pcont"
                                               << ""
                                               << "pcont" << QByteArray("0");
        QTest::newRow("Pause on Focus Lost on") << "ppause"
                                                << ""
                                                << "ppause" << QByteArray("1");
        QTest::newRow("low complexity on") << "vlow"
                                           << ""
                                           << "vlow" << QByteArray("1");
        QTest::newRow("GPU on") << "vgpu"
                                << ""
                                << "vgpu" << QByteArray("1");
        QTest::newRow("mono on") << "amono"
                                 << ""
                                 << "amono" << QByteArray("1");
        QTest::newRow("amplify on") << "aamp"
                                    << ""
                                    << "aamp" << QByteArray("1");
        // Index 1 is stored as 2, and index 2 in the next row as 3.
        QTest::newRow("quality Medium") << "quality"
                                        << "1"
                                        << "vquality" << QByteArray("2");
        QTest::newRow("quality Low") << "quality"
                                     << "2"
                                     << "vquality" << QByteArray("3");
        QTest::newRow("sample rate 44100") << "arate"
                                           << "44100"
                                           << "arate" << QByteArray("44100");
        // The text "Auto" is stored as the number 0, while the sample type is stored as its own
        // text.
        QTest::newRow("sample rate Auto") << "arate"
                                          << "Auto"
                                          << "arate" << QByteArray("0");
        QTest::newRow("sample type Int16") << "asample"
                                           << "Int16"
                                           << "asample" << QByteArray("Int16");
        // The size is stored as a number: Small is 1 and Large is 3. The page starts at Medium, so
        // both rows are real changes.
        QTest::newRow("caption text Large") << "csize"
                                            << "Large"
                                            << "csize" << QByteArray("3");
        QTest::newRow("caption text Small") << "csize"
                                            << "Small"
                                            << "csize" << QByteArray("1");
        QTest::newRow("the default device text as is") << "adevice"
                                                       << "Default Output Device"
                                                       << "adevice" << QByteArray("Default Output Device");
    }
    void controls() {
        QFETCH(QString, control);
        QFETCH(QString, choice);
        QFETCH(QString, key);
        QFETCH(QByteArray, stored);
        // Start from values other than the ones chosen, so that every choice is a change.
        Profile profile(Configs{
            {"arate", choice == QLatin1String("Auto") ? "8000" : "0"}, {"vquality", "1"}, {"adevice", "Gone Device"}});
        Page page;
        QVERIFY(QTest::qWaitForWindowExposed(page.page.get()));
        // Looking up a control that is not a check box gives null, which sends the case on to the
        // branches for the other kinds.
        const QHash<QString, QCheckBox*> boxes{{"pcont", page->ContinueBox()}, {"ppause", page->PauseBox()},
                                               {"vlow", page->LowBox()},       {"vgpu", page->GpuBox()},
                                               {"amono", page->MonoBox()},     {"aamp", page->AmplifyBox()}};
        if (QCheckBox* box = boxes.value(control)) {
            page->Scroll()->ensureWidgetVisible(box);  // as the user scrolls to it
            // A check box takes clicks on its mark and text, not over its full width, so the click
            // goes 8 pixels from the left edge and not to the centre.
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
            QCOMPARE(Stored(key), stored);
            // The second click must write the opposite value, which shows that both directions are
            // stored, whatever the box started from.
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
            QCOMPARE(Stored(key), stored == "1" ? QByteArray("0") : QByteArray("1"));
            return;
        }
        if (control == QLatin1String("quality")) {
            QRadioButton* button = page->QualityButtons()[choice.toInt()];
            page->Scroll()->ensureWidgetVisible(button);
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, button->height() / 2));
            QCOMPARE(Settings::Shared().vquality, stored.toInt());
        } else if (control == QLatin1String("adevice")) {
            // The device is picked away from the default and back, so that the default is a change.
            QComboBox* box = page->DeviceBox();
            QVERIFY2(box->count() >= 2, "no audio output listed: start PulseAudio (scripts/lib.sh vx_start_pulse)");
            // Needs a second item in the list, hence the count check above. After this the default
            // is no longer the current choice, and picking it counts as a change.
            box->setCurrentIndex(1);
            QCOMPARE(Stored(key), box->itemText(1).toUtf8());
            box->setCurrentText(choice);
            QCOMPARE(Settings::Shared().adevice, choice);
        } else if (control == QLatin1String("csize")) {
            // Stored, and told at once to whoever draws the captions.
            QComboBox* box = page->CaptionSizeBox();
            QCOMPARE(box->currentText(), QStringLiteral("Medium"));
            // Created after the page is built, so only the change made by the case is counted. The
            // signal carries the number that is stored, for example 3 for "Large", and not the
            // text.
            QSignalSpy told(page.page.get(), &SSettings::CaptionSizeChanged);
            box->setCurrentText(choice);
            QCOMPARE(told.size(), 1);
            QCOMPARE(told.first().first().toInt(), stored.toInt());
        } else {
            QComboBox* box = control == QLatin1String("arate") ? page->SampleRateBox() : page->SampleTypeBox();
            box->setCurrentText(choice);
            QCOMPARE(box->currentText(), choice);
        }
        QCOMPARE(Stored(key), stored);
    }

    // Scrolling the page with the wheel passes over the combo boxes and the slider without changing them;
    // a control the user has given the focus takes the wheel.
    void wheelOverControls_data() {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("scrolling past") << false << QByteArray("Auto");
        // One wheel notch down moves a focused box one item on, from "Auto" to "Float".
        QTest::newRow("focused control") << true << QByteArray("Float");
    }
    void wheelOverControls() {
        QFETCH(bool, focused);
        QFETCH(QByteArray, stored);
        Profile profile(Configs{{"asample", "Auto"}, {"pcache", "16"}});
        Page page;
        QVERIFY(QTest::qWaitForWindowExposed(page.page.get()));
        // A widget gets the keyboard focus only in an active window, and the focused row depends
        // on that.
        page->activateWindow();
        QComboBox* box = page->SampleTypeBox();
        page->Scroll()->ensureWidgetVisible(box);
        if (focused) {
            box->setFocus();
            QTRY_VERIFY_WITH_TIMEOUT(box->hasFocus(), 2000);
        }
        // Read after the box was brought into view, since that may itself scroll the page.
        const int scrolled = page->Scroll()->verticalScrollBar()->value();
        const QPoint at = box->rect().center();
        // -120 is one notch of an ordinary wheel, turned towards the user.
        QWheelEvent down(at, box->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        // Sent straight to the box. If the box leaves the event unaccepted, Qt passes it on to the
        // parents, and so it reaches the scroll area and moves the page.
        QApplication::sendEvent(box, &down);
        QCOMPARE(box->currentText().toUtf8(), stored);
        QCOMPARE(Stored("asample"), stored);
        if (!focused) QVERIFY(page->Scroll()->verticalScrollBar()->value() != scrolled);  // the page moved
    }

    // The device list comes from the sound server when the page is first shown (listing takes a few
    // hundred milliseconds, which no start should pay): the test's null sink is offered after the
    // default, and a stored device is shown chosen without being written again.
    void deviceList_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::newRow("default") << QByteArray("Default Output Device");
        QTest::newRow("the null sink") << QByteArray("vxnull");
    }
    void deviceList() {
        QFETCH(QByteArray, stored);
        Profile profile(Configs{{"adevice", stored.constData()}});
        // Built but not shown, to see the list before the sound server has been asked: it holds
        // the default and nothing else, even when another device is stored.
        SSettings hidden([](int, int) {});
        QCOMPARE(Items(hidden.DeviceBox()), QStringList{QStringLiteral("Default Output Device")});
        hidden.resize(350, 560);
        hidden.show();
        const QStringList items = Items(hidden.DeviceBox());
        QCOMPARE(items.value(0), QStringLiteral("Default Output Device"));
        QVERIFY2(items.contains(QStringLiteral("vxnull")), qPrintable(items.join(", ")));
        // The stored device may be the very one the sound server lists, and it must not appear
        // twice.
        QCOMPARE(items.count(QStringLiteral("vxnull")), 1);
        QCOMPARE(hidden.DeviceBox()->currentText().toUtf8(), stored);
        QCOMPARE(Stored("adevice"), stored);
        // Hiding and showing again must neither add the devices a second time nor change their
        // order.
        hidden.hide();
        hidden.show();
        QCOMPARE(Items(hidden.DeviceBox()), items);  // listed once
    }

    // A language change is stored at once; "Later" leaves the running language alone.
    void languageChange() {
        Profile profile(Configs{{"plang", "English"}});
        Page page;
        page->LanguageBox()->setCurrentText(QStringLiteral("کوردی"));
        // The box shows the language in its own script, but the name stored is the one carried in
        // the item's data.
        QCOMPARE(Stored("plang"), QByteArray("Kurdi"));
        QCOMPARE(Settings::Shared().plang, QStringLiteral("Kurdi"));
        // The dialog is already open here and the choice has returned, so it does not block its
        // caller; the case can go on and press its buttons.
        WDialog* dialog = OpenDialog(page.page.get());
        QVERIFY(dialog);
        QVERIFY(DialogButton(dialog, QStringLiteral("Restart")));
        QPushButton* later = DialogButton(dialog, QStringLiteral("Later"));
        QVERIFY(later);
        QVERIFY(dialog->findChild<QLabel*>() != nullptr);
        later->click();
        QTRY_VERIFY_WITH_TIMEOUT(!OpenDialog(page.page.get()), 2000);
        QCOMPARE(QCoreApplication::translate("QObject", "direction"), QStringLiteral("ltr"));  // still English
    }

    // Choosing the GPU in a run that started without the OpenGL stack is stored and asks for a restart,
    // since the surface can only change with the next start; a run with the stack changes it at the
    // next course without asking. Turning it off never asks.
    void gpuChoiceRestart_data() {
        QTest::addColumn<bool>("glInThisRun");
        QTest::newRow("run without the OpenGL stack") << false;
        QTest::newRow("run with it") << true;
    }
    void gpuChoiceRestart() {
        QFETCH(bool, glInThisRun);
        Profile profile(Configs{{"vgpu", "0"}});
        // This setting belongs to the whole process and not to the profile, so it is put in place
        // before the page is built and set back to true at the end for the cases that follow.
        Settings::SetGpuAvailable(glInThisRun);
        Page page;
        QVERIFY(QTest::qWaitForWindowExposed(page.page.get()));
        QCheckBox* box = page->GpuBox();
        page->Scroll()->ensureWidgetVisible(box);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        QCOMPARE(Stored("vgpu"), QByteArray("1"));
        WDialog* dialog = OpenDialog(page.page.get());
        // The question appears exactly when the run has no OpenGL stack; the choice itself is
        // stored in both rows, as the check above shows.
        QCOMPARE(dialog != nullptr, !glInThisRun);
        if (dialog) {
            QVERIFY(DialogButton(dialog, QStringLiteral("Restart")));
            auto* body = qobject_cast<QLabel*>(dialog->Body());
            QVERIFY(body);
            QVERIFY2(body->text().contains(QStringLiteral("after the program restarts")), qPrintable(body->text()));
            DialogButton(dialog, QStringLiteral("Later"))->click();
            QTRY_VERIFY_WITH_TIMEOUT(!OpenDialog(page.page.get()), 2000);
        }
        // Turns the GPU off again. Neither row may show a dialog for this, not even the run that
        // asked a moment ago.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
        QCOMPARE(Stored("vgpu"), QByteArray("0"));
        QVERIFY(!OpenDialog(page.page.get()));
        Settings::SetGpuAvailable(true);
    }

    // "Reset Database" asks first; "Cancel" leaves the database as it is.
    void resetAsksFirst() {
        // The row serves as a marker: if it still reads 80 after "Cancel", the table was not
        // emptied.
        Profile profile(Configs{{"pgain", "80"}});
        Page page;
        QCOMPARE(page->ResetButton()->objectName(), QStringLiteral("reset"));
        page->ResetButton()->click();
        WDialog* dialog = OpenDialog(page.page.get());
        QVERIFY(dialog);
        QVERIFY(DialogButton(dialog, QStringLiteral("Reset DB")));
        QPushButton* cancel = DialogButton(dialog, QStringLiteral("Cancel"));
        QVERIFY(cancel);
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!OpenDialog(page.page.get()), 2000);
        QVERIFY(QFile::exists(profile.folder.File(QStringLiteral("vx5.db"))));
        QCOMPARE(Stored("pgain"), QByteArray("80"));
    }

    void helpButton() {
        Profile profile(Configs{});
        // The language given here decides the "fa" part of the address expected below, while the
        // texts of the page stay English.
        HelpSite::SetBase(QStringLiteral("www.example.test"), QStringLiteral("Farsi"));
        Page page;
        opened_.clear();
        // Sends https addresses to OpenUrl for the length of the click, so no browser starts and
        // the address can be compared. The handler is taken away again straight after.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
        page->HelpButton()->click();
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(opened_, QList<QUrl>{QUrl(QStringLiteral("https://www.example.test/fa/player/help/setting"))});
        QCOMPARE(page->HelpButton()->toolTip(), QStringLiteral("Settings Help"));
    }

    // In a right-to-left language the page mirrors (labels on the right) while the combo boxes and the
    // slider keep numbers and names running left to right.
    void direction_data() {
        QTest::addColumn<bool>("leftToRight");
        QTest::newRow("English") << true;
        QTest::newRow("Farsi") << false;
    }
    void direction() {
        QFETCH(bool, leftToRight);
        // The language name and the direction are passed separately; the page mirrors by the
        // second.
        Profile profile(Configs{{"plang", leftToRight ? "English" : "Farsi"}}, leftToRight);
        Page page;
        QVERIFY(QTest::qWaitForWindowExposed(page.page.get()));
        QCOMPARE(page->layoutDirection(), leftToRight ? Qt::LeftToRight : Qt::RightToLeft);
        // Covers every combo box found in the page, so one added later must also keep running left
        // to right.
        for (QComboBox* box : page->findChildren<QComboBox*>()) QCOMPARE(box->layoutDirection(), Qt::LeftToRight);
        QCOMPARE(page->BufferSlider()->layoutDirection(), Qt::LeftToRight);
        // Label and slider may sit in different containers, so both positions are turned into
        // coordinates of the page before they are compared.
        const int labelX = page->BufferLabel()->mapTo(page.page.get(), QPoint()).x();
        const int sliderX = page->BufferSlider()->mapTo(page.page.get(), QPoint()).x();
        // The label lies left of the slider in English and right of it in Farsi.
        QCOMPARE(labelX < sliderX, leftToRight);
        // A slider that mirrored would put its low end on the right.
        QStyleOptionSlider option;
        // initFrom copies the widget's own direction, which is what the style goes by when it
        // draws the slider.
        option.initFrom(page->BufferSlider());
        QCOMPARE(option.direction, Qt::LeftToRight);
    }

    // The gear of the courses list opens the page; its back button returns to the courses list.
    void gearAndBack() {
        Profile profile(Configs{});
        WSide side;
        side.resize(350, 700);
        // The page gets an empty schedule callback, as no download list takes part here. The panel
        // is its parent and deletes it.
        auto* page = new SSettings({}, &side);
        side.SetPages(nullptr, page);
        side.show();
        QVERIFY(QTest::qWaitForWindowExposed(&side));
        side.CoursesPage()->show();
        // Opening the settings must also hide the courses list, so both pages are checked after
        // the click.
        side.CoursesPage()->SettingsButton()->click();
        QVERIFY(page->isVisible());
        QVERIFY(!side.CoursesPage()->isVisible());
        page->BackButton()->click();
        QVERIFY(!page->isVisible());
    }
};

QTEST_MAIN(TestSettingsPage)
#include "tst_settingspage.moc"
