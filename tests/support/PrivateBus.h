#pragma once
#include <QByteArray>
#include <QProcess>
#include <QStandardPaths>

// A session bus of the test's own: a dbus-daemon started for the run and stopped with this object.
// DBUS_SESSION_BUS_ADDRESS points at it from Start() on, so the code under test connects there and
// never to the desktop's bus.
class PrivateBus {
public:
    ~PrivateBus() {
        if (daemon_.state() == QProcess::NotRunning) return;
        daemon_.terminate();
        if (!daemon_.waitForFinished(3000)) daemon_.kill();
        daemon_.waitForFinished(3000);
    }

    // False when there is no dbus-daemon or it did not print its address within five seconds.
    bool Start() {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (program.isEmpty()) return false;
        daemon_.setProgram(program);
        daemon_.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                              QStringLiteral("--print-address=1")});
        daemon_.start();
        if (!daemon_.waitForStarted(5000)) return false;
        for (int i = 0; i < 50 && !daemon_.canReadLine(); ++i) daemon_.waitForReadyRead(100);
        if (!daemon_.canReadLine()) return false;
        address_ = daemon_.readLine().trimmed();
        if (address_.isEmpty()) return false;
        qputenv("DBUS_SESSION_BUS_ADDRESS", address_);
        return true;
    }

    QByteArray Address() const { return address_; }

private:
    QProcess daemon_;
    QByteArray address_;
};
