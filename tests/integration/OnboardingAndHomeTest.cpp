// The real game, headless, from a new player's first frame to the home screen and back again:
// onboarding, the periodic save, a restart on the same data folder, the screen stack under the
// back key and a start that fails on the content.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

struct Language : Locale {
    int Code;
    const char* Logo;
    const char* PlayerName; // typed on the onboarding screen
};

constexpr Language kEnglish{kEnglishLocale, 10, "UI/LogoEN", "Mia"};
constexpr Language kChinese{kChineseLocale, 41, "UI/LogoZH", "\xE5\xB0\x8F\xE6\x98\x8E"};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.Name;
}

std::string Shot(const std::string& name) {
    return (GameDriver::ScreenshotDir() / name).string();
}

// Types a name, confirms it, swipes once to the second avatar and confirms it; dumps along the way.
std::string OnboardingScript(const Language& language) {
    const std::string suffix = std::string("-") + language.Name + ".png";
    return "frames 2\n"
           "dump stack\n"
           "expect Loading.NameConfirmButton hidden\n"
           "tap Loading.NameInput\n"
           "type Loading.NameInput " +
           std::string(language.PlayerName) +
           "\n"
           "frames 1\n"
           "expect Loading.NameConfirmButton visible\n"
           "screenshot " +
           Shot("onboarding-name" + suffix) +
           "\n"
           "key back\n"
           "dump stack\n"
           "tap Loading.NameConfirmButton\n"
           "frames 30\n"
           "expect Loading.HelloWorld visible\n"
           "expect Loading.NameInput hidden\n"
           "dump state\n"
           "screenshot " +
           Shot("onboarding-avatar" + suffix) +
           "\n"
           "drag Loading.AvatarPageView -300 0 10\n"
           "frames 60\n"
           "screenshot " +
           Shot("onboarding-avatar-swiped" + suffix) +
           "\n"
           "tap Loading.AvatarConfirmButton\n"
           "frames 2\n"
           "dump stack\n"
           "dump prefs\n"
           "seconds 1.1\n"
           "dump prefs\n"
           "dump state\n"
           "dump tree Canvas/UIController/Main/Logo\n"
           "expect Main.NewsfeedReddot hidden\n"
           "screenshot " +
           Shot("home" + suffix) + "\n";
}

class OnboardingTest : public ::testing::TestWithParam<Language> {};

TEST_P(OnboardingTest, ANewPlayerNamesThemselvesPicksAnAvatarAndReachesHome) {
    const Language& language = GetParam();
    GameDriver driver;
    const DriverRun run = driver.Run(OnboardingScript(language), "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 8u) << run.Output;

    // Only the onboarding screen is up, and the back key leaves it there.
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Loading"])"));
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Loading"])"));
    // The name is taken as typed, in the language of the device.
    EXPECT_EQ(dumps[2]["PlayerName"], language.PlayerName);
    EXPECT_EQ(dumps[2]["Language"], language.Code);
    // After the avatar the home screen is the root with the newsfeed over it (which marks the
    // posts it shows read, so the home screen's newsfeed dot is off); the banner layer beside
    // them is in no stack, and every screen found its template.
    EXPECT_EQ(dumps[3], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_EQ(run.Log.find("no template"), std::string::npos) << run.Log;
    // No save during the home screen's first second; one once it has been up for longer.
    EXPECT_FALSE(dumps[4].contains("Save")) << dumps[4];
    EXPECT_TRUE(dumps[5].contains("Save")) << dumps[5];
    EXPECT_EQ(dumps[6]["PlayerName"], language.PlayerName);
    EXPECT_EQ(dumps[6]["PlayerAvatarIndex"], 2);
    EXPECT_EQ(dumps[7]["picture"], language.Logo);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, OnboardingTest, ::testing::Values(kEnglish, kChinese),
                         NamedByLanguage());

// The back key on the avatar step returns to the name step with the typed name kept, so a
// player can correct it.
TEST(OnboardingNameTest, TheBackKeyOnTheAvatarStepReturnsToTheName) {
    GameDriver driver;
    const DriverRun run = driver.Run("frames 2\n"
                                     "tap Loading.NameInput\n"
                                     "type Loading.NameInput Mai\n"
                                     "frames 1\n"
                                     "tap Loading.NameConfirmButton\n"
                                     "frames 30\n"
                                     "key back\n"
                                     "frames 30\n"
                                     "expect Loading.NameInput visible\n"
                                     "expect Loading.HelloWorld hidden\n"
                                     "dump tree Loading.NameInput\n"
                                     "tap Loading.NameConfirmButton\n"
                                     "frames 30\n"
                                     "expect Loading.HelloWorld visible\n"
                                     "dump tree Loading.HelloWorld\n"
                                     "tap Loading.AvatarConfirmButton\n"
                                     "frames 5\n"
                                     "dump state\n",
                                     "", kEnglish.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.Output;
    EXPECT_NE(dumps[0].dump().find("Mai"), std::string::npos) << dumps[0];
    EXPECT_EQ(dumps[2].at("PlayerName"), "Mai");
    EXPECT_EQ(dumps[1].at("text"), "Welcome to the Nest, Mai.");
}

TEST(OnboardingNameTest, TheGreetingOmitsTheBlankLeftByTheLengthLimit) {
    GameDriver driver;
    const DriverRun run = driver.Run("frames 2\n"
                                     "tap Loading.NameInput\n"
                                     "type Loading.NameInput Maximiliana Featherstonehaugh\n"
                                     "frames 1\n"
                                     "tap Loading.NameConfirmButton\n"
                                     "frames 30\n"
                                     "dump tree Loading.HelloWorld\n"
                                     "tap Loading.AvatarConfirmButton\n"
                                     "frames 5\n"
                                     "dump state\n",
                                     "", kEnglish.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.Output;
    EXPECT_EQ(dumps[0].at("text"), "Welcome to the Nest, Maximiliana.");
    // The stored name stays as the field kept it.
    EXPECT_EQ(dumps[1].at("PlayerName"), "Maximiliana ");
}

TEST(HomeScreenTest, ARestartLandsOnHomeWithTheSavedPlayer) {
    GameDriver driver;
    ASSERT_EQ(driver.Run(OnboardingScript(kEnglish), "", kEnglish.Environment).ExitCode, 0);

    // Quitting and starting again: the save is installed and play begins on the home screen.
    const DriverRun again = driver.Run("frames 2\n"
                                       "dump stack\n"
                                       "dump state\n"
                                       "tap Main.MessageButton\n"
                                       "frames 2\n"
                                       "dump stack\n"
                                       "restart\n"
                                       "frames 2\n"
                                       "dump stack\n"
                                       "dump tree Canvas/UIController\n");
    ASSERT_EQ(again.ExitCode, 0) << again.Log;
    const std::vector<nlohmann::json> dumps = again.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << again.Output;
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_EQ(dumps[1]["PlayerName"], "Mia");
    EXPECT_EQ(dumps[1]["PlayerAvatarIndex"], 2);
    // The message button stacks the conversation list in place of the newsfeed. (The back key
    // would quit the game from the newsfeed.)
    EXPECT_EQ(dumps[2], nlohmann::json::parse(R"(["Main", "MessageList"])"));
    // Every screen destroyed and the machine run again: a fresh home screen, newsfeed and banner
    // layer, the old ones gone at the end of that frame.
    EXPECT_EQ(dumps[3], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    ASSERT_TRUE(dumps[4].contains("children"));
    EXPECT_EQ(dumps[4]["children"].size(), 3u) << dumps[4];
}

TEST(HomeScreenTest, AResetBringsBackTheOnboarding) {
    GameDriver driver;
    ASSERT_EQ(driver.Run(OnboardingScript(kEnglish), "", kEnglish.Environment).ExitCode, 0);
    const DriverRun reset = driver.Run("frames 2\nreset\nframes 2\ndump stack\n");
    ASSERT_EQ(reset.ExitCode, 0) << reset.Log;
    EXPECT_EQ(reset.Dumps().at(0), nlohmann::json::parse(R"(["Loading"])"));
    const DriverRun next = driver.Run("frames 2\ndump stack\ndump prefs\n");
    EXPECT_EQ(next.Dumps().at(0), nlohmann::json::parse(R"(["Loading"])"));
    EXPECT_FALSE(next.Dumps().at(1).contains("Save"));
}

TEST(StartupTest, AMissingTableStopsTheStartAndTheHeadlessRunFails) {
    GameDriver driver;
    const std::filesystem::path empty = driver.DataDir() / "no-content";
    std::filesystem::create_directories(empty);
    const DriverRun run = driver.Run("frames 2\n", "--assets '" + empty.string() + "'");
    EXPECT_NE(run.ExitCode, 0);
    EXPECT_NE(run.Log.find("ERROR: CSV not found : LocalizationText"), std::string::npos) << run.Log;
}

} // namespace
} // namespace phonetale_test

#include "engine/app/App.h"
#include "engine/scene/Object.h"
#include "engine/text/Text.h"
#include "game/GameScene.h"

namespace phonetale_test {
namespace {

TEST(StartupTest, TheErrorScreenShowsTheFaultInsteadOfABlankWindow) {
    GameDriver driver; // for its fresh data folder
    const std::filesystem::path empty = driver.DataDir() / "no-content";
    std::filesystem::create_directories(empty);
    engine::AppOptions options;
    options.Headless = true;
    options.DataDir = driver.DataDir().string();
    options.AssetsDir = empty.string();
    engine::App app(options);
    const engine::Result<void> started = app.Start();
    ASSERT_TRUE(started) << started.Error();
    const engine::Result<void> result = game::BuildGameScene(app.GetScene(), app.Canvas(), app.DataDir());
    ASSERT_FALSE(result.Ok());
    EXPECT_EQ(result.Error(), "CSV not found : LocalizationText");
    engine::Object* screen = app.Canvas().Find("StartupError/Message");
    ASSERT_NE(screen, nullptr);
    const engine::Text* text = screen->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetText().find("CSV not found : LocalizationText"), std::string::npos);
    app.Step();
    EXPECT_TRUE(app.Screenshot(GameDriver::ScreenshotDir() / "startup-error.png"));
}

} // namespace
} // namespace phonetale_test

namespace phonetale_test {
namespace {

// A game whose app is still alive when the process exits (as a benchmark keeps it, in static
// storage) shuts down before the audio device and the analytics sinks it uses are destroyed:
// the exit is clean instead of a double free.
TEST(StartupTest, AGameStillRunningAtProcessExitShutsDownCleanly) {
    GameDriver driver; // for its fresh data folder
    const std::string dataDir = driver.DataDir().string();
    // A fresh process for the game, not a fork of this one (whose other tests' threads are gone
    // in a fork).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::unique_ptr<engine::App> app;
            engine::AppOptions options;
            options.Headless = true;
            options.DataDir = dataDir;
            app = std::make_unique<engine::App>(options);
            if (!app->Start() || !game::BuildGameScene(app->GetScene(), app->Canvas(), app->DataDir()).Ok())
                std::_Exit(3);
            app->Step();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace phonetale_test
