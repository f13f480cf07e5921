/*
 * Keeps two replaceable callbacks and runs them in a fixed order before starting a new process.
 */
#include "core/Restart.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace {
std::function<void()>& Release() {
    static std::function<void()> release;
    return release;
}

std::function<bool()>& Closer() {
    static std::function<bool()> close;
    return close;
}
}  // namespace

namespace Restart {

void SetBeforeRestart(std::function<void()> release) {
    Release() = std::move(release);
}

void SetCloser(std::function<bool()> close) {
    Closer() = std::move(close);
}

bool CloseForRestart() {
    return !Closer() || Closer()();
}

bool FreshProcess(const std::function<void()>& prepare) {
    if (!CloseForRestart()) return false;
    if (prepare) prepare();
    // Must precede the launch, since the new process may look for the held resource at once.
    if (Release()) Release()();
    QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
    // Only asks the event loop to end; the caller's code still runs after the return.
    QCoreApplication::quit();
    return true;
}

}  // namespace Restart
