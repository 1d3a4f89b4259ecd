// SIGTERM and SIGINT as a request to quit. The handler passes them to a watcher thread through
// a pipe: the first one raises a flag that the frame loop reads, so the run ends
// the normal way and the preference store commits on the way out; a program that has not ended
// within its grace time (a script blocked reading its input, a long tool command) is ended by
// the watcher after it flushed the preference store. A second signal ends it at once, the
// same way.
#pragma once

#include <chrono>

namespace engine {

// Call first thing in main, before SDL starts (it leaves handlers that are already set).
void InstallQuitSignals(std::chrono::milliseconds grace);
// Whether a quit signal has come.
bool QuitSignalled();

} // namespace engine
