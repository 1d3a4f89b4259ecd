// A returning player's data folder for the benchmarks that start the real game: the save of
// day 1 after the onboarding, written the way the game writes it.
#pragma once

#include "engine/app/App.h"
#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "game/GameScene.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/tables/TableController.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace bench {

inline std::filesystem::path ReturningPlayerDir(const std::string& name) {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("phonetale-" + name + "-bench-" + std::to_string(::getpid()));
    return dir;
}

// False when the content does not load.
inline bool WriteReturningPlayer(const std::filesystem::path& dir) {
    std::filesystem::remove_all(dir);
    // A context of its own, gone before the game makes its own: the content is mounted by one
    // live store at a time.
    engine::EngineContext context;
    engine::PreferenceStore store(engine::PreferenceStore::DefaultFile(dir));
    context.UsePreferences(&store);
    context.Resources().Mount(PHONETALE_DEFAULT_ASSETS);
    bool ok = false;
    {
        game::TableController tables;
        if (tables.InitCSV().Ok()) {
            game::PlayerController story(tables, store);
            story.Init();
            story.gameData.PlayerName = "Mia";
            story.gameData.PlayerAvatarIndex = 3;
            game::SaveSystem::SaveGame(story.gameData);
            ok = true;
        }
    }
    context.UsePreferences(nullptr);
    return ok;
}

// The game started on the options' data folder and stepped past its slides and the home
// screen's first second; nothing, and why in `error`, when it does not start.
inline std::unique_ptr<engine::App> StartGame(const engine::AppOptions& options, std::string& error) {
    auto app = std::make_unique<engine::App>(options);
    if (const engine::Result<void> started = app->Start(); !started) {
        error = started.Error();
        return nullptr;
    }
    if (!game::BuildGameScene(app->GetScene(), app->Canvas(), app->DataDir()).Ok()) {
        error = "the game did not start";
        return nullptr;
    }
    for (int i = 0; i < 120; ++i)
        app->Step();
    return app;
}

} // namespace bench
