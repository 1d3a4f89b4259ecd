// The notification list's component types (the screen and its rows) with the tap handlers their
// templates name.
#pragma once

namespace game {

// Registers them with the engine's component registry; idempotent.
void RegisterNotificationScreens();

} // namespace game
