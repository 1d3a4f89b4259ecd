// The game's scene: what the executable builds under the interface root to run the game. It
// registers the game's component types for the templates, opens the preference store and the
// analytics sink in the data folder, places the long-lived controllers (screen stack, audio,
// game controller) and runs the start sequence. A start that fails on the content shows one
// plain error screen with the fault's text.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ComponentRegistry;
class Object;
class Scene;
} // namespace engine

namespace game {

// Makes the game's screen and component types known to a registry (idempotent).
void RegisterGameComponents(engine::ComponentRegistry& registry);

// Builds the game under canvas (the root layout scaler's object) with its saves in dataDir,
// then runs the start sequence at once. Fails with the fault's text when the start sequence
// stopped on the content (the error screen is up then).
engine::Result<void> BuildGameScene(engine::Scene& scene, engine::Object& canvas,
                                    const std::filesystem::path& dataDir);

// Script commands of the game for the headless driver: "dump state", "dump stack",
// "dump prefs", "restart" (every screen destroyed, then the start sequence again) and
// "reset" (the save removed as well). False when the words are not a game command.
bool RunGameCommand(const std::vector<std::string>& words, std::ostream& out);

} // namespace game
