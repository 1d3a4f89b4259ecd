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
        kNewPlayerOnHome + "mark messages-dot\n"
                           "dump tree Main.MessageReddot\n"
                           "tap Main.MessageButton\n"
                           "frames 30\n"
                           "mark conversation-rows\n"
                           "dump tree Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 2u) << run.Output;
    int marked = 0;
    for (const nlohmann::json& row : run.Dump("conversation-rows").value("children", nlohmann::json::array()))
        if (row.value("active", false))
            for (const nlohmann::json& part : row.value("children", nlohmann::json::array()))
                if (part.value("name", "") == "Unread" && part.value("active", false))
                    ++marked;
    ASSERT_GT(marked, 0) << run.Dump("conversation-rows");
    ASSERT_TRUE(run.Dump("messages-dot").value("active", false)) << run.Dump("messages-dot");
    EXPECT_EQ(run.Dump("messages-dot").at("children").at(0).at("text"), std::to_string(marked))
        << run.Dump("messages-dot");
}

} // namespace
} // namespace phonetale_test
