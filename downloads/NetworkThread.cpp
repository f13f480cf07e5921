/*
 * Moves a client into the thread it starts, and later ends its event loop and waits.
 */
#include "downloads/NetworkThread.h"

void NetworkThread::Launch(const char* name) {
    setObjectName(QString::fromLatin1(name));
    moveToThread(this);
    start(QThread::InheritPriority);
}

void NetworkThread::Join(const std::atomic<bool>& lastWrite) {
    quit();
    wait();
    (void)lastWrite.load(std::memory_order_acquire);
}
