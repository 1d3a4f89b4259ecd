#include "engine/platform/FrameLoop.h"

#ifdef __EMSCRIPTEN__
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
    // At the browser's display rate (0), never returning to the caller (true).
    emscripten_set_main_loop(OneFrame, 0, true);
}

bool FramesReturn() {
    return false;
}

bool HostSizesWindow() {
    return true;
}

void PersistDataFolder() {
    // The page's storage script (storage.js) does the copying and its queueing.
    EM_ASM({
        if (Module.phonetalePersist)
            Module.phonetalePersist();
    });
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

void PersistDataFolder() {}

#endif

} // namespace engine::platform
