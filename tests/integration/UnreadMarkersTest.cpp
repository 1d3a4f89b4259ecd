// Unread markers that do not rely on colour alone, in the real game headless: the dock's dot on
// the messages button carries the number of conversations with unread lines, the same number
// of rows the conversation list marks.
#include "integration/GameDriver.h"

#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

TEST(UnreadMarkersTest, TheMessagesDotCountsTheConversationsTheListMarks) {
    GameDriver driver;
    const DriverRun run = driver.Run(
        kNewPlayerOnHome + "dump tree Main.MessageReddot\n" // 0
                           "tap Main.MessageButton\n"
                           "frames 30\n"
                           "dump tree Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot\n"); // 1
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.Output;
    int marked = 0;
    for (const nlohmann::json& row : dumps[1].value("children", nlohmann::json::array()))
        if (row.value("active", false))
            for (const nlohmann::json& part : row.value("children", nlohmann::json::array()))
                if (part.value("name", "") == "Unread" && part.value("active", false))
                    ++marked;
    ASSERT_GT(marked, 0) << dumps[1];
    ASSERT_TRUE(dumps[0].value("active", false)) << dumps[0];
    EXPECT_EQ(dumps[0]["children"][0]["text"], std::to_string(marked)) << dumps[0];
}

} // namespace
} // namespace phonetale_test
