// The start-up services of the real game, for the game controller: the content tables, the
// story engine, the save system, the screen stack and the audio.
#pragma once

#include "game/core/GameController.h"

namespace game {

// Loading the tables (re)makes the table registry of GameController::World() and, once, its
// story engine over the preference store in use.
GameController::Services GameServices();

} // namespace game
