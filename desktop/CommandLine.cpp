#include "desktop/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QTextStream>

#include "core/BuildProfile.h"

namespace {
// Texts here are shown before a translator exists and stay as written.
void Describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QStringLiteral("A player for video courses."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 QStringLiteral("A course folder to add to the library and open."),
                                 QStringLiteral("[folder]"));
}

QString VersionText() {
    return QString::fromLatin1(kAppName) + QLatin1Char(' ') + QString::fromLatin1(kAppVersion) + QLatin1Char('\n');
}
}  // namespace

namespace CommandLine {

Request Parse(const QStringList& arguments) {
    QCommandLineParser parser;
    Describe(parser);
    Request request;
    const bool parsed = parser.parse(arguments);
    // Help and version win over everything else on the line, as users expect of them. The parser
    // offers --help-all beside --help; both answer with the help instead of starting the window.
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        request.what = Request::Help;
        return request;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        request.what = Request::Version;
        return request;
    }
    if (!parsed) {
        request.what = Request::Fault;
        request.error = parser.errorText();
        return request;
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        request.what = Request::Fault;
        request.error = QStringLiteral("Only one course folder can be given.");
        return request;
    }
    if (!positional.isEmpty() && !positional.first().isEmpty())
        request.folder = QDir::cleanPath(QDir::current().absoluteFilePath(positional.first()));
    return request;
}

int AnswerEarly(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const Request request = Parse(arguments);
    if (request.what == Request::Version) {
        QTextStream(stdout) << VersionText();
        return 0;
    }
    if (request.what != Request::Help) return -1;
    // The parser's help names the program as it was started, which it reads from an application object.
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QString::fromLatin1(kAppName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kAppVersion));
    QCommandLineParser parser;
    Describe(parser);
    QTextStream(stdout) << parser.helpText();
    return 0;
}

int Report(const Request& request) {
    if (request.what != Request::Fault) return -1;
    QTextStream(stderr) << QString::fromLatin1(kAppName) << ": " << request.error << "\n"
                        << "Try --help for the usage.\n";
    return 2;
}

}  // namespace CommandLine
