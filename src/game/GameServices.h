// The start-up services of the real game, for the game controller: the content tables, the
// story engine, the save system, the screen stack and the audio.
#pragma once

#include "game/core/GameController.h"

namespace engine {
class EngineContext;
}

namespace game {

// Loading the tables (re)makes the table registry of GameController::World() from the
// context's store and, once, its story engine over the context's preference store. The context
// must outlive the services.
GameController::Services GameServices(engine::EngineContext& context);

} // namespace game
