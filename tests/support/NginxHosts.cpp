#include "support/NginxHosts.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

NginxHosts::NginxHosts(bool ranges, const QString& noLength) {
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    // nginx started by root serves the files as an unprivileged worker user: the folders must be
    // readable by others (a temporary folder is private to its owner).
    QFile::setPermissions(dir_.path(), QFile::permissions(dir_.path()) | QFileDevice::ReadOther |
                                           QFileDevice::ExeOther | QFileDevice::ReadGroup | QFileDevice::ExeGroup);
    QDir().mkpath(Root());
    const QString script = qEnvironmentVariable("VX_SOURCE_DIR") + QStringLiteral("/deploy/nginx/vx-nginx");
    QStringList args{script,
                     QStringLiteral("run"),
                     QStringLiteral("--root"),
                     Root(),
                     QStringLiteral("--prefix"),
                     dir_.filePath(QStringLiteral("prefix")),
                     QStringLiteral("--stop-after"),
                     QStringLiteral("600")};
    if (!ranges) args << QStringLiteral("--no-ranges");
    if (!noLength.isEmpty()) args << QStringLiteral("--no-length") << noLength;
    // The script picks a port nothing answers on; another program may still take it before nginx
    // binds it, and then a second pick is the way out.
    for (int attempt = 0; attempt < 3 && port_ == 0; ++attempt) {
        const QByteArray said = Start(args);
        if (port_ != 0) break;
        error_ = QStringLiteral("nginx did not listen: ") + QString::fromLocal8Bit(said);
        if (!said.contains("Address already in use")) return;
    }
    if (port_ == 0) return;
    error_.clear();
    previousProxy_ = QNetworkProxy::applicationProxy();
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), port_));
    applied_ = true;
}

// Starts the script and waits until nginx listens (port_ set) or the script ends; what it said.
QByteArray NginxHosts::Start(const QStringList& args) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(QStringLiteral("bash"), args);
    if (!process_.waitForStarted(10000)) return "vx-nginx did not start";
    static const QRegularExpression ready(QStringLiteral("listening on 127\\.0\\.0\\.1:(\\d+)"));
    QElapsedTimer clock;
    clock.start();
    QByteArray out;
    while (clock.elapsed() < 15000 && process_.state() == QProcess::Running) {
        process_.waitForReadyRead(200);
        out += process_.readAllStandardOutput();
        const auto m = ready.match(QString::fromLatin1(out));
        if (m.hasMatch()) {
            port_ = quint16(m.captured(1).toUInt());
            return out;
        }
    }
    out += process_.readAllStandardOutput() + process_.readAllStandardError();
    process_.kill();
    process_.waitForFinished(5000);
    return out;
}

NginxHosts::~NginxHosts() {
    if (process_.state() != QProcess::NotRunning) {
        // SIGTERM is nginx's fast shutdown; its workers end with the master.
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    if (applied_) QNetworkProxy::setApplicationProxy(previousProxy_);
}

bool NginxHosts::IsRunning() const {
    return port_ != 0 && process_.state() == QProcess::Running;
}

QString NginxHosts::PutMedia(const QByteArray& lid, const QString& token, const QByteArray& cid,
                             const QString& fileName, const QByteArray& data) {
    const QString folder = Root() + QLatin1Char('/') + QString::fromLatin1(lid.toHex()) + QLatin1Char('/') + token +
                           QLatin1Char('/') + QString::fromLatin1(cid.toHex());
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + fileName;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(data);
    return path;
}

QList<NginxHosts::Entry> NginxHosts::Log() const {
    // Lines of the "vx" format: host method uri "range" status bytes.
    static const QRegularExpression line(QStringLiteral("^(\\S+) (\\S+) (\\S+) \"([^\"]*)\" (\\d+) (\\d+)$"));
    static const QRegularExpression label(QStringLiteral("^dl(\\d+)\\."));
    QList<Entry> out;
    QFile f(dir_.filePath(QStringLiteral("prefix/logs/access.log")));
    if (!f.open(QIODevice::ReadOnly)) return out;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const auto m = line.match(QString::fromLatin1(raw));
        if (!m.hasMatch()) continue;
        Entry e;
        e.host = m.captured(1);
        const auto n = label.match(e.host);
        if (n.hasMatch()) e.hostNumber = n.captured(1).toInt();
        e.uri = m.captured(3);
        e.range = m.captured(4) == QLatin1String("-") ? QString() : m.captured(4);
        e.status = m.captured(5).toInt();
        e.sent = m.captured(6).toLongLong();
        out.append(e);
    }
    return out;
}

void NginxHosts::ClearLog() {
    // nginx keeps the file open and appends: emptying it in place keeps its lines going to it.
    QFile f(dir_.filePath(QStringLiteral("prefix/logs/access.log")));
    if (f.open(QIODevice::ReadWrite)) f.resize(0);
}
