// GameController: the start-up state machine. Init loads the tables and a fresh game state,
// Loading installs the saved game or shows the onboarding screen, Gameplay shows the home
// screen, the newsfeed and the banner layer. A reset, a restored slot and the restart after the
// credits run it again from Init. The steps that belong to the tables, the story engine and the
// save system are reached through Services, so the order of the machine stands on its own.
#pragma once

#include "engine/core/Result.h"
#include "engine/scene/Component.h"
#include "game/base/Singleton.h"
#include "game/ui/framework/UITag.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class PlayerController;
class TableController;

enum class GameState : int { None = 0, Init = 1, Loading = 2, Gameplay = 3 };

// A component of the scene: its start hook runs once, before its first frame tick.
class GameController : public engine::Component, public Singleton<GameController> {
public:
    // The sound settings of an installed save.
    struct SoundSettings {
        bool Music = true;
        bool SoundEffect = true;
    };
    struct Services {
        // Loads every content table; fails with the error text of the first that fails.
        std::function<engine::Result<void>()> LoadTables;
        // Installs a fresh game state and fires special event 60001.
        std::function<void()> InitStory;
        // Reads the current save and installs it; its sound settings, or nothing without a save.
        std::function<std::optional<SoundSettings>()> InstallSavedGame;
        // Fetches and shows one screen (the fetch failing is logged by the screen stack).
        std::function<void(UITAG tag)> ShowScreen;
        // Sets the music and click volumes (100 is full volume).
        std::function<void(float music, float effect)> SetVolumes;
    };

    // The table registry and the story engine of the real game: made by the first Init and
    // kept for the whole run (see GameServices).
    struct StoryWorld {
        StoryWorld();
        ~StoryWorld();
        std::unique_ptr<TableController> Tables;
        std::unique_ptr<PlayerController> Story;
    };
    static StoryWorld& World();
    // The table registry of the real game, once the first Init has made it.
    static TableController* Tables() { return World().Tables.get(); }

    // Without services the machine only records its states; the game scene installs the real
    // ones (GameServices) before the start hook runs.
    void SetServices(Services services) { m_Services = std::move(services); }

    // The start hook: runs the whole start sequence within this call.
    void Start() override {
        if (m_Started)
            return;
        m_Started = true;
        SwitchGameState(GameState::Init);
    }
    void Init() {}
    void SwitchGameState(GameState state);
    GameState gameState() const { return _gameState; }

    // The text of the fault that stopped the last start sequence, if one did.
    const std::optional<std::string>& StartupError() const { return m_StartupError; }

private:
    GameState _gameState = GameState::None;
    bool m_Started = false;
    Services m_Services;
    std::optional<std::string> m_StartupError;
};

} // namespace game
