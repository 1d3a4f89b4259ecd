// Starting the real game on a later story day, for authors: `--day N` plays the first answers up
// to day N on the story engine and opens the game there; `--choices FILE` plays a console script
// first; a folder holding a player's save is never played over.
#include "integration/GameDriver.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

bool FlagRaised(const nlohmann::json& state, int id) {
    for (const nlohmann::json& entry : state.at("Flags"))
        if (entry.at(0) == id)
            return entry.at(1).get<bool>();
    return false;
}

TEST(DayStartTest, TheGameOpensOnTheDayReachedAlongTheFirstAnswers) {
    GameDriver driver;
    const DriverRun run = driver.Run("frames 2\ndump stack\ndump state\n", "--day 17");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.Output;
    // Home, not the onboarding: the save was there at the start.
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_EQ(dumps[1].at("StroyDay"), 17);
    EXPECT_EQ(dumps[1].at("NextDay"), false);
    // Day 1's first answer to Cate is the address (GaveAddress, 70001), not "later" (70002).
    EXPECT_TRUE(FlagRaised(dumps[1], 70001));
    EXPECT_FALSE(FlagRaised(dumps[1], 70002));
    // The days behind were lived: every line before today's is read.
    int unreadBefore = 0;
    for (const nlohmann::json& conversation : dumps[1].at("MessageList"))
        for (const nlohmann::json& line : conversation.at("HistoryMessage"))
            unreadBefore += !line.at("Read").get<bool>();
    EXPECT_EQ(unreadBefore, 0);
}

TEST(DayStartTest, AChoicesFileIsPlayedFirstAndAPlayersSaveIsNeverReplaced) {
    GameDriver driver;
    const std::filesystem::path choices =
        driver.DataDir().parent_path() / (driver.DataDir().filename().string() + "-choices.txt");
    std::ofstream(choices) << "# Cate gets a 'later' on day 1\ninit\nselect 20102 500208\n";
    const DriverRun started = driver.Run("frames 2\ndump state\n", "--day 3 --choices " + choices.string());
    ASSERT_EQ(started.ExitCode, 0) << started.Log;
    ASSERT_EQ(started.Dumps().size(), 1u) << started.Output;
    EXPECT_EQ(started.Dumps()[0].at("StroyDay"), 3);
    EXPECT_TRUE(FlagRaised(started.Dumps()[0], 70002));
    EXPECT_FALSE(FlagRaised(started.Dumps()[0], 70001));
    // A second day start replaces the first (the folder holds no player's save).
    const DriverRun again = driver.Run("frames 2\ndump state\n", "--day 4");
    ASSERT_EQ(again.ExitCode, 0) << again.Log;
    EXPECT_EQ(again.Dumps().at(0).at("StroyDay"), 4);

    GameDriver player;
    const DriverRun onboarding = player.Run(kNewPlayerOnHome);
    ASSERT_EQ(onboarding.ExitCode, 0) << onboarding.Log;
    const DriverRun refused = player.Run("frames 2\n", "--day 5");
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_NE(refused.Log.find("holds a player's save"), std::string::npos) << refused.Log;
    const DriverRun kept = player.Run("frames 2\ndump state\n");
    ASSERT_EQ(kept.ExitCode, 0) << kept.Log;
    EXPECT_EQ(kept.Dumps().at(0).at("StroyDay"), 1);
    std::filesystem::remove(choices);
}

TEST(DayStartTest, BadDayOptionsAreUsageErrors) {
    GameDriver driver;
    EXPECT_EQ(driver.Run("", "--day seventeen").ExitCode, 2);
    EXPECT_EQ(driver.Run("", "--choices x.txt").ExitCode, 2);
    const DriverRun first = driver.Run("", "--day 1");
    EXPECT_EQ(first.ExitCode, 1);
    EXPECT_NE(first.Log.find("day 1 is a new game"), std::string::npos) << first.Log;
}

} // namespace
} // namespace phonetale_test
