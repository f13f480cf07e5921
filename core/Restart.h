#pragma once
#include <functional>

// A fresh process of this program in place of the running one (a database reset, a language change).
// GUI thread only.
namespace Restart {

// What must be let go before the fresh process starts, so that it does not find this one still
// holding it (the single-instance name on the session bus); an empty function clears it.
void SetBeforeRestart(std::function<void()> release);

// Lets go of what was registered, starts our own executable without arguments and ends this
// process's event loop.
void FreshProcess();

}  // namespace Restart
