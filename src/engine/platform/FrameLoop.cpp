#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"

#include <emscripten.h>
#endif

#include <utility>

namespace engine::platform {

#ifdef __EMSCRIPTEN__

namespace {
std::function<bool()>& Frame() {
    static std::function<bool()> frame;
    return frame;
}

void OneFrame() {
    if (!Frame()())
        emscripten_cancel_main_loop();
}
} // namespace

void RunFrames(std::function<bool()> frame) {
    Frame() = std::move(frame);
    // At the browser's display rate (0), returning at once (false): unwinding the caller by an
    // exception instead would run the destructors of everything on its stack.
    emscripten_set_main_loop(OneFrame, 0, false);
}

bool FramesReturn() {
    return false;
}

bool HostSizesWindow() {
    return true;
}

bool LogsToConsole() {
    return true;
}

void PersistDataFolder() {
    // The page's storage script (storage.js) does the copying and its queueing.
    EM_ASM({
        if (Module.phonetalePersist)
            Module.phonetalePersist();
    });
}

void ReportExit(int status) {
    EM_ASM(
        {
            if (Module.phonetaleDriverDone)
                Module.phonetaleDriverDone($0);
        },
        status);
}

// Called by the page when it is hidden or left: what waits is committed and copied at once.
extern "C" EMSCRIPTEN_KEEPALIVE void phonetale_flush_preferences() {
    EngineContext::Current().Preferences().Flush();
    PersistDataFolder();
}

#else

void RunFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}

bool FramesReturn() {
    return true;
}

bool HostSizesWindow() {
    return false;
}

bool LogsToConsole() {
    return false;
}

void PersistDataFolder() {}

void ReportExit(int) {}

#endif

} // namespace engine::platform
