// The component types of the settings screen, the achievement list and the save slot list, with
// the tap handlers their templates name.
#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers it with the engine's component registry; idempotent.
void RegisterSettingsScreens(engine::ComponentRegistry& registry);

} // namespace game
