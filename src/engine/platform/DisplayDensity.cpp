/*
 * Finds a window's dots per inch, preferring the desktop's Xft.dpi resource on X11 and falling
 * back to what SDL reports for the display. Zero means the density is unknown.
 */
#include "engine/platform/DisplayDensity.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <charconv>
#include <string>

#if PHONETALE_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace engine::platform {

float XftDpi(std::string_view resources) {
    constexpr std::string_view kKey = "Xft.dpi:";
    for (size_t start = 0; start < resources.size();) {
        // A last line without a newline makes find return npos, which min cuts to the text's
        // length.
        const size_t end = std::min(resources.find('\n', start), resources.size());
        std::string_view line = resources.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, kKey.size()) != kKey)
            continue;
        line.remove_prefix(kKey.size());
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
        float dpi = 0;
        auto [rest, error] = std::from_chars(line.data(), line.data() + line.size(), dpi);
        // The first matching line decides, even when its number is malformed or not positive.
        return error == std::errc() && dpi > 0 ? dpi : 0.f;
    }
    return 0.f;
}

float WindowDpi(SDL_Window* window) {
#if PHONETALE_HAVE_X11
    SDL_SysWMinfo info;
    // SDL requires the version to be filled in before the query.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11) {
        if (const char* resources = XResourceManagerString(info.info.x11.display))
            if (float dpi = XftDpi(resources); dpi > 0)
                return dpi;
    }
#endif
    float dpi = 0;
    // A failed index lookup is negative, so display 0 is used instead.
    if (SDL_GetDisplayDPI(std::max(0, SDL_GetWindowDisplayIndex(window)), nullptr, &dpi, nullptr) != 0)
        return 0.f;
    return dpi;
}

} // namespace engine::platform
