// The settings screen's component type with the tap handlers its template names.
#pragma once

namespace game {

// Registers it with the engine's component registry; idempotent.
void RegisterSettingsScreens();

} // namespace game
