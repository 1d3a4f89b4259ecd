// What the screens know of the display: the game viewport's size in pixels and the safe area
// (the part not covered by a notch or system bars), in pixels with the origin at the
// bottom-left. On desktop the safe area is the whole viewport unless simulated
// (--safe-area top,bottom).
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct Display {
    float Width = 0;
    float Height = 0;
    Rect SafeArea;
    // Output pixels per window point (2 on a high-DPI screen).
    float PixelRatio = 1;
    // Insets from the top and bottom edges simulated on desktop (set with SetSafeInsets).
    float SafeTop = 0;
    float SafeBottom = 0;

    // Simulates unsafe margins (a notch, a home bar) at the top and bottom edges.
    void SetSafeInsets(float top, float bottom) {
        SafeTop = top;
        SafeBottom = bottom;
        SetSize(Width, Height);
    }
    void SetSize(float width, float height) {
        Width = width;
        Height = height;
        SafeArea = {0, SafeBottom, width, std::max(0.f, height - SafeTop - SafeBottom)};
    }
};

} // namespace engine
