/*
 * Drives the start-up by nested calls: Init calls Loading, which calls Gameplay when a save was
 * installed, so the whole chain ends inside the outermost call. The work itself is done by
 * callbacks in m_Services. Each is tested before use, and an unset one is skipped as if its step
 * had succeeded with nothing to report.
 */
#include "game/core/GameController.h"

#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

namespace game {

// Constructor and destructor are defined here because destroying the two unique_ptr members needs
// the complete TableController and PlayerController, which the header only forward-declares.
GameController::StoryWorld::StoryWorld() = default;
GameController::StoryWorld::~StoryWorld() = default;

GameController::StoryWorld& GameController::World() {
    static StoryWorld world;
    return world;
}

void GameController::SwitchGameState(GameState state) {
    switch (state) {
    case GameState::Gameplay:
        for (const UITAG tag : {UITAG::Main, UITAG::Newsfeed, UITAG::PushNotification})
            if (m_Services.ShowScreen)
                m_Services.ShowScreen(tag);
        break;
    case GameState::Loading: {
        const std::optional<SoundSettings> saved =
            m_Services.InstallSavedGame ? m_Services.InstallSavedGame() : std::nullopt;
        // An unset service and a missing save both give nullopt, and both lead to the Loading
        // screen.
        if (saved) {
            SwitchGameState(GameState::Gameplay);
            // The screens are up before the volumes follow the installed settings.
            if (m_Services.SetVolumes)
                m_Services.SetVolumes(saved->Music ? 100.0f : 0.0f, saved->SoundEffect ? 100.0f : 0.0f);
        } else if (m_Services.ShowScreen) {
            m_Services.ShowScreen(UITAG::Loading);
        }
        break;
    }
    case GameState::Init: {
        // Cleared first so that a rerun does not stop on the fault of an earlier start.
        m_StartupError.reset();
        if (m_Services.LoadTables)
            if (const engine::Result<void> loaded = m_Services.LoadTables(); !loaded.Ok())
                m_StartupError = loaded.Error();
        // A broken table stops the start (the table registry has logged why): nothing below
        // runs and no screen is shown.
        if (m_StartupError)
            break;
        if (m_Services.InitStory)
            m_Services.InitStory();
        SwitchGameState(GameState::Loading);
        break;
    }
    case GameState::None:
        break;
    }
    _gameState = state;
}

} // namespace game
