/*
 * Prepares the toolkit, the look, the database messages and the interface language for the
 * program's start. PrepareToolkit belongs before the application object is made, because Qt reads
 * its attributes and the environment then; SettleToolkit belongs after it and before another
 * process is started. ApplyTheme registers the fonts and sets the style sheet, which is built from
 * a rule table and the build's colours. InstallLanguage loads the translation named by
 * settings.plang, so the language has to be settled by then. Dialog texts go through translate(),
 * which returns the source text until a translator is installed.
 */
#include "app/Startup.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QListWidget>
#include <QLocale>
#include <QOpenGLContext>
#include <QPalette>
#include <QThread>
#include <QTranslator>

#include "core/BuildProfile.h"
#include "core/Database.h"
#include "core/HelpSite.h"
#include "core/Settings.h"
#include "core/SettingsKeys.h"
#include "media/HeapReuse.h"
#include "model/Store.h"
#include "ui/DatabaseError.h"
#include "ui/WDialog.h"

namespace Startup {
namespace {

// Puts the build's colours in place of the bracketed names, so "background: [sideColor]" ends with
// the value of kBuild.sideColor. A name that is not in the table stays in the sheet as written, so
// a new one in the rules needs an entry here.
QString Fill(QString sheet) {
    const struct {
        const char* name;
        const char* value;
    } fields[] = {
        {"[accentColor]", kBuild.accentColor},           {"[sideColor]", kBuild.sideColor},
        {"[strongTextColor]", kBuild.strongTextColor},   {"[softTextColor]", kBuild.softTextColor},
        {"[confirmColor]", kBuild.confirmColor},         {"[alertColor]", kBuild.alertColor},
        {"[sliderStartColor]", kBuild.sliderStartColor}, {"[sliderEndColor]", kBuild.sliderEndColor},
    };
    for (const auto& f : fields) sheet.replace(QLatin1String(f.name), QLatin1String(f.value));
    return sheet;
}
}  // namespace

namespace {
// The X11 platform's choice of OpenGL integration, read once, when it makes its first window.
const char* const kGlIntegration = "QT_XCB_GL_INTEGRATION";
// Tells SettleToolkit whether the variable is this program's own; a value the user set must not be
// removed.
bool g_glLeftOut = false;  // PrepareToolkit asked the platform for none
}  // namespace

void PrepareToolkit() {
    HeapReuse::KeepPictureBlocks();
    QThread::currentThread()->setPriority(QThread::TimeCriticalPriority);
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    // Scale factors become whole numbers: 1.25 gives 1, 1.5 gives 2. Like the attributes around
    // it, this must be set before the application object exists.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
    QCoreApplication::setAttribute(Qt::AA_UseDesktopOpenGL);
    // The X11 platform loads its OpenGL integration, and with it the whole GL driver (Mesa's software
    // one with its LLVM is over 40 MB resident), as it makes the first window, whether or not anything
    // draws with OpenGL. With the raster surface chosen nothing does, so the platform is asked for
    // none. A choice the user made in the environment stands.
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));  // names the settings' folder
    g_glLeftOut = false;
    if (qEnvironmentVariableIsSet(kGlIntegration)) return;
    if (StoredValueBeforeStart(SettingsKeys::vgpu).trimmed().toInt() != 0) return;
    qputenv(kGlIntegration, "none");
    g_glLeftOut = true;
}

void SettleToolkit() {
    if (!g_glLeftOut) return;
    // Asking the platform about threaded OpenGL makes it settle its integration now, while the
    // variable is set; it keeps that choice for the whole run. Processes started later (a restart
    // after the surface choice changed, a browser) must not inherit it.
    QOpenGLContext::supportsThreadedOpenGL();
    qunsetenv(kGlIntegration);
    // The variable speaks to the X11 plugin. On another platform, such as Wayland, it left nothing
    // out, and the settings must not say that it did.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) Settings::SetGpuAvailable(false);
}

void ApplyTheme() {
    // "vxfont" is the name the style sheet uses; the embedded families answer to it by substitution,
    // the Latin partner first so that Latin text does not fall back to the Arabic face's Latin.
    QStringList vxFamilies;
    // The order of the paths becomes the order of substitution, so moving an entry changes which
    // face is tried first.
    for (const char* path : {":/font/fl.ttf", ":/font/flb.ttf", ":/font/fn.ttf", ":/font/fb.ttf", ":/font/ft.ttf"}) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(path));
        if (id < 0) continue;  // a font that fails to load is skipped
        // This font is registered and can be used under its own family name, but does not stand in
        // for "vxfont".
        if (QByteArray(path).contains("ft.ttf")) continue;
        for (const QString& family : QFontDatabase::applicationFontFamilies(id))
            if (!vxFamilies.contains(family)) vxFamilies << family;
    }
    if (!vxFamilies.isEmpty()) QFont::insertSubstitutions(QStringLiteral("vxfont"), vxFamilies);

    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kAppVersion));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/skin/icon")));

    QPalette palette = QApplication::palette();
    // Qt's Windows-like styles draw disabled text with an offset copy in the Light colour; alpha 0
    // makes that copy invisible.
    palette.setBrush(QPalette::Disabled, QPalette::Light, QColor(0, 0, 0, 0));
    QApplication::setPalette(palette);

    // Set on the application, so widgets and dialogs made later get it too. The substitutions are
    // in place by now, as the rules ask for "vxfont".
    qApp->setStyleSheet(StyleSheet());
}

// Joins the rules in table order, then fills in the colours. Order counts: of two matching rules
// with equal specificity the later one wins. A QTextBrowser is also a QTextEdit, so both rules
// match it, and it is white instead of transparent because its own rule comes after.
QString StyleSheet() {
    // First the selector, then its declarations without braces. A plain word matches the class
    // name from the meta-object, subclasses included, and a word after # matches objectName(), so
    // renaming a class or an object silently drops its style.
    static const char* const rules[][2] = {
        {"Win", "background: #000; border: 0px"},
        {"WSide", "background: [sideColor]"},
        {"#SHead", "background: [accentColor]"},
        {"#SHead QLabel", "color: #FFF; font-size: 17px; font-weight:bold"},
        {"QToolTip", "font-family: vxfont; font-size: 12px; background: #222; color: #FFF; padding: 2px"},
        {"QLabel, QPushButton, QCheckBox, QRadioButton",
         "color: [softTextColor]; font-family: vxfont; font-size: 14px; padding: 0; border: none; outline: none; "
         "margin: 0"},
        {"QCheckBox::indicator",
         "border: 2px solid [softTextColor]; border-radius: 3px; background-color: #EEE; width: 10px; height: 10px; "
         "margin-left: 2px"},
        {"QCheckBox::indicator:checked", "background-color: [accentColor]"},
        {"QGroupBox", "border: 0; padding: 0; margin: 0"},
        {"QRadioButton::indicator",
         "border: 2px solid [softTextColor]; border-radius: 7px; background-color: #FFF; width: 10px; height: 10px"},
        {"QRadioButton::indicator::checked", "background-color: [accentColor]"},
        {"QLineEdit, QTextEdit, QTimeEdit",
         "padding: 0px; font-family: vxfont; font-size: 14px; background: transparent; color: [softTextColor]; "
         "border: 1px solid #777; border-radius: 3px;"},
        {"QTimeEdit:focus, QLineEdit:focus, QTextEdit:focus", "border: 1px solid [accentColor];"},
        {"QTimeEdit::up-arrow", "image: url(:/img/arw_up.png)"},
        {"QTimeEdit::down-arrow", "image: url(:/img/arw_down.png)"},
        {"#search QLineEdit",
         "border-top: 0; border-right: 0; border-left: 0px; border-bottom: 1px solid #FFF; border-radius: 0; "
         "color: #FFF; padding-bottom: 5px"},
        {"#search QLineEdit::focus",
         "border-top: 0; border-right: 0; border-left: 0px; border-bottom: 1px solid #FFF; border-radius: 0;"},
        {"QComboBox", "font-size: 14px; padding: 4px; border: 1px solid #999; background: #FFF; color: #444"},
        {"QComboBox:disabled", "background: #CCC; color: #777"},
        {"QComboBox::drop-down", "width: 28px; height: 28px; border: 0"},
        {"QComboBox::down-arrow", "image: url(:/img/arrow_b.svg); width: 12px; height: 12px"},
        {"QComboBox QAbstractItemView",
         "selection-background-color: [accentColor]; selection-color: #FFF; border: 1px solid #999; "
         "background: #FFF; color: #444"},
        {"QComboBox QAbstractItemView QScrollBar", "background: #FFF"},
        {"QComboBox QAbstractItemView QScrollBar::handle", "background: #888"},
        {"QScrollArea", "background: transparent"},
        {"QScrollArea > QWidget > QWidget", "background: transparent"},
        {"QScrollBar:horizontal", "height: 2px; margin: 0"},
        {"QScrollBar:vertical", "width: 2px; margin: 0"},
        {"QScrollBar::handle", "background: #777"},
        {"QScrollBar::add-line, QScrollBar::sub-line", "border: 0; height: 0"},
        {"QScrollBar::up-arrow, QScrollBar::down-arrow", "border: 0; width: 0; height: 0"},
        {"QScrollBar::add-page, QScrollBar::sub-page", "background: none"},
        {"QTextBrowser", "background: #FFF; color: #000; border: 0; padding-top: 10px"},
        {"QTextBrowser:focus", "border: 0"},
        {"QTextBrowser QScrollBar::handle", "background: [accentColor]"},
        {"QSlider", "height: 12px"},
        {"QSlider::groove:horizontal", "background: #777; height: 2px"},
        {"QSlider::handle",
         "width: 0; height: 0; margin-top: -5px; margin-bottom: -5px; border-radius: 6px; "
         "background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 [sliderStartColor], stop:1 [sliderEndColor])"},
        {"QSlider::handle:hover", "width: 12px; height: 12px"},
        {"QDialog", "background-color: #222"},
        {"QDialog > #head", "padding: 7px; border-bottom: 1px solid #000; background: #222"},
        {"QDialog > #btns", "background: #000; padding-top: 1px;"},
        {"QDialog > #btns QPushButton", "color: #FFF; padding: 7px 0 10px; background: #222;"},
        {"QDialog > #btns QPushButton::disabled", "color: #AAA"},
        {"QListWidget",
         "border: none; show-decoration-selected: 0; outline: 0; font-family: vxfont; font-size: 15px; color: #FFF; "
         "background: transparent"},
        {"QListWidget:item", "border: none; outline: none; height: 35px; padding-left: 7px"},
        {"QListWidget:item:selected", "background: [accentColor]"},
        {"QMenu", "background-color: #222; padding: 1px"},
        {"QMenu QFrame", "background-color: #222"},
        {"QMenu QLabel", "color: #FFF; padding: 4px 50px 6px 5px; font-family: vxfont"},
        {"QMenu QLabel:hover", "background: [accentColor]"},
        {"QMenu::item", "color: #FFF; padding: 4px 50px 6px 5px; font-family: vxfont"},
        {"QMenu::item:selected", "background: [accentColor]"},
        {"QSizeGrip", "image: url(:/img/grip.svg); width: 16px; height: 16px"},
        {"MError", "background: rgba(0, 0, 0, 80%)"},
        {"MError #Foot", "border-radius: 5px; background: #DDD"},
        {"MError #Btns", "border-radius: 5px; background: #000"},
        {"MError QPushButton", "padding-top: 3px; padding-bottom: 5px; background: #DDD; color: #000; font-size: 13px"},
        {"MLoad", "background: rgba(0, 0, 0, 80%)"},
        {"MLoad QPushButton",
         "padding-top: 3px; padding-bottom: 5px; background: #DDD; color: #000; font-size: 13px; border-radius: 5px"},
        {"#Body", "background: #000"},
        {"#submit", "border-radius:5px; background: [confirmColor]"},
        {"#submit QLabel", "font-weight: bold; color: #FFF"},
        {"#reset",
         "background: [alertColor]; font-weight: bold; color: #FFF; border-radius: 5px; padding-top: 3px; "
         "padding-bottom: 6px; margin-top:15px"},
        {"#error", "color: [alertColor]"},
        {"#main QLabel", "color: #FFF"},
        {"#sect",
         "border-bottom: 1px solid #777; font-size: 16px; font-weight:bold; margin-bottom: 5px; "
         "color: [strongTextColor]"},
        {"#name", "font-size: 14px; color: [strongTextColor]"},
        {"#time", "font-size: 11px; color: [softTextColor]"},
        {"#desc", "font-size: 13px; color: [softTextColor]"},
        {"#course #name", "font-size: 14px; font-weight: bold;"},
        {"#pub", "font-size: 13px; font-weight:bold; color: [softTextColor]"},
        {"#size", "font-size: 13px; font-weight:bold; color: [softTextColor]"},
        {"WSegment > #head > #name", "font-size: 15px; font-weight: bold"},
    };
    QString sheet;
    for (const auto& rule : rules)
        sheet += QLatin1String(rule[0]) + QLatin1String(" {") + QLatin1String(rule[1]) + QLatin1String("}\n");
    return Fill(sheet);
}

int ShowDatabaseFailure() {
    WDialog dialog;
    dialog.AddButton(QCoreApplication::translate("QObject", "Close APP"));
    dialog.SetBody(QCoreApplication::translate("QObject", "DbErr."), false);
    return dialog.exec();
}

// True when an error was reported and the database is still not open after the dialog; false when
// ReportDatabaseError returned false or the database is open by then.
bool OfferDatabaseReset() {
    if (!ReportDatabaseError(nullptr, Store::VersionQueryError())) return false;
    // exec() on the open dialog waits for its end, so the check below sees what the answer led to.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->exec();
    return !DatabaseIsOpen();
}

// The row of the reference or, when it is not offered, the second one. With Farsi, English and
// Kurdi offered, "Kurdi" gives 2 and "German" gives 1. Row 1 exists for ChooseLanguage, which
// returns early for a single language.
int PreselectedLanguageRow(const QStringList& languages, const QString& reference) {
    const int row = languages.indexOf(reference);
    return row >= 0 ? row : 1;
}

// The results are compared with the build's list as plain text, so the spelling has to agree: Qt's
// own name for Persian is "Persian", which would not match "Farsi". An empty result means the
// language is none of the four.
QString OfferedName(QLocale::Language language) {
    switch (language) {
    case QLocale::English:
        return QStringLiteral("English");
    case QLocale::Persian:
        return QStringLiteral("Farsi");
    case QLocale::Arabic:
        return QStringLiteral("Arabic");
    case QLocale::Kurdish:
    case QLocale::CentralKurdish:
    case QLocale::SouthernKurdish:
        return QStringLiteral("Kurdi");
    default:
        return QString();
    }
}

// Tries the system's language, then the build's default. With English and Farsi offered, an Arabic
// system and the default "fa", "Arabic" is not in the list, "fa" becomes Persian and the result is
// "Farsi".
QString LanguageReference(const QStringList& languages, QLocale::Language system) {
    const QString systemName = OfferedName(system);
    if (!systemName.isEmpty() && languages.contains(systemName)) return systemName;
    const QString preset = QString::fromUtf8(kBuild.defaultLanguage);
    if (preset.isEmpty()) return QLocale::languageToString(system);
    // The build's default is a language code such as "fa".
    const QString named = OfferedName(QLocale(preset).language());
    // A default with no offered name is passed on unchanged, so one written as a full name, such
    // as "Kurdi", can still find its row.
    return named.isEmpty() ? preset : named;
}

QString OwnName(const QString& language) {
    static const struct {
        const char* stored;
        const char* own;
    } names[] = {
        {"English", "English"},
        {"Farsi", "فارسی"},
        {"Arabic", "العربية"},
        {"Kurdi", "کوردی"},
    };
    for (const auto& name : names)
        if (language == QLatin1String(name.stored)) return QString::fromUtf8(name.own);
    return language;
}

void ChooseLanguage(Settings& settings) {
    const QStringList languages = QString::fromUtf8(kBuild.languages).split(QLatin1Char('&'));
    if (languages.size() == 1) {
        settings.SetLanguage(languages.first());
        return;
    }
    WDialog dialog;
    dialog.SetTitle(QString::fromLatin1(kAppName) + QCoreApplication::translate("QObject", " Language"));
    auto* list = new QListWidget;
    for (const QString& language : languages) {
        auto* item = new QListWidgetItem(OwnName(language), list);
        // The label may be in another script, so the stored name travels with the item and is what
        // SetLanguage receives.
        item->setData(Qt::UserRole, language);
    }
    list->setCurrentRow(PreselectedLanguageRow(languages, LanguageReference(languages, QLocale::system().language())));
    dialog.SetContent(list);
    dialog.AddButton(QCoreApplication::translate("QObject", "Select"));
    dialog.exec();
    // The result of exec() is not looked at: closing the dialog without the button also takes the
    // row marked at that moment. The list is read while the dialog still exists.
    settings.SetLanguage(list->currentItem() ? list->currentItem()->data(Qt::UserRole).toString() : QString());
}

// The translator is returned even when loading fails, but is then not installed. It has no parent
// and Qt does not take it over, so the caller owns it. Qt asks the translator installed last
// first, so a language installed later wins over this one.
QTranslator* InstallEnglish() {
    auto* translator = new QTranslator;
    if (translator->load(QStringLiteral(":/qm/English"))) QCoreApplication::installTranslator(translator);
    return translator;
}

QTranslator* InstallLanguage(Settings& settings) {
    HelpSite::SetBase(QString::fromUtf8(kBuild.siteHost), settings.plang);
    auto* translator = new QTranslator;
    // The resources carry no extension; load() tries the name with ".qm" first, then as it is.
    if (translator->load(QStringLiteral(":/qm/") + settings.plang)) QCoreApplication::installTranslator(translator);
    // Must follow the installation. The translation of "direction" gives the layout; untranslated,
    // the key itself comes back, which is not "ltr", so the flag becomes false.
    settings.leftToRight = QCoreApplication::translate("QObject", "direction") == QLatin1String("ltr");
    return translator;
}

void TellLearnerFileSetAside(QWidget* window, const QString& path) {
    // On the heap because the function returns without waiting: the dialog deletes itself when
    // closed, or goes with its parent window.
    auto* dialog = new WDialog(window);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->AddButton(WDialog::CloseText());
    // Escaped so that "&" or "<" in a folder name is not read as markup. The key carries %1 as
    // well, so the path shows even without a translation.
    dialog->SetBody(QCoreApplication::translate("Startup", "Learner File Set Aside %1")
                        .arg(QDir::toNativeSeparators(path).toHtmlEscaped()),
                    true);
}

}  // namespace Startup
