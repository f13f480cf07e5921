#pragma once
#include <functional>

// A fresh process of this program in place of the running one (a database reset, a language change,
// a change of video surface). GUI thread only.
namespace Restart {

// What must be let go before the fresh process starts, so that it does not find this one still
// holding it (the single-instance name on the session bus); an empty function clears it.
void SetBeforeRestart(std::function<void()> release);

// How the program closes for good before a restart, as it does when the window closes: the open item
// keeps its place and its watched stretches. It answers false when the restart must not happen now
// (an exam attempt runs, and the learner was told). An empty function clears it.
void SetCloser(std::function<bool()> close);

// Runs the closer: false when it refused (or true when there is none).
bool CloseForRestart();

// Closes the program through the closer; when it refuses, nothing else happens and false is returned.
// Otherwise `prepare` runs (a reset deletes the database file there, after the closer's last writes),
// what was registered is let go, our own executable starts without arguments and this process's event
// loop ends.
bool FreshProcess(const std::function<void()>& prepare = {});

}  // namespace Restart
