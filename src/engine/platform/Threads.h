// Whether the platform runs threads besides the frame's: the browser's build has the page's one
// thread, so work that would go to a thread of its own runs in the frame loop's spare time.
#pragma once

namespace engine::platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kHasThreads = false;
#else
inline constexpr bool kHasThreads = true;
#endif

} // namespace engine::platform
