// The density of the screen a window is on, in dots per inch as the desktop means it: on X11
// the Xft.dpi resource that desktops set for their scale (192 at 200%), else what SDL measures
// from the screen's physical size; 0 when unknown.
#pragma once

#include <string_view>

struct SDL_Window;

namespace engine::platform {

float WindowDpi(SDL_Window* window);

// The Xft.dpi value in an X resource database text ("Xft.dpi:\t192\n..."), or 0.
float XftDpi(std::string_view resources);

} // namespace engine::platform
