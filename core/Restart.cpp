#include "core/Restart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace {
std::function<void()>& Release() {
    static std::function<void()> release;
    return release;
}
}  // namespace

namespace Restart {

void SetBeforeRestart(std::function<void()> release) {
    Release() = std::move(release);
}

void FreshProcess() {
    if (Release()) Release()();
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
    QCoreApplication::quit();
}

}  // namespace Restart
