// The frame loop's driver. On the desktop, a loop that runs frames until one says to stop. In
// the browser the program must give control back after every frame (the page draws, takes input
// and keeps its timers between them), so the browser calls the frame from its animation
// callback and RunFrames does not return: the page keeps the program and its state alive.
#pragma once

#include <functional>

namespace engine::platform {

// Runs frame() until it returns false.
void RunFrames(std::function<bool()> frame);
// Whether RunFrames returns once the frames stop (false in the browser, where the program stays
// loaded as long as its page).
bool FramesReturn();
// Whether the page hosting the program sizes its window (the browser's canvas is laid out by
// the page); otherwise the app picks the window's size.
bool HostSizesWindow();

// The data folder's files reach lasting storage: nothing to do where files are written to disk;
// in the browser, the folder (kept in memory) is copied to the page's IndexedDB. The copy runs
// in the background; a request during one runs once that has ended.
void PersistDataFolder();

} // namespace engine::platform
