/*
 * Checks the order in which GameController brings the game up, using services that only write down
 * their calls. Start loads the tables, sets up the story and looks for a saved game. Without one
 * it stops at the Loading screen in state Init; with one it goes on to the gameplay screens and
 * then the volumes. A table error ends the start early and is kept in StartupError until a later
 * pass through Init succeeds.
 */
#include "game/core/GameController.h"

#include "game/ui/framework/UITag.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace game {
namespace {

// Records the order in which the machine reaches the other parts.
struct Recorder {
    std::vector<std::string> Calls;
    // Left empty, this stands for a player without a saved game.
    std::optional<GameController::SoundSettings> Save;
    std::optional<std::string> TableError;

    // The callbacks capture this recorder by pointer, so it must outlive their use; the tests
    // declare it before the controller. They read Save and TableError when called, so a test can
    // change either between two passes.
    GameController::Services Services() {
        GameController::Services services;
        services.LoadTables = [this]() -> engine::Result<void> {
            Calls.push_back("tables");
            if (TableError)
                return engine::Fail(*TableError);
            return {};
        };
        services.InitStory = [this] { Calls.push_back("story"); };
        services.InstallSavedGame = [this] {
            Calls.push_back("load save");
            return Save;
        };
        services.ShowScreen = [this](UITAG tag) { Calls.push_back("show " + std::string(UITagName(tag))); };
        services.SetVolumes = [this](float music, float effect) {
            Calls.push_back("volumes " + std::to_string(int(music)) + " " + std::to_string(int(effect)));
        };
        return services;
    }
};

class GameControllerTest : public ::testing::Test {
protected:
    // The controller's status is static and each test destroys its own controller, so it is reset
    // before the next one is built.
    void SetUp() override { GameController::ResetStatus(); }
};

TEST_F(GameControllerTest, WithoutASaveOnlyTheOnboardingScreenIsShown) {
    Recorder recorder;
    GameController controller;
    controller.SetServices(recorder.Services());
    controller.Start();
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"tables", "story", "load save", "show Loading"}));
    // The outermost call records its state last.
    EXPECT_EQ(controller.gameState(), GameState::Init);

    recorder.Calls.clear();
    controller.SwitchGameState(GameState::Gameplay);
    EXPECT_EQ(recorder.Calls,
              (std::vector<std::string>{"show Main", "show Newsfeed", "show PushNotification"}));
    EXPECT_EQ(controller.gameState(), GameState::Gameplay);
}

TEST_F(GameControllerTest, ASaveGoesStraightToGameplayAndSetsTheVolumesAfterTheScreens) {
    Recorder recorder;
    // The two flags are music and effects: false becomes volume 0 and true becomes 100, hence
    // "volumes 0 100" below.
    recorder.Save = GameController::SoundSettings{false, true};
    GameController controller;
    controller.SetServices(recorder.Services());
    controller.Start();
    EXPECT_EQ(recorder.Calls,
              (std::vector<std::string>{"tables", "story", "load save", "show Main", "show Newsfeed",
                                        "show PushNotification", "volumes 0 100"}));
    EXPECT_FALSE(controller.StartupError());
}

TEST_F(GameControllerTest, ABrokenTableStopsTheStartBeforeAnyScreen) {
    Recorder recorder;
    recorder.TableError = "CSV/Post.csv line 3: bad cell";
    GameController controller;
    controller.SetServices(recorder.Services());
    controller.Start();
    // Neither the story nor the saved game may be touched once the tables have failed.
    EXPECT_EQ(recorder.Calls, std::vector<std::string>{"tables"});
    EXPECT_EQ(controller.StartupError(), "CSV/Post.csv line 3: bad cell");

    // A later pass through Init (a reset) loads the tables again and clears the fault.
    recorder.TableError.reset();
    recorder.Calls.clear();
    controller.SwitchGameState(GameState::Init);
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{"tables", "story", "load save", "show Loading"}));
    EXPECT_FALSE(controller.StartupError());
}

TEST_F(GameControllerTest, NoneDoesNoWork) {
    Recorder recorder;
    GameController controller;
    controller.SetServices(recorder.Services());
    // None is still recorded as the current state, although no service is called.
    controller.SwitchGameState(GameState::None);
    EXPECT_TRUE(recorder.Calls.empty());
    EXPECT_EQ(controller.gameState(), GameState::None);
}

} // namespace
} // namespace game
