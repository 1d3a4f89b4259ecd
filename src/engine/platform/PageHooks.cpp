/*
 * Sets the page's performance mark from inline JavaScript, skipping browsers without that API; in
 * other builds the body is empty.
 */
#include "engine/platform/PageHooks.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine::platform {

void FirstFramePresented() {
#ifdef __EMSCRIPTEN__
    // clang-format off
    EM_ASM({
        if (typeof performance !== "undefined" && performance.mark)
            performance.mark("phonetale-first-frame");
    });
    // clang-format on
#endif
}

} // namespace engine::platform
