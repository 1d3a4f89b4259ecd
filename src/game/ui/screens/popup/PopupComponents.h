// The text and image popups as template components.
#pragma once

namespace game {

void RegisterPopupComponents();

} // namespace game
