// The component types of the notification list (the screen and its rows) and of the banner layer,
// with the tap handlers their templates name.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers them with the engine's component registry; idempotent.
void RegisterNotificationScreens(engine::ComponentRegistry& registry);

// The driver's "dump banner": the banner layer's queue, timers, animation state and the
// notification it popped last, as one JSON line (notifications by their index in the game
// state's list). False for any other command.
bool RunBannerCommand(const std::vector<std::string>& words, std::ostream& out);

} // namespace game
