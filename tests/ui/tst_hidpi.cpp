// Pictures on a screen of device pixel ratio 2: the icon table, the icon buttons and the error sign
// are drawn with twice the pixels of their logical size, so they stay sharp.
#include <QApplication>
#include <QWindow>
#include <QtTest>

#include "core/Resources.h"
#include "ui/BButton.h"
#include "ui/Theme.h"

class TestHiDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void iconTable_data();
    void iconTable();
    void button();
};

void TestHiDpi::initTestCase() {
    QCOMPARE(qApp->devicePixelRatio(), 2.0);  // QT_SCALE_FACTOR=2 from the test's environment
    Theme::Build();
}

void TestHiDpi::iconTable_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("side");
    for (const char* key : {"vid", "aud", "exm", "txt", "dls"}) QTest::newRow(key) << QString(key) << 13;
    for (const char* key : {"uw", "dw", "ub", "db"}) QTest::newRow(key) << QString(key) << 15;
}

void TestHiDpi::iconTable() {
    QFETCH(QString, key);
    QFETCH(int, side);
    const QPixmap icon = Theme::Icon(key);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.devicePixelRatio(), 2.0);
    QCOMPARE(icon.size(), QSize(side, side) * 2);
    // Layouts see the logical size.
    QCOMPARE(icon.size() / icon.devicePixelRatio(), QSize(side, side));
    // Drawn, not an empty canvas: some pixel carries colour.
    const QImage image = icon.toImage();
    bool painted = false;
    for (int y = 0; y < image.height() && !painted; ++y)
        for (int x = 0; x < image.width() && !painted; ++x) painted = qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(painted);
}

void TestHiDpi::button() {
    BButton button(QStringLiteral("play"), QStringLiteral("Play/Pause"), 20, 42);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QPixmap shown = button.icon().pixmap(button.windowHandle(), button.iconSize());
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QCOMPARE(shown.size(), QSize(40, 40));
}

int main(int argc, char** argv) {
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    Resources::Init();
    TestHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
