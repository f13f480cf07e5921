// The note field over the player area: Enter keeps the text at the moment it opened at, Escape and a
// blank text drop it, neither key reaches the window behind it, and right-to-left text stays as typed.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>

#include "model/Note.h"
#include "player/WNoteField.h"
#include "support/ShellTestMain.h"

namespace {
// The window behind the field: counts the keys that reach it.
class Behind : public QWidget {
public:
    int keys = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        event->accept();
    }
};
}  // namespace

class TestNoteField : public QObject {
    Q_OBJECT
private slots:
    void keys_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::addColumn<qint64>("at");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Enter keeps") << "light bends" << int(Qt::Key_Return) << qint64(65000) << true;
        QTest::newRow("keypad Enter keeps") << "x" << int(Qt::Key_Enter) << qint64(0) << true;
        QTest::newRow("right to left") << "نور خم می‌شود" << int(Qt::Key_Return) << qint64(3723000) << true;
        QTest::newRow("a page's note has no moment")
            << "page" << int(Qt::Key_Return) << qint64(Note::kNoMoment) << true;
        QTest::newRow("Escape drops") << "gone" << int(Qt::Key_Escape) << qint64(1000) << false;
        QTest::newRow("blank drops") << "   " << int(Qt::Key_Return) << qint64(1000) << false;
    }
    void keys() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        QFETCH(qint64, at);
        QFETCH(bool, kept);
        Behind window;
        window.resize(800, 450);
        auto* field = new WNoteField(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy keptSpy(field, &WNoteField::Kept);
        QSignalSpy droppedSpy(field, &WNoteField::Dropped);
        field->Place(125);
        field->Open(at);
        QVERIFY(field->IsOpen());
        QCOMPARE(field->TimeLabel()->isVisibleTo(field), at >= 0);
        if (at >= 0) QCOMPARE(field->TimeLabel()->text(), Note::Time(at));
        // Placed above the foot bar, within the window.
        QVERIFY(field->geometry().bottom() <= window.height() - 125);
        field->Field()->insert(typed);
        QTest::keyClick(field->Field(), Qt::Key(key));
        QVERIFY(!field->IsOpen());
        QCOMPARE(window.keys, 0);
        QCOMPARE(keptSpy.count(), kept ? 1 : 0);
        QCOMPARE(droppedSpy.count(), kept ? 0 : 1);
        if (kept) {
            QCOMPARE(keptSpy.first().at(0).toLongLong(), at);
            QCOMPARE(keptSpy.first().at(1).toString(), typed);
        }
        // Opened again, it starts empty.
        field->Open(at);
        QVERIFY(field->Field()->text().isEmpty());
    }
};

VX_SHELL_TEST_MAIN(TestNoteField)
#include "tst_notefield.moc"
