#include "game/authoring/Explorer.h"

#include "AuthoringFixture.h"

#include <gtest/gtest.h>

namespace game::authoring {
namespace {

using game::testing::LittleStory;
using game::testing::StoryContent;

ExploreReport ExploreOf(const StoryContent& content, ExploreOptions options = {}) {
    content.Write();
    std::vector<Diagnostic> problems;
    const auto set = ContentSet::Load(content.Root(), problems);
    EXPECT_TRUE(set->Complete());
    return Explore(*set, options);
}

std::vector<std::string> Commands(const std::vector<ExploreAction>& path) {
    std::vector<std::string> out;
    for (const ExploreAction& action : path)
        out.push_back(ConsoleCommand(action));
    return out;
}

TEST(Explorer, ReachesEachEndingWithTheChoicesThatLeadThere) {
    StoryContent content;
    LittleStory(content);
    const ExploreReport report = ExploreOf(content);
    EXPECT_TRUE(report.Exhaustive);
    EXPECT_TRUE(report.Complete());
    ASSERT_EQ(report.Endings.size(), 2u);
    // Answer A (node 2) raises flag 500, which ending 1 waits for; B leads to ending 2.
    const auto first = Commands(report.Endings.at(1));
    const auto second = Commands(report.Endings.at(2));
    EXPECT_NE(std::find(first.begin(), first.end(), "select 30001 2"), first.end());
    EXPECT_NE(std::find(second.begin(), second.end(), "select 30001 3"), second.end());
    EXPECT_EQ(first.back(), "nextday");
    // Achievement 1 comes with day 2, achievement 2 with the like.
    ASSERT_TRUE(report.Achievements.contains(2));
    EXPECT_EQ(Commands(report.Achievements.at(2)).back(), "like 1001");
    EXPECT_TRUE(report.Achievements.contains(1));
    EXPECT_TRUE(report.FlagsNeverRaised.empty());
    EXPECT_TRUE(report.NodesNeverReached.empty());
    EXPECT_EQ(report.DeadEndCount, 0u);
}

// Each ending of the little story is reached by one answer, then publishing or skipping, then
// liking the post or not: four paths each. Answer B also brings a post of its own, so the run to
// ending 1 (answer A) leaves its text unseen.
TEST(Explorer, CountsThePathsToEachEndingAndTheTextARunShows) {
    StoryContent content;
    LittleStory(content);
    content.Row("LocalizationText", "2003,只在乙,Only on B")
        .Post(1003, 30001)
        .Trigger("MESSAGEOPTION", 3, "POST", 1003);
    const ExploreReport report = ExploreOf(content);
    ASSERT_TRUE(report.Exhaustive);
    ASSERT_EQ(report.PerEnding.size(), 2u);
    EXPECT_EQ(report.PerEnding.at(1).Paths, 4.0);
    EXPECT_EQ(report.PerEnding.at(2).Paths, 4.0);
    // Story texts: post bodies 2001 to 2003, the comment 2002, chat lines 7001 to 7004 and the
    // endings' calendar text 7005: eight distinct ids.
    EXPECT_EQ(report.PerEnding.at(1).TextTotal, 8u);
    EXPECT_EQ(report.PerEnding.at(1).TextShown, 7u);
    EXPECT_EQ(report.PerEnding.at(2).TextShown, 8u);
}

TEST(Explorer, MergesStatesThatDifferOnlyInAFlagNothingReads) {
    StoryContent content;
    LittleStory(content);
    // Flag 900 is raised by answer A and read by no row; flags 500 and 501 decide the endings.
    content.Trigger("MESSAGEOPTION", 2, "FLAG", 900);
    const ExploreReport with = ExploreOf(content);
    StoryContent plain;
    LittleStory(plain);
    const ExploreReport without = ExploreOf(plain);
    EXPECT_EQ(with.States, without.States);
    EXPECT_TRUE(with.FlagsRaised.contains(900));
}

TEST(Explorer, ReportsADayThatCannotBeFinished) {
    // Answer B becomes node 8, which raises nothing: day 2 after it has no ending and nothing
    // left to do.
    StoryContent broken;
    LittleStory(broken);
    broken.Script("Chat1", R"({"ID": 401, "Contents": [
  {"Account": 30001, "NodeID": 1, "TID": 7001, "Links": [2, 8], "Frame": "Normal", "IsHead": true},
  {"Account": 20101, "NodeID": 2, "TID": 7002, "Links": [4], "Frame": "Normal"},
  {"Account": 20101, "NodeID": 8, "TID": 7003, "Links": [4], "Frame": "Normal"},
  {"Account": 30001, "NodeID": 4, "TID": 7004, "Links": [], "Frame": "Normal"}]})");
    const ExploreReport report = ExploreOf(broken);
    EXPECT_EQ(report.DeadEndCount, 1u);
    ASSERT_EQ(report.DeadEnds.size(), 1u);
    const auto path = Commands(report.DeadEnds[0]);
    EXPECT_NE(std::find(path.begin(), path.end(), "select 30001 8"), path.end());
    EXPECT_EQ(path.back(), "nextday");
    EXPECT_FALSE(report.Complete());
    EXPECT_EQ(report.EndingsMissed, std::vector<int32_t>{2});
    EXPECT_TRUE(std::find(report.FlagsNeverRaised.begin(), report.FlagsNeverRaised.end(), 501) !=
                report.FlagsNeverRaised.end());
}

TEST(Explorer, StopsAtItsStateBoundAndSaysSo) {
    StoryContent content;
    LittleStory(content);
    const ExploreReport full = ExploreOf(content);
    ASSERT_GT(full.States, 2u);
    ExploreOptions options;
    options.MaxStates = 2;
    const ExploreReport bounded = ExploreOf(content, options);
    EXPECT_EQ(bounded.States, 2u);
    EXPECT_FALSE(bounded.Exhaustive);
    options.MaxStates = full.States;
    EXPECT_TRUE(ExploreOf(content, options).Exhaustive);
}

} // namespace
} // namespace game::authoring
