#pragma once
#include <QList>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// The TLS identity of the served names: a private CA and a server certificate signed by it for the
// API host and every download host, made once per server folder with the openssl command line tool.
// Files in <folder>/tls/: ca.crt (the one a client trusts), ca.key, server.crt, server.key.
class Certificates {
public:
    // Makes the files when ca.crt or server.crt is missing, then loads them. Empty error = success.
    static QString Prepare(const QString& folder, const QString& apiHost, const QString& downloadDomain,
                           QList<QSslCertificate>* chain, QSslKey* key);
};
