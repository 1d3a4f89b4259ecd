// How large the window opens. The game is designed for a 450x800 window on a screen of scale 1
// (96 dots per inch); on a denser screen the window grows by the screen's scale so that it has
// the same size in the hand, and it never grows past the usable part of the screen.
#pragma once

namespace engine {

struct WindowSize {
    int Width = 0;
    int Height = 0;
    bool operator==(const WindowSize&) const = default;
};

// The screen's scale over 96 dots per inch, in steps of a quarter, 1 to 4. pixelRatio is the
// window's pixels per window unit: above 1 the desktop scales windows itself and the answer is
// 1. Else an explicit GDK_SCALE (a whole number, empty when unset) wins over the dpi.
float DesktopScale(float pixelRatio, float dpi, const char* gdkScale);

// The design size times scale, shrunk with the same aspect to fit usable (when known, > 0).
WindowSize ScaledWindowSize(WindowSize design, float scale, WindowSize usable);

} // namespace engine
