/*
 * Checks a Qt program's start-up: the theme, the choice of language, the loading of translations
 * and the message shown when the database cannot be opened. The language tests follow one value
 * from the build's list through a reference and a preselected row to the stored setting, then to
 * text direction and help address. Modal dialogs block their caller, so a polling timer is armed
 * first and acts on the dialog from inside its event loop. The style sheet and the translators
 * belong to the whole application: the theme is applied once for the run, while translators are
 * removed again by the test that installed them.
 */
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>
#include <functional>
#include <memory>

#include "app/Startup.h"
#include "core/BuildProfile.h"
#include "core/HelpSite.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "support/TestProfile.h"
#include "ui/WDialog.h"

namespace {
// Runs `act` on the next modal dialog once it is shown; the dialog is expected within a few seconds.
void OnModalDialog(std::function<void(WDialog*)> act) {
    // The timer must live on after this function returns, so it sits on the heap and deletes
    // itself. The shared deadline lives as long as the lambda that holds it.
    auto* poll = new QTimer;
    auto deadline = std::make_shared<QElapsedTimer>();
    deadline->start();
    QObject::connect(poll, &QTimer::timeout, [poll, act, deadline] {
        auto* dialog = qobject_cast<WDialog*>(QApplication::activeModalWidget());
        // Both conditions must hold to keep waiting: a dialog ends the polling at once, and after
        // 5000 ms it ends without one, in which case act is not run.
        if (!dialog && deadline->elapsed() < 5000) return;
        // Stopped before act runs, so that a further tick cannot call act a second time on the
        // same dialog.
        poll->stop();
        poll->deleteLater();
        if (dialog) act(dialog);
    });
    poll->start(20);
}

// Null when the row has no button or several, so a caller can tell that the dialog is not the
// one-button kind it expects.
QPushButton* OnlyButton(WDialog* dialog) {
    const auto buttons = dialog->ButtonRow()->findChildren<QPushButton*>();
    return buttons.size() == 1 ? buttons[0] : nullptr;
}
}  // namespace

// Class selectors match by class name: a widget class named WSide gets the side panel's colour.
class WSide : public QWidget {
    Q_OBJECT
};

// Qt Test runs the private slots in order of declaration. A slot whose name ends in _data fills
// the table for the slot of the same name, which then runs once per row and reads its columns with
// QFETCH.
class TestStartup : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the other slots, so the style sheet set here is in force for the theme,
    // colour and arrow tests.
    void initTestCase() {
        Resources::Init();
        Startup::ApplyTheme();
    }

    void theme() {
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("VELDMARK"));
        QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("5.3.3.33"));
        QVERIFY(!QApplication::windowIcon().isNull());
        // The fourth zero is the alpha value: the colour has to be fully transparent, and opaque
        // black would fail.
        QCOMPARE(QApplication::palette().color(QPalette::Disabled, QPalette::Light), QColor(0, 0, 0, 0));
        QVERIFY(QFont::substitutes(QStringLiteral("vxfont")).size() >= 2);
        const QString sheet = qApp->styleSheet();
        QVERIFY(sheet.contains(QStringLiteral("WSide {background: #3a3a3a}")));
        QVERIFY(sheet.contains(QStringLiteral("stop:0 #d5dee0, stop:1 #51848f")));
        QVERIFY(sheet.contains(QStringLiteral("#SHead {background: #006e7d}")));
        QVERIFY(!sheet.contains(QLatin1Char('[')));  // every colour field was filled
        // The sheet is one rule a selector, in order: the first and the last rule.
        QVERIFY(sheet.startsWith(QStringLiteral("Win {background: #000; border: 0px}")));
        QVERIFY(
            sheet.trimmed().endsWith(QStringLiteral("WSegment > #head > #name {font-size: 15px; font-weight: bold}")));
    }

    void styledWidgetsPickTheirColours() {
        WSide side;
        // The widget is never shown, so it has to be polished by hand. Until then the style sheet
        // has not reached its palette.
        side.ensurePolished();
        QCOMPARE(side.palette().color(QPalette::Window), QColor(QStringLiteral("#3a3a3a")));
        QLabel error(QStringLiteral("e"));
        // The object name is set before polishing, because rules that select by name are matched
        // at that point.
        error.setObjectName(QStringLiteral("error"));
        error.ensurePolished();
        QCOMPARE(error.palette().color(QPalette::WindowText), QColor(QStringLiteral("#eb0202")));
    }

    // A combo box's drop-down arrow points down, the way its list opens: in the drop-down button at
    // the right end, the chevron's top painted row is its widest and its lowest row the narrowest.
    void comboArrowPointsDown() {
        QComboBox box;
        box.addItems({QStringLiteral("one"), QStringLiteral("two")});
        box.resize(160, 36);
        // Rendering into a pixmap draws the box without showing a window.
        const QImage image = box.grab().toImage();
        QStringList widths;  // of the dark pixels, row by row from the top
        for (int y = 2; y < image.height() - 2; ++y) {
            int left = -1, right = -1;
            // Scans only the right end and leaves out a two-pixel rim: for an image 160 wide, x
            // runs from 132 to 157.
            for (int x = image.width() - 28; x < image.width() - 2; ++x) {
                // Light pixels are background; a grey value of 128 or less counts as arrow.
                if (qGray(image.pixel(x, y)) > 128) continue;
                if (left < 0) left = x;
                right = x;
            }
            // The width is the span from the first to the last dark pixel, gaps included, so the
            // two arms of a chevron count as one row: 140 to 149 gives 10. Rows without dark
            // pixels add nothing, which makes the first entry the top painted row.
            if (left >= 0) widths << QString::number(right - left + 1);
        }
        QVERIFY2(widths.size() >= 3, "no arrow drawn");
        // The margin of three pixels rejects a shape of even width as well as an arrow pointing
        // up, whose last row would be the widest.
        QVERIFY2(widths.first().toInt() >= widths.last().toInt() + 3,
                 qPrintable(QStringLiteral("widths from the top: ") + widths.join(QLatin1Char(' '))));
    }

    void preselectedRow_data() {
        QTest::addColumn<QStringList>("languages");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<int>("row");
        // Without a match the expected row is 1, not 0. The other rows are chosen around that:
        // "Arabic" is at 2, so "arabic" giving 1 shows that the fallback was taken.
        QTest::newRow("build values: fa matches none") << QStringList{"English", "Farsi"} << "fa" << 1;
        QTest::newRow("exact match") << QStringList{"English", "Farsi", "Arabic"} << "Arabic" << 2;
        QTest::newRow("case matters") << QStringList{"English", "Farsi", "Arabic"} << "arabic" << 1;
        // Dropping the empty entry would move Farsi from row 2 to row 1.
        QTest::newRow("empty part stays a row") << QStringList{"English", "", "Farsi"} << "Farsi" << 2;
        QTest::newRow("first of equals") << QStringList{"Farsi", "Farsi"} << "Farsi" << 0;
    }
    void preselectedRow() {
        QFETCH(QStringList, languages);
        QFETCH(QString, reference);
        QFETCH(int, row);
        QCOMPARE(Startup::PreselectedLanguageRow(languages, reference), row);
    }

    void languageReference_data() {
        QTest::addColumn<int>("system");
        QTest::addColumn<QString>("reference");
        const QStringList all{"English", "Farsi", "Arabic", "Kurdi"};
        // The language is passed as an int because the column is declared as one, and the types
        // must agree; the test casts it back.
        QTest::newRow("Persian system") << int(QLocale::Persian) << "Farsi";
        QTest::newRow("Arabic system") << int(QLocale::Arabic) << "Arabic";
        QTest::newRow("Sorani system") << int(QLocale::CentralKurdish) << "Kurdi";
        QTest::newRow("Kurdish system") << int(QLocale::Kurdish) << "Kurdi";
        QTest::newRow("English system") << int(QLocale::English) << "English";
        QTest::newRow("German system: the build's fa") << int(QLocale::German) << "Farsi";
        QTest::newRow("C locale: the build's fa") << int(QLocale::C) << "Farsi";
    }
    void languageReference() {
        QFETCH(int, system);
        QFETCH(QString, reference);
        // The build keeps its languages as one string separated by ampersands; the order of the
        // parts is the order of the rows.
        const QStringList languages = QString::fromUtf8(kBuild.languages).split('&');
        QCOMPARE(languages, QStringList({"English", "Farsi", "Arabic", "Kurdi"}));
        const QString got = Startup::LanguageReference(languages, QLocale::Language(system));
        QCOMPARE(got, reference);
        // Takes the result one step further: the reference has to lead to its own row, as "Arabic"
        // leads to row 2 and back to "Arabic".
        QCOMPARE(languages.at(Startup::PreselectedLanguageRow(languages, got)), reference);
        // A build that does not offer the system's language falls back to its default.
        QCOMPARE(Startup::LanguageReference({"English", "Farsi"}, QLocale::Arabic), QStringLiteral("Farsi"));
    }

    void languageDialog_data() {
        QTest::addColumn<int>("pickRow");  // -1: press Escape
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("leftToRight");
        QTest::addColumn<QString>("helpBase");
        QTest::newRow("choose English") << 0 << "English" << true << QString::fromLatin1(kBuild.siteHost) + "/en";
        QTest::newRow("choose Kurdi") << 3 << "Kurdi" << false << QString::fromLatin1(kBuild.siteHost) + "/ku";
        // The empty stored value marks this row. Its expected values depend on the system's
        // language, so the test works them out and replaces the ones given here.
        QTest::newRow("Escape keeps the preselected row") << -1 << "" << false << QString();
    }
    void languageDialog() {
        QFETCH(int, pickRow);
        QFETCH(QString, stored);
        QFETCH(bool, leftToRight);
        QFETCH(QString, helpBase);
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Settings settings;
        settings.Load();
        // Starting with no language ensures that the value found later came from the dialog.
        QVERIFY(settings.plang.isEmpty());

        QString title;
        QStringList rows;   // the values each row stores
        QStringList shown;  // what each row reads
        // Differs from -1, which a list reports when it has no current row, so -2 means that the
        // list was never read.
        int preselected = -2;
        // Capturing the locals by reference works because ChooseLanguage returns only after the
        // dialog has closed, while they are still in scope.
        OnModalDialog([&](WDialog* dialog) {
            title = dialog->Title()->text();
            auto* list = dialog->findChild<QListWidget*>();
            // Closing the dialog lets ChooseLanguage return, and the comparisons below then fail
            // instead of the test hanging.
            if (!list) return dialog->reject();
            for (int i = 0; i < list->count(); ++i) {
                rows << list->item(i)->data(Qt::UserRole).toString();
                shown << list->item(i)->text();
            }
            preselected = list->currentRow();
            if (pickRow < 0) {
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                list->setCurrentRow(pickRow);
                if (QPushButton* select = OnlyButton(dialog)) {
                    QCOMPARE(select->text(), QStringLiteral("Select"));  // English until a language is chosen
                    select->click();
                }
            }
        });
        std::unique_ptr<QTranslator> english(Startup::InstallEnglish());
        Startup::ChooseLanguage(settings);
        QCoreApplication::removeTranslator(english.get());
        QCOMPARE(title, QStringLiteral("VELDMARK Language"));
        QCOMPARE(rows, QStringList({"English", "Farsi", "Arabic", "Kurdi"}));
        // Each language in its own name and script, so that a learner who reads only one finds it.
        QCOMPARE(shown, QStringList({"English", "فارسی", "العربية", "کوردی"}));
        // Reading with value() gives an empty string for a row out of range, so a missing
        // selection fails the comparison instead of stopping the program.
        QCOMPARE(rows.value(preselected), Startup::LanguageReference(rows, QLocale::system().language()));
        if (stored.isEmpty()) {  // Escape: the preselected row is the choice
            stored = rows.value(preselected);
            leftToRight = stored == QLatin1String("English");
            // The last part of the address is the first two letters in lower case: "Farsi" gives
            // "fa", "Kurdi" gives "ku".
            helpBase = QString::fromLatin1(kBuild.siteHost) + '/' + stored.left(2).toLower();
        }
        QCOMPARE(settings.plang, stored);

        // A second object reads the choice back, which shows that it was saved and not just held
        // in memory.
        Settings reloaded;
        reloaded.Load();
        QCOMPARE(reloaded.plang, stored);

        std::unique_ptr<QTranslator> translator(Startup::InstallLanguage(settings));
        QCOMPARE(settings.leftToRight, leftToRight);
        QCOMPARE(HelpSite::Base(), helpBase);
        QCoreApplication::removeTranslator(translator.get());
    }

    void translations_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("leftToRight");
        QTest::addColumn<QString>("resetButton");
        QTest::newRow("English") << "English" << true << "Reset the Program";
        QTest::newRow("Farsi") << "Farsi" << false << QString::fromUtf8("بازنشانی برنامه");
        QTest::newRow("Arabic") << "Arabic" << false << QString::fromUtf8("إعادة ضبط البرنامج");
        QTest::newRow("Kurdi") << "Kurdi" << false << QString::fromUtf8("ڕێکخستنەوەی بەرنامە");
        // With no translation to find, the lookup returns the source text itself. The English row
        // expects a different wording from the source, so it too proves that a translation was
        // loaded.
        QTest::newRow("no such resource") << "Klingon" << false << "Reset APP";
    }
    void translations() {
        QFETCH(QString, language);
        QFETCH(bool, leftToRight);
        QFETCH(QString, resetButton);
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Settings settings;
        settings.Load();
        settings.SetLanguage(language);
        // Starts from the opposite direction, so the check passes only if InstallLanguage sets the
        // value itself.
        settings.leftToRight = !leftToRight;
        std::unique_ptr<QTranslator> translator(Startup::InstallLanguage(settings));
        QCOMPARE(settings.leftToRight, leftToRight);
        QCOMPARE(QCoreApplication::translate("Win", "Reset APP"), resetButton);
        QCoreApplication::removeTranslator(translator.get());
    }

    void siteHome() {
        TestProfile profile;
        QVERIFY(OpenDatabase());
        Settings settings;
        settings.plang = QStringLiteral("Farsi");
        std::unique_ptr<QTranslator> translator(Startup::InstallLanguage(settings));
        const QString host = QString::fromLatin1(kBuild.siteHost);
        QCOMPARE(HelpSite::Home(), host.mid(host.indexOf('.') + 1));
        QCoreApplication::removeTranslator(translator.get());
    }

    void databaseThatCannotBeCreated() {
        TestProfile profile;
        // A plain file takes the place of the data folder, and no folder or database can be
        // created beneath a file. The variable is changed after the profile is set up and before
        // the database is opened.
        QFile blocker(profile.Home() + QStringLiteral("/not-a-folder"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_DATA_HOME", blocker.fileName().toUtf8());
        QVERIFY(!OpenDatabase());

        QString body;
        QString button;
        OnModalDialog([&](WDialog* dialog) {
            if (auto* label = qobject_cast<QLabel*>(dialog->Body())) body = label->text();
            QPushButton* close = OnlyButton(dialog);
            if (!close) return dialog->reject();
            // The text is read before the click, since the click closes the dialog.
            button = close->text();
            close->click();
        });
        std::unique_ptr<QTranslator> english(Startup::InstallEnglish());
        const int code = Startup::ShowDatabaseFailure();
        QCoreApplication::removeTranslator(english.get());
        QVERIFY2(body.startsWith(QStringLiteral("<div>The program's database could not be opened.")), qPrintable(body));
        QCOMPARE(button, QStringLiteral("Close the Program"));
        // The button ends the dialog with the rejected code, and that code is what the caller gets
        // back.
        QCOMPARE(code, int(QDialog::Rejected));
        QVERIFY(!QApplication::activeModalWidget());
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT classes are declared in this source file and not in a header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
