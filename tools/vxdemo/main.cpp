#include <QFile>
#include <QNetworkProxy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTextStream>
#include <QTimer>
#include <cstring>

#include "app/Application.h"
#include "tools/vxdemo/DemoScript.h"

// vxdemo --port PORT --ca FILE [--script OUT_DIR LID_HEX CID_HEX]
int main(int argc, char** argv) {
    quint16 port = 0;
    QString ca, out;
    QByteArray lid, cid;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--port") && i + 1 < argc) port = quint16(std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--ca") && i + 1 < argc) ca = QString::fromLocal8Bit(argv[++i]);
        else if (!std::strcmp(argv[i], "--script") && i + 3 < argc) {
            out = QString::fromLocal8Bit(argv[++i]);
            lid = QByteArray::fromHex(argv[++i]);
            cid = QByteArray::fromHex(argv[++i]);
        }
    }
    if (!port || ca.isEmpty()) {
        QTextStream(stderr) << "usage: vxdemo --port PORT --ca FILE [--script OUT_DIR LID_HEX CID_HEX]\n";
        return 2;
    }
    DemoScript* script = nullptr;
    const int code = RunApplication(1, argv, [&] {
        // The local content server answers for the API host and the download hosts as a proxy, with
        // a certificate from its own CA: trusted by this process only, verification stays on.
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QSslCertificate::fromPath(ca));
        QSslConfiguration::setDefaultConfiguration(tls);
        if (!out.isEmpty()) {
            script = new DemoScript(out, lid, cid);
            script->Start();
        }
    });
    delete script;
    return code;
}
