// The day and ending flow in the real game, headless: a day over offers the next day, the
// desk transition shows the new date and hands over after four seconds; an ending plays its
// scenes (calendar, gate, train), the credits follow in restart mode and a yes starts over
// at the onboarding with no save. Screenshots of each step go to the screenshot folder.
#include "integration/GameDriver.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace phonetale_test {
namespace {

const std::string kScreens = "Canvas/UIController/";

std::string Shot(const std::string& name) {
    return "screenshot " + (GameDriver::ScreenshotDir() / (name + ".png")).string() + "\n";
}

std::string Tap(const std::string& path) {
    return "tap " + kScreens + path + "\n";
}

std::string Expect(const std::string& path, bool visible) {
    return "expect " + kScreens + path + (visible ? " visible\n" : " hidden\n");
}

// A new player named Mia on the home screen.
const std::string kOnboarding = "frames 2\n"
                                "tap Loading.NameInput\n"
                                "type Loading.NameInput Mia\n"
                                "tap Loading.NameConfirmButton\n"
                                "frames 30\n"
                                "tap Loading.AvatarConfirmButton\n"
                                "frames 5\n";

TEST(DayFlowTest, AFinishedDayMovesOnThroughTheDeskTransition) {
    GameDriver driver;
    const std::string night = "NextDayTransition/Desk/Night/";
    const std::string day = "NextDayTransition/Desk/Day/";
    const DriverRun run = driver.Run(
        kOnboarding + "special 60041\n" + "show NextDayPopup\n" + "frames 3\n" + Shot("nextday-popup") +
        Tap("NextDayPopup/Dialog/LaterButton") + "frames 2\n" + "dump stack\n" + "dump state\n" +
        "show NextDayPopup\n" + "frames 2\n" + Tap("NextDayPopup/Dialog/NextDayButton") + "frames 2\n" +
        "dump stack\n" + "dump state\n" + Shot("nextday-night") +
        // Day 2: the night shows date 1 in December, the morning date 2.
        Expect(night + "calendar01_night", true) + Expect(night + "month_12_night", true) +
        Expect(night + "month_12_R_night", false) + Expect(night + "date_night/date01_night", true) +
        Expect(night + "date_night/date02_night", false) + Expect(day + "date_day/date02_day", true) +
        Expect(day + "date_day/date01_day", false) + Expect(day + "calendar01_day", true) +
        Expect(night + "cat_night", false) + Expect(day + "cat_day", false) + Expect(day + "cup_day", true) +
        Expect(day + "laptop_day", false) + Expect(day + "chair_day", true) +
        // Before four seconds a tap does nothing; after them it hands over to the newsfeed.
        "seconds 3.5\n" + Shot("nextday-morning") + Tap("NextDayTransition/TapArea") + "dump stack\n" +
        "seconds 1\n" + Tap("NextDayTransition/TapArea") + "frames 2\n" + "dump stack\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 6u) << run.Output;
    // "Later" closes the popup and leaves the day over.
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_EQ(dumps[1]["NextDay"], true);
    EXPECT_EQ(dumps[1]["StroyDay"], 1);
    EXPECT_EQ(dumps[2], nlohmann::json::parse(R"(["Main", "Newsfeed", "NextDayTransition"])"));
    EXPECT_EQ(dumps[3]["StroyDay"], 2);
    EXPECT_EQ(dumps[3]["NextDay"], false);
    EXPECT_EQ(dumps[4], nlohmann::json::parse(R"(["Main", "Newsfeed", "NextDayTransition"])"));
    EXPECT_EQ(dumps[5], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
}

TEST(DayFlowTest, AnEndingPlaysItsScenesAndTheCreditsStartTheGameOver) {
    GameDriver driver;
    const std::string ending = "EndingTransition/";
    const std::string tap = Tap(ending + "TapArea");
    // Ending 2: a calendar with one text, the gate, a train with three texts.
    const DriverRun run = driver.Run(
        kOnboarding + "ending 2\n" + "frames 2\n" + "key back\n" + "dump stack\n" + Shot("ending-calendar") +
        Expect(ending + "Scenes/CalenderScene", true) + Expect(ending + "Scenes/DoorScene", false) +
        Expect(ending + "NextLabel", false) + Expect(ending + "TextArrow", true) + tap + "seconds 1\n" +
        Shot("ending-calendar-turning") +
        // Within two seconds of the turn a tap does nothing.
        tap + Expect(ending + "Scenes/CalenderScene", true) + Expect(ending + "NextLabel", false) +
        "seconds 1.2\n" + tap + "seconds 1.5\n" + Shot("ending-calendar-text") +
        Expect(ending + "NextLabel", true) + "seconds 0.6\n" + tap + "frames 2\n" +
        Expect(ending + "Scenes/GateScene", true) + Expect(ending + "Scenes/GateScene/Card_Hand", true) +
        Shot("ending-gate") +
        // Dropped short of the reader the card goes back; held on it the gate opens.
        "drag " + kScreens + ending + "Scenes/GateScene/Card 0 200 5\n" + "frames 2\n" +
        Expect(ending + "Scenes/GateScene", true) + "drag " + kScreens + ending +
        "Scenes/GateScene/Card -32 422 20\n" + "frames 2\n" + Expect(ending + "Scenes/TrainScene", true) +
        Expect(ending + "Scenes/TrainScene/ticket", true) + Expect(ending + "TextArrow", true) + tap +
        "seconds 2.1\n" + tap + "seconds 2.1\n" + tap + "seconds 2.1\n" + Shot("ending-train") +
        Expect(ending + "TextArrow", false) + tap + "frames 3\n" + "dump stack\n" + Shot("credits") +
        Tap("Credits/CloseButton") + "frames 2\n" + Shot("credits-restart-question") + "dump stack\n" +
        Tap("TextPopup/Dialog/NoButton") + "frames 2\n" + "dump stack\n" + "show Credits\n" + "frames 2\n" +
        Tap("Credits/CloseButton") + "frames 2\n" + "dump stack\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.Output;
    // The back key leaves the ending where it is.
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed", "EndingTransition"])"));
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Main", "Newsfeed", "Credits"])"));
    EXPECT_EQ(dumps[2], nlohmann::json::parse(R"(["Main", "Newsfeed", "Credits", "TextPopup"])"));
    // No: the credits close and the game stays.
    EXPECT_EQ(dumps[3], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    // Opened for viewing, the credits close at once.
    EXPECT_EQ(dumps[4], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
}

TEST(DayFlowTest, YesAfterTheCreditsReturnsToTheOnboardingWithoutASave) {
    GameDriver driver;
    const std::string ending = "EndingTransition/";
    const std::string tap = Tap(ending + "TapArea");
    const std::string wait = "seconds 2.1\n";
    // Ending 2 tapped through at the pace it allows.
    const std::string playEnding = "ending 2\n"
                                   "frames 2\n" +
                                   tap + wait + tap + wait + tap + "frames 2\n" + "drag " + kScreens +
                                   ending + "Scenes/GateScene/Card -32 422 20\n" + "frames 2\n" + tap + wait +
                                   tap + wait + tap + wait + tap + "frames 2\n";
    const DriverRun run =
        driver.Run(kOnboarding + "seconds 1.2\n" + "dump prefs\n" + "ending 99\n" + "frames 2\n" +
                   "dump stack\n" + playEnding + "dump stack\n" + Tap("Credits/CloseButton") + "frames 2\n" +
                   Tap("TextPopup/Dialog/YesButton") + "frames 3\n" + "dump stack\n" + "dump prefs\n" +
                   Shot("restarted"));
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.Output;
    EXPECT_TRUE(dumps[0].contains("Save")) << dumps[0];
    // An ending without a row shows nothing.
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_NE(run.Log.find("no ending row 99"), std::string::npos);
    EXPECT_EQ(dumps[2], nlohmann::json::parse(R"(["Main", "Newsfeed", "Credits"])"));
    // Every screen gone, the tables reloaded and, with no save, the onboarding again.
    EXPECT_EQ(dumps[3], nlohmann::json::parse(R"(["Loading"])"));
    EXPECT_FALSE(dumps[4].contains("Save")) << dumps[4];
}

TEST(DayFlowTest, TheDemoEndLinkOpensTheFeedbackForm) {
    GameDriver driver;
    const DriverRun run = driver.Run(kOnboarding + "show DemoEndPopup\n" + "frames 2\n" + Shot("demo-end") +
                                     Tap("DemoEndPopup/Dialog/LinkButton") +
                                     Tap("DemoEndPopup/Dialog/CloseButton") + "dump stack\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // Headless, the opener writes the address to the log instead of starting a browser.
    EXPECT_NE(run.Log.find("Open URL https://"), std::string::npos) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u) << run.Output;
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
}

TEST(DayFlowTest, TheCreditsShowTheLogoOfTheGamesLanguage) {
    for (const auto& [environment, logo] : {std::pair{"LC_ALL=zh_TW.UTF-8 LANG=zh_TW.UTF-8", "UI/LogoZH"},
                                            std::pair{"LC_ALL=en_US.UTF-8 LANG=en_US.UTF-8", "UI/LogoEN"}}) {
        GameDriver driver;
        const DriverRun run = driver.Run(kOnboarding + "show Credits\n" + "frames 2\n" + "dump tree " +
                                             kScreens + "Credits/Logo\n",
                                         "", environment);
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        const auto dumps = run.Dumps();
        ASSERT_EQ(dumps.size(), 1u) << run.Output;
        EXPECT_EQ(dumps[0]["picture"], logo) << environment;
    }
}

} // namespace
} // namespace phonetale_test
