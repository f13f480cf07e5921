#pragma once
#include <functional>

// The whole life of the program: start-up, the main window, the event loop. `prepared` runs once the
// application object exists and before anything talks to the network or opens the database; the
// product passes nothing, the demo launcher uses it to reach its local content server.
int RunApplication(int argc, char** argv, const std::function<void()>& prepared = {});
