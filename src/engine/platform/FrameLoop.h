// The frame loop's driver. On the desktop, a loop that runs frames until one says to stop. In
// the browser the program must give control back after every frame (the page draws, takes input
// and keeps its timers between them), so the browser calls the frame from its animation
// callback: RunFrames returns at once, and what the frames use must outlive the caller (the
// page keeps the program alive after main has returned).
#pragma once

#include <functional>

namespace engine::platform {

// Runs frame() until it returns false (in the browser: from now on, once per display frame).
void RunFrames(std::function<bool()> frame);
// Whether RunFrames returns only once the frames have stopped (false in the browser).
bool FramesReturn();
// Whether the log belongs in the program's output alone (the browser's console): a log file
// there would sit in the data folder and be copied to storage with every save.
bool LogsToConsole();
// Whether the page hosting the program sizes its window (the browser's canvas is laid out by
// the page); otherwise the app picks the window's size.
bool HostSizesWindow();

// The data folder's files reach lasting storage: nothing to do where files are written to disk;
// in the browser, the folder (kept in memory) is copied to the page's IndexedDB. The copy runs
// in the background; a request during one runs once that has ended.
void PersistDataFolder();

// The program's run has ended with this exit status where the process does not end with it: in
// the browser, the page is told (Module.phonetaleDriverDone, when the page has it).
void ReportExit(int status);

} // namespace engine::platform
