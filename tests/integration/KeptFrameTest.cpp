// The real game drawn into a kept frame, where each frame redraws only what changed, shows what
// the game drawn whole shows, frame after frame: the newsfeed dragged and gliding under the
// day's banners, a picture's popup opening and closing, a chat with its typing indicator.
#include "GameDriver.h"
#include "engine/app/App.h"
#include "engine/app/ScriptRunner.h"
#include "engine/render/Renderer.h"
#include "game/GameScene.h"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace phonetale_test {
namespace {

const std::string kFeed = "Canvas/UIController/Newsfeed/MainScrollView";
const std::string kChat = "Canvas/UIController/Message";

const std::string kScript =
    kNewPlayerOnHome + "press " + kFeed +
    "\n"
    "move 0 90 12\n"
    "move 0 -40 6\n"
    "release\n"
    "frames 40\n"
    "tap " +
    kFeed +
    "/PostRoots/PostCard/Picture\n"
    "frames 20\n"
    "tap " +
    kFeed +
    "/PostRoots/PostCard/Picture\n"
    "frames 20\n"
    "tap Main.MessageButton\n"
    "frames 30\n"
    "tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102\n"
    "frames 40\n"
    "tap " +
    kChat +
    "/ChatArea/OptionLayout/OptionContent/Option0\n"
    "seconds 2\n";

// The largest difference of a channel between the two frames, and where.
struct Difference {
    int Largest = 0, X = 0, Y = 0;
};
Difference Compare(SDL_Surface* a, SDL_Surface* b) {
    Difference difference;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w * 4; ++x) {
            const int one = static_cast<const uint8_t*>(a->pixels)[y * a->pitch + x];
            const int two = static_cast<const uint8_t*>(b->pixels)[y * b->pitch + x];
            if (std::abs(one - two) > difference.Largest)
                difference = {std::abs(one - two), x / 4, y};
        }
    return difference;
}

// Plays the script in this process, comparing the two ways of drawing after every frame; the
// exit status says how it went.
int PlayComparingFrames(const std::string& dataDir, const std::string& shots) {
    engine::AppOptions options;
    options.Headless = true;
    options.DataDir = dataDir;
    engine::App app(options);
    if (!app.Start() || !game::BuildGameScene(app.GetScene(), app.Canvas(), app.DataDir()).Ok())
        return 3;
    auto kept = engine::Renderer::Offscreen(options.Width, options.Height);
    auto whole = engine::Renderer::Offscreen(options.Width, options.Height);
    engine::ScriptRunner runner(app);
    std::ostringstream output;
    runner.SetOutput(output);
    std::istringstream script(kScript);
    runner.Begin(script, "kept-frame");
    int frames = 0, moved = 0, partial = 0;
    std::optional<int> status;
    engine::DrawList list;
    while (!(status = runner.Advance())) {
        app.GetScene().BuildDrawList(list);
        const bool presented = kept->DrawChanges(list, app.ClearColor, app.BorderColor);
        if (presented)
            kept->Present();
        // A list the same as the last, quad for quad, shows the same pixels: nothing to compare
        // when the kept frame presented nothing either.
        if (!whole->Changed(list) && !presented)
            continue;
        whole->BeginFrame(app.ClearColor, app.BorderColor);
        whole->Draw(list);
        moved += kept->LastPlan().Shift;
        partial += kept->LastPlan().Draw == engine::FramePlan::Kind::Partial;
        SDL_Surface* a = kept->ReadPixels();
        SDL_Surface* b = whole->ReadPixels();
        const Difference difference = Compare(a, b);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
        ++frames;
        if (difference.Largest > 2) {
            kept->SavePng(shots + "/kept-frame-damage.png");
            whole->SavePng(shots + "/kept-frame-whole.png");
            std::fprintf(stderr, "frame %d differs by %d at %d,%d\n", frames, difference.Largest,
                         difference.X, difference.Y);
            return 1;
        }
    }
    if (*status != 0)
        return 4;
    std::fprintf(stderr, "%d frames: %d moved, %d partial\n", frames, moved, partial);
    // The sequence went through the kept frame's ways: moved pixels and small damage.
    return moved >= 10 && partial >= 40 ? 0 : 5;
}

TEST(KeptFrameTest, TheGameDrawnByItsDamageShowsWhatItShowsDrawnWhole) {
    GameDriver driver; // for its fresh data folder
    const std::string dataDir = driver.DataDir().string();
    const std::string shots = GameDriver::ScreenshotDir().string();
    // A fresh process: the game's controllers are single instances for a whole process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::_Exit(PlayComparingFrames(dataDir, shots)), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace phonetale_test
