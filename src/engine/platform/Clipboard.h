// Clipboard: the text that copy, cut and paste share. With a window it is the system's
// clipboard; without one (headless runs) a clipboard of the run's own, so a driver can copy and
// paste within a game. One small seam, so the game never asks which it has.
#pragma once

#include <string>

namespace engine::Clipboard {

std::string GetText();
void SetText(const std::string& text);

} // namespace engine::Clipboard
