#pragma once
#include <QThread>
#include <atomic>

// A client of the download hosts that is its own thread: the object is moved to the thread it
// starts, so its event loop runs the client's slots and owns what run() makes (the network access
// manager and every reply), which die with that loop.
//
// Thread: Launch and Join run on the creating thread, in the constructor and the destructor.
class NetworkThread : public QThread {
protected:
    NetworkThread() = default;

    // Last line of the client's constructor: the thread must not run run() before the object is
    // whole. Named, and started with the creator's priority.
    void Launch(const char* name);

    // First work of the client's destructor, after it asked the work to stop: ends the event loop and
    // joins. `lastWrite` is the flag the thread writes last; reading it after the join takes over
    // what the thread did, also for ThreadSanitizer, which cannot see Qt 5's join.
    void Join(const std::atomic<bool>& lastWrite);
};
