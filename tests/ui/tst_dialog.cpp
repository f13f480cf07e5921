/*
 * Opens real WDialog windows and sends them mouse and key events to check their placement, size,
 * closing and dragging. Each test builds its own dialog, so none depends on another. Where a
 * button is clicked the dialog is made with new, because the click leads to its deletion, and a
 * QPointer tells when it's gone. The other dialogs belong to the stack, to a parent widget or to
 * the test itself.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "ui/WDialog.h"

class TestDialog : public QObject {
    Q_OBJECT
private slots:
    void centredOverParentWindow() {
        QWidget top;
        top.setGeometry(100, 80, 800, 600);
        // The dialog gets this small child as its parent, yet must be centred over the whole
        // window that contains it.
        auto* inner = new QWidget(&top);
        inner->setGeometry(10, 10, 50, 50);
        top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&top));
        WDialog dialog(inner);
        QCOMPARE(dialog.geometry().center(), top.mapToGlobal(top.rect().center()));
    }

    void wrappingBodyMakesOpenedDialogTaller() {
        QWidget parent;
        parent.resize(800, 600);
        // Both dialogs are children of the parent widget and are deleted with it.
        auto* shortOne = new WDialog(&parent);
        // With true the dialog is visible without a call to show(); dragMovesUntilRelease() passes
        // false and shows it itself.
        shortOne->SetBody(QStringLiteral("Short."), true);
        auto* longOne = new WDialog(&parent);
        longOne->SetBody(QStringLiteral("A much longer body that wraps. ").repeated(20), true);
        QVERIFY(shortOne->isVisible());
        QVERIFY(longOne->height() > shortOne->height());
        // The dialog is as tall as its wrapped body plus 40 pixels.
        QCOMPARE(longOne->height(), longOne->Body()->height() + 40);
        QCOMPARE(qobject_cast<QLabel*>(longOne->Body())->wordWrap(), true);
    }

    void buttonClosesThenRunsAction_data() {
        QTest::addColumn<bool>("withAction");
        QTest::newRow("with action") << true;
        QTest::newRow("without action") << false;
    }
    void buttonClosesThenRunsAction() {
        QFETCH(bool, withAction);
        auto* dialog = new WDialog;
        QPointer<WDialog> alive(dialog);
        // Starts as true, so only an action that really ran and found the dialog closed can clear
        // it.
        bool visibleWhenRun = true;
        int runs = 0;
        dialog->AddButton(QStringLiteral("Other"));
        // An empty function is a valid action: the click then just closes the dialog.
        dialog->AddButton(QStringLiteral("Understand"), withAction ? std::function<void()>([&] {
                              ++runs;
                              visibleWhenRun = alive && alive->isVisible();
                          })
                                                                   : std::function<void()>());
        dialog->SetBody(QStringLiteral("Rate Computation."), true);
        const auto buttons = dialog->ButtonRow()->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        QTest::mouseClick(buttons[1], Qt::LeftButton);
        QCOMPARE(runs, withAction ? 1 : 0);
        if (withAction) QVERIFY(!visibleWhenRun);  // closed before the action ran
        QVERIFY(alive.isNull() || !alive->isVisible());
        // Deletion needs the event loop, which this macro keeps running for up to two seconds.
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 2000);  // a button schedules the dialog's deletion
    }

    void escapeClosesWithoutAction() {
        auto* dialog = new WDialog;
        int runs = 0;
        dialog->AddButton(QStringLiteral("Understand"), [&] { ++runs; });
        dialog->SetBody(QStringLiteral("Rate Computation."), true);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QVERIFY(!dialog->isVisible());
        QCOMPARE(runs, 0);
        // No button was clicked, so the test deletes the dialog itself.
        delete dialog;
    }

    void dragMovesUntilRelease() {
        WDialog dialog;
        dialog.SetBody(QStringLiteral("Drag me"), false);
        dialog.move(200, 200);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QPoint start = dialog.pos();
        QWidget* body = dialog.Body();
        const QPoint grab = body->rect().center();
        QTest::mousePress(body, Qt::LeftButton, Qt::NoModifier, grab);
        // Built by hand to carry the held left button and an exact global position. The dialog
        // must follow by the same 30 and 20 pixels.
        QMouseEvent move(QEvent::MouseMove, grab + QPoint(30, 20), body->mapToGlobal(grab + QPoint(30, 20)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(body, &move);
        QCOMPARE(dialog.pos(), start + QPoint(30, 20));
        QTest::mouseRelease(body, Qt::LeftButton, Qt::NoModifier, grab + QPoint(30, 20));
        const QPoint released = dialog.pos();
        // No button is held now, so a further move must leave the dialog where it was released.
        QMouseEvent after(QEvent::MouseMove, grab + QPoint(60, 60), body->mapToGlobal(grab + QPoint(60, 60)),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(body, &after);
        QCOMPARE(dialog.pos(), released);
    }

    void frameless() {
        WDialog dialog;
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
        QCOMPARE(dialog.minimumSize(), QSize(330, 100));
        // The dialog is never shown here, so isVisible() would be false before and after
        // SetTitle(); isHidden() tells the two states apart.
        QVERIFY(dialog.Title()->isHidden());
        dialog.SetTitle(QStringLiteral("VELDMARK Language"));
        QVERIFY(!dialog.Title()->isHidden());
        QCOMPARE(dialog.Title()->objectName(), QStringLiteral("head"));
        QCOMPARE(dialog.ButtonRow()->objectName(), QStringLiteral("btns"));
    }
};

QTEST_MAIN(TestDialog)
#include "tst_dialog.moc"
