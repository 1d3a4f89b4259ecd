/*
 * Works out the size a window opens at: a scale from the desktop's settings, then the design size
 * times that scale, fitted to the screen.
 */
#include "engine/app/WindowSize.h"

#include "engine/core/ParseInteger.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace engine {

float DesktopScale(float pixelRatio, float dpi, const char* gdkScale) {
    if (pixelRatio > 1.01f)
        return 1.f;
    float scale = 1.f;
    if (gdkScale && *gdkScale) {
        if (const std::optional<int> whole = ParseInteger<int>(gdkScale); whole && *whole >= 1)
            scale = float(*whole);
    } else if (dpi > 0.f) {
        // 120 dpi gives 120 / 96 * 4 = 5 quarters, so 1.25.
        scale = std::round(dpi / 96.f * 4.f) / 4.f;
    }
    return std::clamp(scale, 1.f, 4.f);
}

WindowSize ScaledWindowSize(WindowSize design, float scale, WindowSize usable) {
    float width = float(design.Width) * scale, height = float(design.Height) * scale;
    if (usable.Width > 0 && usable.Height > 0) {
        // The 1 keeps the window from being enlarged: 900x1600 on 1920x1200 gets 0.75, so
        // 675x1200.
        const float fit = std::min({1.f, float(usable.Width) / width, float(usable.Height) / height});
        width *= fit;
        height *= fit;
    }
    return {std::max(1, int(std::lround(width))), std::max(1, int(std::lround(height)))};
}

} // namespace engine
