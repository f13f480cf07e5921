// vxserver: the local content server. See docs/vxserver.md.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTextStream>

#include "core/BuildProfile.h"
#include "tools/vxserver/Certificates.h"
#include "tools/vxserver/Server.h"

// Returns 2 when the folder option is missing or the rules file is unusable, and 1 when the
// folder, the certificates or the port cannot be set up.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vxserver"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local content server: download hosts, API endpoint, proxy."));
    parser.addHelpOption();
    QCommandLineOption folder(QStringLiteral("folder"), QStringLiteral("Server folder (created when missing)."),
                              QStringLiteral("dir"));
    QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1, 0 = any free one."),
                            QStringLiteral("n"), QStringLiteral("0"));
    QCommandLineOption apiHost(QStringLiteral("api-host"), QStringLiteral("API endpoint host name."),
                               QStringLiteral("name"), QString::fromLatin1(kBuild.apiHost));
    QCommandLineOption domain(QStringLiteral("download-domain"), QStringLiteral("Download hosts are dlN.<domain>."),
                              QStringLiteral("name"), QString::fromLatin1(kBuild.downloadDomain));
    QCommandLineOption rules(QStringLiteral("rules"), QStringLiteral("JSON file with an array of fault rules."),
                             QStringLiteral("file"));
    parser.addOptions({folder, port, apiHost, domain, rules});
    // Ends the process itself after --help or an unknown option.
    parser.process(app);

    QTextStream err(stderr);
    if (!parser.isSet(folder)) {
        err << "vxserver: --folder is required\n";
        return 2;
    }
    Server::Config config;
    config.folder = QDir(parser.value(folder)).absolutePath();
    // Request hosts arrive in lower case and are compared with these names, so both are lowered
    // once here.
    config.apiHost = parser.value(apiHost).toLower();
    config.downloadDomain = parser.value(domain).toLower();
    if (!QDir().mkpath(config.folder)) {
        err << "vxserver: cannot create " << config.folder << "\n";
        return 1;
    }
    // Fills chain and key in config, so it has to run before the Server takes its copy; a change
    // to config after that would not reach the server.
    const QString tlsError =
        Certificates::Prepare(config.folder, config.apiHost, config.downloadDomain, &config.chain, &config.key);
    if (!tlsError.isEmpty()) {
        err << "vxserver: " << tlsError << "\n";
        return 1;
    }

    Server server(config);
    if (parser.isSet(rules)) {
        QFile f(parser.value(rules));
        // A file that cannot be opened and one that does not parse both end as a null document,
        // which the array check below turns away.
        const QJsonDocument doc = f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()) : QJsonDocument();
        if (!doc.isArray()) {
            err << "vxserver: " << parser.value(rules) << " is not a JSON array of rules\n";
            return 2;
        }
        // Done before listen, so the first request already meets the rules.
        server.rules().Replace(doc.array());
    }
    // Bound to the loopback address, so only this machine can connect. Port 0 leaves the choice to
    // the system.
    if (!server.listen(QHostAddress::LocalHost, quint16(parser.value(port).toUInt()))) {
        err << "vxserver: cannot listen: " << server.errorString() << "\n";
        return 1;
    }
    // No shutdown handling is needed: every log line is flushed as it is written, so SIGTERM loses nothing.
    QTextStream out(stdout);
    // serverPort gives the port really in use, which a caller that asked for 0 can learn only from
    // this line. Qt::endl flushes it, so it gets through a pipe at once.
    out << "vxserver: listening on 127.0.0.1:" << server.serverPort() << Qt::endl;
    return app.exec();
}
