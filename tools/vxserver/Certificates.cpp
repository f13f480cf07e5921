/*
 * Creates a small certificate authority and a server certificate with the openssl tool, then loads
 * them for the TLS side of the server. Prepare runs Generate only when a certificate file is
 * missing, and otherwise reuses what is on disk. Errors travel as text: an empty string means
 * success, and the first failing step ends the work.
 */
#include "tools/vxserver/Certificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {
// Waits up to 60 seconds for the tool to end. The wait also fails when openssl cannot be started.
// Merged channels put the tool's error output into the returned message.
QString Run(const QStringList& args, const QString& dir) {
    QProcess p;
    p.setWorkingDirectory(dir);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("openssl"), args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("openssl %1 failed: %2").arg(args.value(0), QString::fromLocal8Bit(p.readAll()));
    return QString();
}

QString Generate(const QString& dir, const QString& apiHost, const QString& domain) {
    // The list ends with 102 names: the API host, the wildcard and dl0 to dl99, the same range
    // that DownloadHosts::HostNumber accepts.
    QStringList names{QStringLiteral("DNS:") + apiHost, QStringLiteral("DNS:*.") + domain};
    // The wildcard covers dlN; the numbered names are listed too for clients that refuse wildcards.
    for (int n = 0; n < 100; ++n) names << QStringLiteral("DNS:dl%1.%2").arg(n).arg(domain);
    QFile ext(dir + QStringLiteral("/server.ext"));
    if (!ext.open(QIODevice::WriteOnly)) return QStringLiteral("cannot write %1").arg(ext.fileName());
    ext.write(
        "basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
        "extendedKeyUsage=serverAuth\nsubjectAltName=" +
        names.join(QLatin1Char(',')).toUtf8() + "\n");
    // Closing flushes the text to disk; the signing step below reads this file from another
    // process.
    ext.close();
    // Both keys are made with these options. "-nodes" leaves them unencrypted, which the loading
    // in Prepare needs, as it passes no passphrase.
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    // File names are relative and resolve in dir, the working directory of the process. "-x509"
    // makes a self-signed certificate instead of a signing request.
    QString error =
        Run(QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"), QStringLiteral("-out"),
                            QStringLiteral("ca.crt"), QStringLiteral("-days"), QStringLiteral("3650"),
                            QStringLiteral("-subj"), QStringLiteral("/CN=vxserver local test CA"),
                            QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                            QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
            dir);
    if (error.isEmpty())
        error = Run(
            QStringList{QStringLiteral("req")} + ec +
                QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"), QStringLiteral("-out"),
                            QStringLiteral("server.csr"), QStringLiteral("-subj"), QStringLiteral("/CN=") + apiHost},
            dir);
    // Signing needs the CA pair and the request from the two steps before, so the order is fixed.
    // The alternative names enter the certificate here through "-extfile"; the request itself
    // carries just the common name.
    if (error.isEmpty())
        error = Run(QStringList{QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                                QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.crt"),
                                QStringLiteral("-CAkey"), QStringLiteral("ca.key"), QStringLiteral("-CAcreateserial"),
                                QStringLiteral("-out"), QStringLiteral("server.crt"), QStringLiteral("-days"),
                                QStringLiteral("825"), QStringLiteral("-extfile"), QStringLiteral("server.ext")},
                    dir);
    return error;
}

QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

QString Certificates::Prepare(const QString& folder, const QString& apiHost, const QString& downloadDomain,
                              QList<QSslCertificate>* chain, QSslKey* key) {
    const QString dir = folder + QStringLiteral("/tls");
    if (!QDir().mkpath(dir)) return QStringLiteral("cannot create %1").arg(dir);
    // The host names count only when files are made; existing certificates are loaded with
    // whatever names they hold. Making them again replaces the CA too, so clients must then be
    // given the new ca.crt.
    if (!QFile::exists(dir + QStringLiteral("/ca.crt")) || !QFile::exists(dir + QStringLiteral("/server.crt"))) {
        const QString error = Generate(dir, apiHost, downloadDomain);
        if (!error.isEmpty()) return error;
    }
    // The server certificate goes first in the chain and the CA after it, the order in which TLS
    // sends them. An unreadable file yields an empty list or a null key, which the check below
    // reports. By then key has been overwritten, while chain is still untouched.
    const auto server = QSslCertificate::fromData(ReadFile(dir + QStringLiteral("/server.crt")), QSsl::Pem);
    const auto ca = QSslCertificate::fromData(ReadFile(dir + QStringLiteral("/ca.crt")), QSsl::Pem);
    *key = QSslKey(ReadFile(dir + QStringLiteral("/server.key")), QSsl::Ec, QSsl::Pem);
    if (server.isEmpty() || ca.isEmpty() || key->isNull()) return QStringLiteral("unreadable TLS files in %1").arg(dir);
    *chain = server + ca;
    return QString();
}
