/*
 * Takes the program from its arguments to its exit code in one function, and most steps rest on
 * the ones before. Early answers and a hand-over to a running instance return before the database
 * is touched. The database must be open before settings are read, and the settings choose the
 * language the window is built in.
 */
#include "app/Application.h"

#include <QApplication>
#include <QNetworkProxyFactory>
#include <QTimer>
#include <QTranslator>
#include <memory>

#include "app/CourseAdder.h"
#include "app/Startup.h"
#include "app/Win.h"
#include "core/BuildProfile.h"
#include "core/Database.h"
#include "core/Resources.h"
#include "core/Settings.h"
#include "desktop/CommandLine.h"
#include "desktop/SingleInstance.h"

int RunApplication(int argc, char** argv, const std::function<void()>& prepared) {
    // A negative answer means go on; zero or more is the exit code, returned before a QApplication
    // exists.
    const int answered = CommandLine::AnswerEarly(argc, argv);
    if (answered >= 0) return answered;
    Startup::PrepareToolkit();
    QApplication app(argc, argv);
    Startup::SettleToolkit();
    const CommandLine::Request request = CommandLine::Parse(QCoreApplication::arguments());
    const int fault = CommandLine::Report(request);
    if (fault >= 0) return fault;
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kAppId));

    // The demo launcher (which passes `prepared`) runs beside an installed copy, never through it.
    SingleInstance instance;
    // If the claim and the hand-over both fail, this start goes on as an ordinary one.
    if (!prepared && !instance.Claim() && SingleInstance::HandOver(request.folder)) return 0;

    Resources::Init();
    Startup::ApplyTheme();
    // Users behind a proxy reach the server through the desktop's proxy settings.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    if (prepared) prepared();

    std::unique_ptr<QTranslator> english(Startup::InstallEnglish());
    if (!OpenDatabase()) return Startup::ShowDatabaseFailure();
    if (DatabaseUnreadable() && Startup::OfferDatabaseReset()) return 0;
    Settings settings;
    settings.Load();
    if (settings.plang.isEmpty()) Startup::ChooseLanguage(settings);
    QCoreApplication::removeTranslator(english.get());
    english.reset();
    std::unique_ptr<QTranslator> translator(Startup::InstallLanguage(settings));

    auto* window = new Win;
    auto* adder = new CourseAdder(window);
    QObject::connect(&instance, &SingleInstance::OpenRequested, window,
                     [adder](const QString& folder) { adder->Receive(folder); });
    // This start's folder goes first: /a on the command line and /b pending give /a, /b.
    QStringList folders = instance.TakePending();
    if (!request.folder.isEmpty()) folders.prepend(request.folder);
    // Once the loop runs, so that a dialog opens over a window that is drawn.
    const QString setAside = LearnerFileSetAside();
    if (!setAside.isEmpty())
        QTimer::singleShot(0, window, [window, setAside] { Startup::TellLearnerFileSetAside(window, setAside); });
    QTimer::singleShot(0, window, [adder, folders] {
        for (const QString& folder : folders) adder->Receive(folder);
    });
    const int code = app.exec();
    // Deleted while the application object and the translator still exist; the adder, its child,
    // goes with it.
    delete window;
    QCoreApplication::removeTranslator(translator.get());
    return code;
}
