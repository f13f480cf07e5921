#include "app/Application.h"
#include "core/Resources.h"

#include "app/Win.h"
#include "core/Database.h"
#include "core/Settings.h"
#include "app/Startup.h"

#include <QApplication>
#include <QNetworkProxyFactory>
#include <QTranslator>
#include <memory>

int RunApplication(int argc, char** argv, const std::function<void()>& prepared) {
    Startup::PrepareToolkit();
    QApplication app(argc, argv);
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
    const int code = app.exec();
    delete window;
    QCoreApplication::removeTranslator(translator.get());
    return code;
}
