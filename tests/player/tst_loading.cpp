/*
 * Drives the progress ring, the loading panel around it and the button that carries a ring, then
 * reads back visibility, labels, painted pixels and clicks. initTestCase() prepares the profile,
 * database, settings, resources and language before a widget is made, and routes https links to
 * OpenUrl(), which collects them in opened_ for the help button's test. The pixel tests paint a
 * widget into a transparent image with Render() and count matching pixels with CountNear(). The
 * widgets are created afresh in each test, so the tests share only the profile, the settings and
 * opened_.
 */
#include <QApplication>
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>
#include <memory>

#include "app/Startup.h"
#include "core/BuildProfile.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "player/MLoad.h"
#include "support/TestProfile.h"
#include "ui/BLoad.h"
#include "ui/WLoad.h"

namespace {
// Pixels of the image inside the rectangle that are close to the colour (alpha included).
int CountNear(const QImage& image, const QRect& area, const QColor& color) {
    // QRect's bottom() and right() are the last row and column inside it, hence the inclusive
    // loops. The alpha limit leaves out the transparent background and faint smoothed edge pixels.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - color.red()) < 40 && qAbs(c.green() - color.green()) < 40 &&
                qAbs(c.blue() - color.blue()) < 40 && c.alpha() > 200)
                ++n;
        }
    return n;
}

QImage Render(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Empty render flags leave out the window background and child widgets, which the default
    // flags would draw. Only what the widget paints itself is counted.
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}
}  // namespace

class TestLoading : public QObject {
    Q_OBJECT
public slots:
    // QDesktopServices calls this by name through the meta-object, so it has to be a slot. It
    // stays out of the private slots because QtTest would take it for a test.
    void OpenUrl(const QUrl& url) { opened_ << url; }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ringLabel_data();
    void ringLabel();
    void ringShowsAndStops();
    void ringPainting();
    void panel_data();
    void panel();
    void panelHidesOnce();
    void networkHelp();
    void busyButton();

private:
    // Members are destroyed in reverse order, so the settings go before the profile they were
    // created under.
    std::unique_ptr<TestProfile> profile_;
    std::unique_ptr<Settings> settings_;
    QList<QUrl> opened_;
};

void TestLoading::initTestCase() {
    profile_ = std::make_unique<TestProfile>();
    QVERIFY(OpenDatabase());
    settings_ = std::make_unique<Settings>();
    // Set before InstallLanguage() reads the settings; networkHelp() later expects the /fa/ page.
    settings_->plang = QStringLiteral("Farsi");
    Resources::Init();
    delete Startup::InstallLanguage(*settings_);
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "OpenUrl");
}

void TestLoading::cleanupTestCase() {
    // The handler refers to this object, so it is removed while the object still exists.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

void TestLoading::ringLabel_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("label");
    // The label is the percentage rounded half up: 0.995 is 99.5 and gives 100%, while 0.9949 is
    // 99.49 and gives 99%. Zero and negative values give no label, yet 0.004 counts as known
    // progress and shows 0%.
    QTest::newRow("nothing known") << 0.0 << QString();
    QTest::newRow("42 per cent") << 0.42 << "42%";
    QTest::newRow("half up to 100") << 0.995 << "100%";
    QTest::newRow("half up to 1") << 0.005 << "1%";
    QTest::newRow("below a half") << 0.004 << "0%";
    QTest::newRow("just below the end") << 0.9949 << "99%";
    QTest::newRow("negative") << -0.2 << QString();
}

void TestLoading::ringLabel() {
    QFETCH(double, value);
    QFETCH(QString, label);
    WLoad ring(nullptr, 80, 9, 14, QColor(QStringLiteral("#006e7d")));
    ring.SetValue(value);
    QCOMPARE(ring.Label(), label);
    // Every row lies below 1, so the ring must be shown and turning even when it has no label.
    QVERIFY(ring.Spinning());
    QVERIFY(!ring.isHidden());
}

void TestLoading::ringShowsAndStops() {
    WLoad ring(nullptr, 14, 3, 0, QColor(QStringLiteral("#FFF")));
    // The side is the sum of the first two numbers plus 2: 14 + 3 + 2 = 19 here, and 80 + 9 + 2 =
    // 91 in ringPainting().
    QCOMPARE(ring.size(), QSize(19, 19));
    QVERIFY(ring.isHidden());
    QVERIFY(!ring.Spinning());
    ring.SetValue(0.5);
    QVERIFY(!ring.isHidden());
    QVERIFY(ring.Spinning());
    // Reaching 1 both hides the ring and ends its animation; a later value below 1 starts it
    // again.
    ring.SetValue(1.0);
    QVERIFY(ring.isHidden());
    QVERIFY(!ring.Spinning());
    ring.SetValue(0.2);
    ring.Stop();
    QVERIFY(ring.isHidden());
    QVERIFY(!ring.Spinning());
    // A value above 1 counts as finished, so it must not bring the stopped ring back.
    ring.SetValue(1.7);
    QVERIFY(ring.isHidden());
}

void TestLoading::ringPainting() {
    const QColor arc(QStringLiteral("#006e7d"));
    WLoad ring(nullptr, 80, 9, 14, arc, QColor(Qt::black));
    QCOMPARE(ring.size(), QSize(91, 91));
    ring.SetValue(0);
    QImage still = Render(ring);
    // Columns 25 to 65 and rows 35 to 55, centred on pixel (45, 45) of the 91-pixel ring: the
    // place of the label, clear of the arc.
    const QRect middle(25, 35, 41, 21);
    // The arc is drawn on the circle, never in the middle, and at least its 45-degree minimum.
    QVERIFY(CountNear(still, ring.rect(), arc) > 100);
    QCOMPARE(CountNear(still, middle, arc), 0);
    QCOMPARE(CountNear(still, middle, Qt::white), 0);
    ring.SetValue(0.42);
    const QImage withText = Render(ring);
    QVERIFY(CountNear(withText, middle, Qt::white) > 10);
    // White in the top 20 rows would mean that the text had left the middle.
    QCOMPARE(CountNear(withText, QRect(0, 0, 91, 20), Qt::white), 0);
}

void TestLoading::panel_data() {
    QTest::addColumn<double>("fraction");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("ringText");
    QTest::newRow("42 per cent, no message") << 0.42 << QString() << "42%";
    QTest::newRow("waiting with a message") << 0.0 << QStringLiteral("Retrying in 5 s") << QString();
    QTest::newRow("99.5 per cent") << 0.995 << QString() << "100%";
}

void TestLoading::panel() {
    QFETCH(double, fraction);
    QFETCH(QString, message);
    QFETCH(QString, ringText);
    QWidget host;
    host.resize(900, 600);
    MLoad panel(&host);
    panel.setGeometry(host.rect());
    host.show();
    // Showing a parent normally shows its children too, so this proves that the panel hides itself
    // until progress arrives.
    QVERIFY(!panel.isVisible());

    // A message left from an earlier report must go when the new one has none.
    panel.SetProgress(0.1, QStringLiteral("earlier"));
    panel.SetProgress(fraction, message);
    QVERIFY(panel.isVisible());
    QVERIFY(panel.Ring()->isVisible());
    QVERIFY(panel.Ring()->Spinning());
    QCOMPARE(panel.Ring()->Label(), ringText);
    QCOMPARE(panel.Message()->isVisible(), !message.isEmpty());
    QCOMPARE(panel.HelpButton()->isVisible(), !message.isEmpty());
    if (!message.isEmpty()) QCOMPARE(panel.Message()->text(), message);

    // Layouts normally settle through events; activating this one places the box at once for the
    // check below.
    panel.layout()->activate();
    // The 350 x 210 box is centred in 900 x 600: (900 - 350) / 2 = 275 and (600 - 210) / 2 = 195.
    QCOMPARE(panel.Ring()->parentWidget()->geometry(), QRect(275, 195, 350, 210));
}

void TestLoading::panelHidesOnce() {
    QWidget host;
    host.resize(900, 600);
    MLoad panel(&host);
    panel.setGeometry(host.rect());
    host.show();
    panel.SetProgress(0.3, QString());
    panel.SetProgress(1.0, QString());
    QVERIFY(!panel.isVisible());
    QVERIFY(!panel.Ring()->Spinning());

    // Hidden by hand behind its back: the flag says it is already hidden, so nothing is touched.
    panel.Ring()->SetValue(0.5);
    panel.SetProgress(1.0, QString());
    panel.HideLoading();
    QVERIFY(panel.Ring()->Spinning());

    // Progress below 1 shows the panel and clears the hidden flag, so the next HideLoading() takes
    // effect again.
    panel.SetProgress(0.6, QString());
    QVERIFY(panel.isVisible());
    panel.HideLoading();
    QVERIFY(!panel.isVisible());
    QVERIFY(!panel.Ring()->Spinning());
}

void TestLoading::networkHelp() {
    QWidget host;
    host.resize(900, 600);
    MLoad panel(&host);
    panel.setGeometry(host.rect());
    host.show();
    panel.SetProgress(0, QStringLiteral("Connecting"));
    // Links from earlier clicks are dropped, so the count of 1 belongs to this click alone.
    opened_.clear();
    QTest::mouseClick(panel.HelpButton(), Qt::LeftButton);
    QCOMPARE(opened_.size(), 1);
    QCOMPARE(opened_[0].toString(),
             QStringLiteral("https://") + QString::fromUtf8(kBuild.siteHost) + QStringLiteral("/fa/player/"));
}

void TestLoading::busyButton() {
    BLoad button(QStringLiteral("Start"));
    button.resize(120, 30);
    button.show();
    QSignalSpy clicked(&button, &BLoad::Clicked);

    button.SetBusy(true);
    QVERIFY(button.Ring()->isVisible());
    QVERIFY(button.Ring()->Spinning());
    // The middle of the 120 x 30 button; a busy button must swallow the click.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(60, 15));
    QCOMPARE(clicked.count(), 0);

    button.SetBusy(false);
    QVERIFY(!button.Ring()->isVisible());
    QVERIFY(!button.Ring()->Spinning());
    // A press on the caption counts for the button, and the release may be anywhere.
    QTest::mousePress(button.Caption(), Qt::LeftButton);
    QTest::mouseRelease(button.Caption(), Qt::LeftButton, {}, QPoint(500, 500));
    QCOMPARE(clicked.count(), 1);
    // The spy keeps counting, so this click on the bare edge of the button raises the total from 1
    // to 2.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(clicked.count(), 2);
}

QTEST_MAIN(TestLoading)
#include "tst_loading.moc"
