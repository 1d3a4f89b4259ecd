// The day and ending flow in the real game, headless: a day over offers the next day, the
// desk transition shows the new date and hands over after four seconds; an ending plays its
// scenes (calendar, gate, train), the credits follow in restart mode and a yes starts over
// at the onboarding with no save. Screenshots of each step go to the screenshot folder.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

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
        Tap("NextDayPopup/Dialog/LaterButton") + "frames 2\n" + NamedDump("later-stack", "stack") +
        NamedDump("later-state", "state") + "show NextDayPopup\n" + "frames 2\n" +
        Tap("NextDayPopup/Dialog/NextDayButton") + "frames 2\n" + NamedDump("next-day-stack", "stack") +
        NamedDump("next-day-state", "state") + Shot("nextday-night") +
        // Day 2: the night shows date 1 in December, the morning date 2.
        Expect(night + "calendar01_night", true) + Expect(night + "month_12_night", true) +
        Expect(night + "month_12_R_night", false) + Expect(night + "date_night/date01_night", true) +
        Expect(night + "date_night/date02_night", false) + Expect(day + "date_day/date02_day", true) +
        Expect(day + "date_day/date01_day", false) + Expect(day + "calendar01_day", true) +
        Expect(night + "cat_night", false) + Expect(day + "cat_day", false) + Expect(day + "cup_day", true) +
        Expect(day + "laptop_day", false) + Expect(day + "chair_day", true) +
        // Before four seconds a tap does nothing; after them it hands over to the newsfeed.
        "seconds 3.5\n" + Shot("nextday-morning") + Tap("NextDayTransition/TapArea") +
        NamedDump("early-tap-stack", "stack") + "seconds 1\n" + Tap("NextDayTransition/TapArea") +
        "frames 2\n" + NamedDump("handed-over-stack", "stack"));
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 6u) << run.Output;
    // "Later" closes the popup and leaves the day over.
    EXPECT_EQ(run.Dump("later-stack"), nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_EQ(run.Dump("later-state").at("NextDay"), true);
    EXPECT_EQ(run.Dump("later-state").at("StroyDay"), 1);
    EXPECT_EQ(run.Dump("next-day-stack"),
              nlohmann::json::parse(R"(["Main", "Newsfeed", "NextDayTransition"])"));
    EXPECT_EQ(run.Dump("next-day-state").at("StroyDay"), 2);
    EXPECT_EQ(run.Dump("next-day-state").at("NextDay"), false);
    EXPECT_EQ(run.Dump("early-tap-stack"),
              nlohmann::json::parse(R"(["Main", "Newsfeed", "NextDayTransition"])"));
    EXPECT_EQ(run.Dump("handed-over-stack"), nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
}

// Finds the named node in a dumped widget tree.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name)
        return &node;
    if (node.contains("children"))
        for (const nlohmann::json& child : node["children"])
            if (const nlohmann::json* found = FindNode(child, name))
                return found;
    return nullptr;
}

bool FlagRaised(const nlohmann::json& state, int id) {
    for (const nlohmann::json& entry : state.at("Flags"))
        if (entry.at(0) == id)
            return entry.at(1).get<bool>();
    return false;
}

// Every desk of the story, the nights of days 1 to 19 and the mornings of days 2 to 20, on the real story
// (the day turned without a chat answered, so only what the story raises by itself moves): each desk prop
// shows exactly when its flag stood raised as the ended day was over. The new day's first conversations may
// raise flags as they are walked (Rainbow's seedling on day 2); the desk must not show them ahead of the
// story.
TEST(DayFlowTest, TheDeskShowsOnlyThePropsTheStoryHasRaisedOnEveryNight) {
    struct Prop {
        const char* Name;
        int Flag;
        int UnlessFlag; // 0: none
    };
    constexpr Prop kProps[] = {
        {"postcard", 70301, 0},    {"polaroid", 70302, 0},    {"spring_couplets", 70303, 0},
        {"chili01", 70306, 70307}, {"chili02", 70305, 70306}, {"chili03", 70304, 70305},
        {"notes", 70308, 0},       {"sticker01", 70309, 0},   {"sticker02", 70310, 0}};
    std::string script = kOnboarding;
    const auto label = [](const char* what, int day) {
        return what + std::string("-") + std::to_string(day);
    };
    for (int day = 1; day <= 19; ++day)
        script += NamedDump(label("before", day), "state") + "show NextDayPopup\n" + "frames 2\n" +
                  Tap("NextDayPopup/Dialog/NextDayButton") + "frames 2\n" +
                  NamedDump(label("after", day), "state") +
                  NamedDump(label("desk", day), "tree " + kScreens + "NextDayTransition/Desk") +
                  "seconds 4.2\n" + Tap("NextDayTransition/TapArea") + "frames 2\n";
    GameDriver driver;
    const DriverRun run = driver.Run(script);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 19u * 3) << run.Output;
    int raisedAtTurn = 0; // flags of these props that the new day raised before its desk showed
    for (int day = 1; day <= 19; ++day) {
        const nlohmann::json& before = run.Dump(label("before", day));
        const nlohmann::json& after = run.Dump(label("after", day));
        const nlohmann::json& desk = run.Dump(label("desk", day));
        ASSERT_EQ(after.at("StroyDay"), day + 1);
        for (const Prop& prop : kProps) {
            const bool shown =
                FlagRaised(before, prop.Flag) && !(prop.UnlessFlag && FlagRaised(before, prop.UnlessFlag));
            raisedAtTurn += FlagRaised(after, prop.Flag) && !FlagRaised(before, prop.Flag);
            for (const char* half : {"_night", "_day"}) {
                const std::string name = std::string(prop.Name) + half;
                const nlohmann::json* node = FindNode(desk, name);
                ASSERT_NE(node, nullptr) << name;
                EXPECT_EQ(node->at("active").get<bool>(), shown) << name << " after day " << day;
            }
        }
    }
    // The story does raise desk flags as a day begins (the seedling among them), so the check
    // above compared the desk against a state that differs from the new day's.
    EXPECT_GT(raisedAtTurn, 0);
}

TEST(DayFlowTest, AnEndingPlaysItsScenesAndTheCreditsStartTheGameOver) {
    GameDriver driver;
    const std::string ending = "EndingTransition/";
    const std::string tap = Tap(ending + "TapArea");
    // Ending 2: a calendar with one text, the gate, a train with three texts.
    const DriverRun run = driver.Run(
        kOnboarding + "ending 2\n" + "frames 2\n" + "key back\n" + NamedDump("after-back", "stack") +
        Shot("ending-calendar") + Expect(ending + "Scenes/CalenderScene", true) +
        Expect(ending + "Scenes/DoorScene", false) + Expect(ending + "NextLabel", false) +
        Expect(ending + "TextArrow", true) + tap + "seconds 1\n" + Shot("ending-calendar-turning") +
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
        Expect(ending + "TextArrow", false) + tap + "frames 3\n" + NamedDump("credits", "stack") +
        Shot("credits") + Tap("Credits/CloseButton") + "frames 2\n" + Shot("credits-restart-question") +
        NamedDump("restart-question", "stack") + Tap("TextPopup/Dialog/NoButton") + "frames 2\n" +
        NamedDump("answered-no", "stack") + "show Credits\n" + "frames 2\n" + Tap("Credits/CloseButton") +
        "frames 2\n" + NamedDump("viewed-credits-closed", "stack"));
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 5u) << run.Output;
    // The back key leaves the ending where it is.
    EXPECT_EQ(run.Dump("after-back"), nlohmann::json::parse(R"(["Main", "Newsfeed", "EndingTransition"])"));
    EXPECT_EQ(run.Dump("credits"), nlohmann::json::parse(R"(["Main", "Newsfeed", "Credits"])"));
    EXPECT_EQ(run.Dump("restart-question"),
              nlohmann::json::parse(R"(["Main", "Newsfeed", "Credits", "TextPopup"])"));
    // No: the credits close and the game stays.
    EXPECT_EQ(run.Dump("answered-no"), nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    // Opened for viewing, the credits close at once.
    EXPECT_EQ(run.Dump("viewed-credits-closed"), nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
}

TEST(DayFlowTest, YesAfterTheCreditsReturnsToTheOnboardingWithoutASave) {
    GameDriver driver;
    const std::string playEnding = PlayEndingTwo("ending 2");
    const DriverRun run = driver.Run(
        kOnboarding + "seconds 1.2\n" + NamedDump("saved-prefs", "prefs") + "ending 99\n" + "frames 2\n" +
        NamedDump("no-ending", "stack") + playEnding + NamedDump("credits", "stack") +
        Tap("Credits/CloseButton") + "frames 2\n" + Tap("TextPopup/Dialog/YesButton") + "frames 3\n" +
        NamedDump("restarted", "stack") + NamedDump("restarted-prefs", "prefs") + Shot("restarted"));
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 5u) << run.Output;
    EXPECT_TRUE(run.Dump("saved-prefs").contains("Save")) << run.Dump("saved-prefs");
    // An ending without a row shows nothing.
    EXPECT_EQ(run.Dump("no-ending"), nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_NE(run.Log.find("no ending row 99"), std::string::npos);
    EXPECT_EQ(run.Dump("credits"), nlohmann::json::parse(R"(["Main", "Newsfeed", "Credits"])"));
    // Every screen gone, the tables reloaded and, with no save, the onboarding again.
    EXPECT_EQ(run.Dump("restarted"), nlohmann::json::parse(R"(["Loading"])"));
    const nlohmann::json& restartedPrefs = run.Dump("restarted-prefs");
    ASSERT_TRUE(restartedPrefs.is_object()) << run.Output;
    EXPECT_FALSE(restartedPrefs.contains("Save")) << restartedPrefs;
}

TEST(DayFlowTest, TheDemoEndLinkOpensTheFeedbackForm) {
    GameDriver driver;
    const DriverRun run = driver.Run(kOnboarding + "show DemoEndPopup\n" + "frames 2\n" + Shot("demo-end") +
                                     Tap("DemoEndPopup/Dialog/LinkButton") +
                                     Tap("DemoEndPopup/Dialog/CloseButton") + NamedDump("closed", "stack"));
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // Headless, the opener writes the address to the log instead of starting a browser.
    EXPECT_NE(run.Log.find("Open URL https://"), std::string::npos) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 1u) << run.Output;
    EXPECT_EQ(run.Dump("closed"), nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
}

TEST(DayFlowTest, TheCreditsShowTheLogoOfTheGamesLanguage) {
    for (const auto& [environment, logo] : {std::pair{kChineseLocale.Environment, "UI/LogoZH"},
                                            std::pair{kEnglishLocale.Environment, "UI/LogoEN"}}) {
        GameDriver driver;
        const DriverRun run = driver.Run(kOnboarding + "show Credits\n" + "frames 2\n" +
                                             NamedDump("logo", "tree " + kScreens + "Credits/Logo"),
                                         "", environment);
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        ASSERT_EQ(run.Dumps().size(), 1u) << run.Output;
        EXPECT_EQ(run.Dump("logo").at("picture"), logo) << environment;
    }
}

} // namespace
} // namespace phonetale_test
