// The settings' achievement list and save slot list in the real game, headless, in both
// languages: three of the sixteen achievements earned read 19% with their icons, the others
// locked, and a second opening makes no new rows; two slots are added, the first removed (its
// row leaves at once) and the second restored, which restarts the game into that slot's day.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

const std::string kScreens = "Canvas/UIController/";

using Language = Locale;

// A new player named Mia on the home screen once day 1's banners have passed.
const std::string kOnboarding = "frames 2\n"
                                "tap Loading.NameInput\n"
                                "type Loading.NameInput Mia\n"
                                "tap Loading.NameConfirmButton\n"
                                "frames 30\n"
                                "tap Loading.AvatarConfirmButton\n"
                                "seconds 25\n";

std::string Shot(const std::string& name) {
    return "screenshot " + (GameDriver::ScreenshotDir() / (name + ".png")).string() + "\n";
}

std::string Tap(const std::string& path) {
    return "tap " + kScreens + path + "\n";
}

// Answers yes to the confirmation question on show.
const std::string kYes = "frames 3\ntap TextPopup.yesButton\nframes 3\n";

class SideScreensTest : public ::testing::TestWithParam<Language> {};

TEST_P(SideScreensTest, TheAchievementListShowsTheEarnedShareAndReusesItsRows) {
    const Language& language = GetParam();
    GameDriver driver;
    const std::string content = kScreens + "AchievementPopup/Panel/ScrollView/Content";
    // The three achievements' banners pass before the list opens.
    const DriverRun run =
        driver.Run(kOnboarding + "special 60002\nspecial 60080\nspecial 60081\nseconds 3.5\n" +
                       Shot(std::string("banner-") + language.Name) + "seconds 16.5\n" +
                       "tap Main.SettingButton\nseconds 1\n" + Tap("Setting/Rows/Content/AchievementButton") +
                       "seconds 1\n" + "expect AchievementPopup.Percent text=19%\n" +
                       Shot(std::string("achievements-") + language.Name) + "dump stack\n" + "dump tree " +
                       content + "\n" + "key back\nframes 3\n" + "dump stack\n" +
                       Tap("Setting/Rows/Content/AchievementButton") + "frames 3\n" + "dump tree " + content +
                       "\n" + Tap("AchievementPopup/Panel/CloseButton") + "frames 3\n" + "dump stack\n",
                   "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.Output;
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Setting", "AchievementPopup"])"));
    const nlohmann::json& rows = dumps[1]["children"];
    ASSERT_EQ(rows.size(), 16u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        char icon[40];
        std::snprintf(icon, sizeof icon, "Achievement/Achievement%03d", int(i + 1));
        EXPECT_EQ(rows[i]["children"][0]["picture"], i < 3 ? icon : "Achievement/Disabled") << i;
    }
    // The back key and the close button both return to the settings; the rows are made once.
    EXPECT_EQ(dumps[2], nlohmann::json::parse(R"(["Main", "Setting"])"));
    EXPECT_EQ(dumps[3]["children"].size(), 16u);
    EXPECT_EQ(dumps[4], nlohmann::json::parse(R"(["Main", "Setting"])"));
}

// The day ends and the next begins; its banners pass.
std::string NextDay(int day) {
    return "special " + std::to_string(60040 + day) + "\nshow NextDayPopup\nframes 3\n" +
           Tap("NextDayPopup/Dialog/NextDayButton") + "seconds 5\n" + Tap("NextDayTransition/TapArea") +
           "seconds 30\n";
}

TEST_P(SideScreensTest, SlotsAreAddedRemovedAndRestoredIntoTheirDay) {
    const Language& language = GetParam();
    GameDriver driver;
    const std::string list = kScreens + "RecorderList/ScrollView/Content";
    const std::string open =
        "tap Main.SettingButton\nseconds 1\n" + Tap("Setting/Rows/Content/RecordButton") + "seconds 1\n";
    const std::string close = "key back\nframes 3\n" + Tap("Setting/Header/CloseButton") + "frames 3\n";
    // Slot 1 on day 1, slot 2 on day 2; then day 3 begins.
    const std::string script = kOnboarding + open + Shot(std::string("records-empty-") + language.Name) +
                               Tap("RecorderList/AddButton") + kYes + "dump tree " + list + "\n" +
                               "key back\nframes 3\n" + "dump stack\n" + Tap("Setting/Header/CloseButton") +
                               "frames 3\n" + NextDay(1) + open + Tap("RecorderList/AddButton") + kYes +
                               "dump state\n" + Shot(std::string("records-") + language.Name) + "dump tree " +
                               list + "\n" + close + NextDay(2) + "dump state\n" + open +
                               // The first slot goes: its row leaves the list at once.
                               "tap " + list + "/Record1/RemoveButton\n" + kYes + "dump tree " + list + "\n" +
                               "dump prefs\n" +
                               // Restoring the second restarts the game into day 2; the slot stays.
                               "tap " + list + "/Record2/ReadButton\n" + kYes + "frames 5\n" +
                               "dump stack\n" + "dump state\n" + "dump prefs\n";
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 10u) << run.Output;

    const nlohmann::json& first = dumps[0]["children"];
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]["name"], "Record1");
    EXPECT_NE(first[0].dump().find(" - DAY1"), std::string::npos) << first[0];
    EXPECT_NE(first[0].dump().find("\"Mia\""), std::string::npos) << first[0];
    // The back key returns to the settings.
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Main", "Setting"])"));

    const nlohmann::json& saved = dumps[2];
    ASSERT_EQ(saved["StroyDay"], 2);
    // Newest first.
    const nlohmann::json& two = dumps[3]["children"];
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0]["name"], "Record2");
    EXPECT_NE(two[0].dump().find(" - DAY2"), std::string::npos) << two[0];
    EXPECT_EQ(two[1]["name"], "Record1");
    EXPECT_EQ(dumps[4]["StroyDay"], 3);

    const nlohmann::json& left = dumps[5]["children"];
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["name"], "Record2");
    EXPECT_FALSE(dumps[6].contains("Record001"));
    EXPECT_TRUE(dumps[6].contains("Record002"));
    EXPECT_EQ(dumps[6]["RecordMax"], 2);

    // Home on day 2 with the slot's posts, conversations and flags.
    EXPECT_EQ(dumps[7].front(), "Main");
    const nlohmann::json& restored = dumps[8];
    EXPECT_EQ(restored["StroyDay"], 2);
    EXPECT_EQ(restored["PostList"].size(), saved["PostList"].size());
    EXPECT_EQ(restored["MessageList"].size(), saved["MessageList"].size());
    EXPECT_EQ(restored["Flags"], saved["Flags"]);
    EXPECT_LT(restored["PostList"].size(), dumps[4]["PostList"].size());
    EXPECT_TRUE(dumps[9].contains("Record002"));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, SideScreensTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test
