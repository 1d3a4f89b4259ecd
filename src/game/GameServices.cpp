// The start-up services of the real game: the table registry and the story engine (kept for the
// whole run and reloaded on every pass through Init), the save system, the screen stack and the
// audio manager.
#include "game/GameServices.h"

#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/resources/ResourceStore.h"
#include "game/audio/AudioManager.h"
#include "game/core/ContentVersion.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/settings/ComfortSettings.h"
#include "game/tables/SourceMap.h"
#include "game/tables/TableController.h"
#include "game/ui/framework/UIController.h"

#include <memory>

namespace game {
namespace {

// A loaded save pops at most this many banners: saves written before the banner layer existed
// hold every past notification as new.
constexpr std::size_t kNewNotificationsKeptAtLoad = 3;

} // namespace

GameController::Services GameServices(engine::EngineContext& context) {
    using StoryWorld = GameController::StoryWorld;
    GameController::Services services;
    services.LoadTables = [&context]() -> engine::Result<void> {
        StoryWorld& world = GameController::World();
        if (!world.Tables)
            world.Tables = std::make_unique<TableController>();
        if (const TableResult<> loaded = world.Tables->InitCSV(); !loaded.Ok())
            return engine::Fail(MessageWithSource(context.Resources(), loaded.Error()));
        SaveSystem::SetContentVersion(ContentVersion(context.Resources()));
        // The story engine is made once, over the registry and the preference store in use.
        if (!world.Story)
            world.Story = std::make_unique<PlayerController>(*world.Tables, context.Preferences());
        return {};
    };
    services.InitStory = [] { GameController::World().Story->Init(); };
    services.InstallSavedGame = []() -> std::optional<GameController::SoundSettings> {
        std::optional<GameData> saved = SaveSystem::LoadSave();
        if (!saved)
            return std::nullopt;
        PlayerController& story = *GameController::World().Story;
        story.gameData = std::move(*saved);
        story.gameData.KeepNewestNotificationsNew(kNewNotificationsKeptAtLoad);
        return GameController::SoundSettings{story.gameData.Music, story.gameData.SoundEffect};
    };
    services.ShowScreen = [](UITAG tag) {
        if (UIController* controller = UIController::Instance())
            if (UIControllerBasic* screen = controller->CreateUIController(tag))
                screen->Show();
    };
    services.SetVolumes = [](float music, float effect) { comfort::ApplyVolumes(music > 0, effect > 0); };
    return services;
}

} // namespace game
