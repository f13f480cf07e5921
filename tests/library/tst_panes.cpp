/*
 * Checks the pane widgets by building them, sending them mouse and key events and reading back
 * what is visible, focused or painted. The database, settings and pictures are set up once, before
 * the first test, and then shared, while each test builds its own button or page on the stack. The
 * search tests follow one path: the search button swaps the title row for the field, typing hides
 * the content behind a spinner and starts a countdown, and its end calls Search() once and brings
 * the content back.
 */
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScroller>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "core/Resources.h"
#include "core/Settings.h"
#include "library/WPane.h"
#include "library/WSPane.h"
#include "support/TestProfile.h"
#include "ui/BButton.h"
#include "ui/WLoad.h"

// A searching page as the courses list and the course page are: it records what it is asked for.
class SearchPage : public WSPane {
    Q_OBJECT
public:
    // One entry per call, in order. A search for nothing adds an empty string, so it can be told
    // from no search at all.
    QStringList searches;

protected:
    void Search(const QString& text) override { searches << text; }
};

class TestPanes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void button_data();
    void button();
    void paneFrame_data();
    void paneFrame();
    void openAndClose();
    void typingRunsOneSearch();
    void eachKeystrokeRestartsTheCountdown();
    void emptiedFieldShowsEverything();
    void programmaticTextIsNoEdit();
    void resetRunsNoSearch();
    void fieldLaysOutRightToLeft();

private:
    // Declared before settings_, so it is destroyed after it.
    std::unique_ptr<TestProfile> profile_;
    std::unique_ptr<Settings> settings_;
};

void TestPanes::initTestCase() {
    profile_ = std::make_unique<TestProfile>();
    // A failure here returns before settings_ is created, and Qt Test then runs none of the tests
    // that would use it.
    QVERIFY(OpenDatabase());
    settings_ = std::make_unique<Settings>();
    Resources::Init();
}

void TestPanes::button_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("padding");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("sheet");
    // Height 0 stands for a square: width 30 gives 30 by 30. The empty sheet means that no bottom
    // padding rule is expected.
    QTest::newRow("square") << 30 << 0 << 0 << QSize(30, 30) << QString();
    QTest::newRow("tall with padding") << 20 << 42 << 14 << QSize(20, 42) << "QPushButton {padding-bottom: 14}";
}

void TestPanes::button() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, padding);
    QFETCH(QSize, size);
    QFETCH(QString, sheet);
    BButton button(QStringLiteral("close"), QStringLiteral("Close"), 18, width, height, padding);
    // Equal minimum and maximum sizes fix the button, so no layout can stretch or squeeze it.
    QCOMPARE(button.minimumSize(), size);
    QCOMPARE(button.maximumSize(), size);
    QCOMPARE(button.iconSize(), QSize(18, 18));
    // With padding 0 the rule has to be absent altogether, not present with a zero.
    QCOMPARE(button.styleSheet().contains(QStringLiteral("padding-bottom")), !sheet.isEmpty());
    if (!sheet.isEmpty()) QVERIFY(button.styleSheet().contains(sheet));
    QCOMPARE(button.toolTip(), QStringLiteral("Close"));
    // Reached with Tab, not taken by a click (the window keeps its keys), and named for screen readers.
    QCOMPARE(button.focusPolicy(), Qt::TabFocus);
    QVERIFY(button.styleSheet().contains(QStringLiteral("QPushButton:focus")));
    QCOMPARE(button.accessibleName(), QStringLiteral("Close"));
    // The accessible name has to follow a later change of the tooltip, not just the text given at
    // construction.
    button.setToolTip(QStringLiteral("Close Search"));
    QCOMPARE(button.accessibleName(), QStringLiteral("Close Search"));
    QVERIFY(button.isFlat());
    QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!button.icon().pixmap(18, 18).isNull());

    button.SetIconName(QStringLiteral("search"));
    QCOMPARE(button.IconName(), QStringLiteral("search"));
    // A name without a picture gives an empty icon, and the button can still be built.
    BButton missing(QStringLiteral("no-such-picture"), QString(), 18, 30);
    QVERIFY(missing.icon().pixmap(18, 18).isNull());
}

void TestPanes::paneFrame_data() {
    QTest::addColumn<bool>("leftToRight");
    QTest::addColumn<QString>("icon");
    QTest::newRow("left to right") << true << "a1l";
    QTest::newRow("right to left") << false << "a1r";
}

void TestPanes::paneFrame() {
    QFETCH(bool, leftToRight);
    QFETCH(QString, icon);
    // Set before the pane is built, since the icon is checked without any later update. The
    // settings object is shared and not put back, so the tests that follow run with the last row's
    // value, false.
    settings_->leftToRight = leftToRight;
    WPane pane;
    QVERIFY(pane.isHidden());
    QCOMPARE(pane.BackButton()->IconName(), icon);
    QCOMPARE(pane.BackButton()->toolTip(), QStringLiteral("Back to Courses"));
    QCOMPARE(pane.BackButton()->size(), QSize(30, 30));
    // Counts two parent levels from the title to SHead, so adding or removing a wrapper widget
    // between them fails here.
    QCOMPARE(pane.Title()->parentWidget()->parentWidget()->objectName(), QStringLiteral("SHead"));
    QCOMPARE(pane.Scroll()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(pane.Scroll()->widgetResizable());
    QVERIFY(pane.Content());
    // Has to come before the next line: QScroller::scroller() creates a scroller where there is
    // none, which would hide that the pane never set one up.
    QVERIFY(QScroller::hasScroller(pane.Scroll()->viewport()));
    const QScrollerProperties properties = QScroller::scroller(pane.Scroll()->viewport())->scrollerProperties();
    QCOMPARE(properties.scrollMetric(QScrollerProperties::VerticalOvershootPolicy)
                 .value<QScrollerProperties::OvershootPolicy>(),
             QScrollerProperties::OvershootAlwaysOff);
    QCOMPARE(properties.scrollMetric(QScrollerProperties::HorizontalOvershootPolicy)
                 .value<QScrollerProperties::OvershootPolicy>(),
             QScrollerProperties::OvershootAlwaysOff);
}

void TestPanes::openAndClose() {
    SearchPage page;
    page.resize(350, 500);
    page.show();
    QVERIFY(page.TitleRow()->isVisible());
    QVERIFY(!page.SearchRow()->isVisible());
    QVERIFY(!page.Spinner()->isVisible());
    QCOMPARE(page.Field()->placeholderText(), QStringLiteral("Search"));

    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    QVERIFY(page.SearchRow()->isVisible());
    QVERIFY(!page.TitleRow()->isVisible());
    // Asks the page for its own focus child, which does not depend on the window being the active
    // one.
    QCOMPARE(page.focusWidget(), page.Field());

    QTest::keyClicks(page.Field(), QStringLiteral("Qt"));
    QTest::mouseClick(page.CloseButton(), Qt::LeftButton);
    // At once, and the countdown of the typing does not search a second time.
    QCOMPARE(page.searches, QStringList{QString()});
    QVERIFY(page.Field()->text().isEmpty());
    QVERIFY(page.TitleRow()->isVisible());
    QVERIFY(!page.SearchRow()->isVisible());
    QVERIFY(page.Scroll()->isVisible());
    QVERIFY(!page.Spinner()->isVisible());
    // This wait has to outlast the countdown. If the delay grew beyond 1800 ms, a late second
    // search would go unnoticed.
    QTest::qWait(1800);
    QCOMPARE(page.searches, QStringList{QString()});
}

void TestPanes::typingRunsOneSearch() {
    SearchPage page;
    // The height matters below: the spinner must be taller than 300 of these 500 pixels, which it
    // reaches only by filling the content's place.
    page.resize(350, 500);
    page.show();
    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    QTest::keyClicks(page.Field(), QStringLiteral("MaT"));
    QVERIFY(page.searches.isEmpty());
    QVERIFY(!page.Scroll()->isVisible());
    QVERIFY(page.Spinner()->isVisible());
    QVERIFY(page.Spinner()->Spinning());
    QCOMPARE(page.Spinner()->Label(), QString());
    // The spinner takes the place of the content.
    QVERIFY(page.Spinner()->height() > 300);

    QTRY_COMPARE_WITH_TIMEOUT(page.searches.size(), 1, 5000);
    // Three keys give one search with the whole text, in lower case: "MaT" arrives as "mat".
    QCOMPARE(page.searches, QStringList{QStringLiteral("mat")});
    QVERIFY(page.Scroll()->isVisible());
    QVERIFY(!page.Spinner()->isVisible());
    QVERIFY(!page.Spinner()->Spinning());
    QVERIFY(page.SearchRow()->isVisible());
    // A little longer, to catch a second search queued right behind the first.
    QTest::qWait(300);
    QCOMPARE(page.searches.size(), 1);
}

void TestPanes::eachKeystrokeRestartsTheCountdown() {
    SearchPage page;
    page.show();
    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    // Found by type alone, so another QTimer among the page's descendants could be picked instead.
    auto* delay = page.findChild<QTimer*>();
    QVERIFY(delay);
    QTest::keyClick(page.Field(), Qt::Key_A);
    QTest::qWait(700);
    QVERIFY(page.searches.isEmpty());
    QTest::keyClick(page.Field(), Qt::Key_B);
    QVERIFY(delay->isActive());
    // Without a restart the 700 ms already waited would be missing: a delay of 1500 ms would have
    // about 800 left. More than 1000 shows that the second key began the countdown anew.
    QVERIFY2(delay->remainingTime() > 1000, qPrintable(QString::number(delay->remainingTime())));
    QTRY_COMPARE_WITH_TIMEOUT(page.searches.size(), 1, 5000);
    QCOMPARE(page.searches, QStringList{QStringLiteral("ab")});
}

void TestPanes::emptiedFieldShowsEverything() {
    SearchPage page;
    page.show();
    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    QTest::keyClicks(page.Field(), QStringLiteral("x"));
    // The first search must be over before the backspace. Otherwise the key would only restart the
    // countdown, and a single search for the empty text would be recorded.
    QTRY_COMPARE_WITH_TIMEOUT(page.searches.size(), 1, 5000);
    QTest::keyClick(page.Field(), Qt::Key_Backspace);
    QVERIFY(page.Spinner()->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(page.searches.size(), 2, 5000);
    QCOMPARE(page.searches, (QStringList{QStringLiteral("x"), QString()}));
}

void TestPanes::programmaticTextIsNoEdit() {
    SearchPage page;
    page.show();
    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    // QLineEdit emits textChanged for setText() but not textEdited, so only a learner's edit may
    // start the spinner and the countdown.
    page.Field()->setText(QStringLiteral("set by code"));
    QVERIFY(!page.Spinner()->isVisible());
    QVERIFY(page.Scroll()->isVisible());
    QTest::qWait(1800);
    QVERIFY(page.searches.isEmpty());
}

void TestPanes::resetRunsNoSearch() {
    SearchPage page;
    page.show();
    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    QTest::keyClicks(page.Field(), QStringLiteral("abc"));
    // Called while the countdown of the typing is still pending, which it has to cancel. Unlike
    // the close button, it does not search for the empty text either.
    page.ResetSearch();
    QVERIFY(page.Field()->text().isEmpty());
    QVERIFY(page.TitleRow()->isVisible());
    QVERIFY(!page.SearchRow()->isVisible());
    QVERIFY(page.Scroll()->isVisible());
    QVERIFY(!page.Spinner()->isVisible());
    QTest::qWait(1800);
    QVERIFY(page.searches.isEmpty());
}

// Renders the field empty and with text, then takes the pixels that differ as the ink and averages
// their x positions.
void TestPanes::fieldLaysOutRightToLeft() {
    SearchPage page;
    page.resize(350, 300);
    page.show();
    QTest::mouseClick(page.SearchButton(), Qt::LeftButton);
    QLineEdit* field = page.Field();
    auto render = [field] {
        QImage image(field->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Without the fill, spots the field leaves unpainted
        // could differ between the two pictures and count as ink.
        image.fill(Qt::black);
        field->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image;
    };
    // The placeholder shows only in the empty field, so it would appear as a difference between
    // the pictures.
    field->setPlaceholderText(QString());
    const QImage empty = render();
    field->setText(QStringLiteral("iii"));
    field->setCursorPosition(0);
    const QImage text = render();
    // The ink of a short Latin text sits at the field's right end.
    qint64 sum = 0, count = 0;
    for (int y = 0; y < text.height(); ++y)
        for (int x = 0; x < text.width(); ++x)
            if (text.pixel(x, y) != empty.pixel(x, y)) sum += x, ++count;
    // Guards the divisions below, and fails if the text was not painted at all.
    QVERIFY(count > 0);
    // The average must lie in the last quarter: in a field 300 pixels wide it has to be above 225,
    // while text starting at the left would average far below that.
    QVERIFY2(sum / count > text.width() * 3 / 4,
             qPrintable(QStringLiteral("%1 of %2").arg(sum / count).arg(text.width())));
}

QTEST_MAIN(TestPanes)
#include "tst_panes.moc"
