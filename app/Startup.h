#pragma once
#include <QLocale>
#include <QString>
#include <QStringList>

class QTranslator;
class QWidget;
class Settings;

// The steps of a process start that run before the main window exists, in the order main() calls them.
namespace Startup {

// Before the application object: the heap keeps decoded pictures' memory for reuse, GUI-thread
// priority, the high-DPI and OpenGL attributes, and the OpenGL stack left out when the stored surface
// choice is the raster one.
void PrepareToolkit();

// Right after the application object: the platform settles whether it has OpenGL, and nothing of
// PrepareToolkit's choice is handed on to processes started from here.
void SettleToolkit();

// After the application object: fonts, name, version, icon, palette and the style sheet.
void ApplyTheme();

// The application style sheet built from the build colours.
QString StyleSheet();

// The fatal dialog when the database cannot be opened; returns the exit code.
int ShowDatabaseFailure();

// A database file that opened but cannot be read (corrupt, or not a database): the database error
// dialog with its reset, run before anything works on the broken file. True when the user chose the
// reset: a fresh process is on its way and this one must end.
bool OfferDatabaseReset();

// The learner's own file was not a database and was set aside under `path` (kept, never deleted);
// the learner is told, over `window`, that notes and progress start afresh and where the old file is.
void TellLearnerFileSetAside(QWidget* window, const QString& path);

// A language of the build's list as the learner finds it, in its own name and script ("Farsi": فارسی);
// a name without one is shown as it is. The settings keep the list's name.
QString OwnName(const QString& language);

// Asks for the interface language when none is chosen yet and stores the choice.
void ChooseLanguage(Settings& settings);

// The row preselected in the language dialog: the first equal to the reference, else row 1.
int PreselectedLanguageRow(const QStringList& languages, const QString& reference);

// The language name of the build's list that stands for a system language; empty for none.
QString OfferedName(QLocale::Language language);

// What the language dialog preselects: the system's language when the build offers it, else the
// build's default language (a code such as "fa", matched through its name).
QString LanguageReference(const QStringList& languages, QLocale::Language system);

// The English translation, installed until a language is chosen, so that the dialogs shown before
// (database failure, database error, language choice) read as English rather than as keys. The caller
// removes and destroys it before InstallLanguage.
QTranslator* InstallEnglish();

// Installs the translator for the chosen language, sets the direction flag and the help site base.
// The returned translator is removed and destroyed by the caller after the event loop.
QTranslator* InstallLanguage(Settings& settings);

}  // namespace Startup
