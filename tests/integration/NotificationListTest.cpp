// The notification list in the real game, headless: opened from home on day 1's four post
// notifications, newest at the top with their authors' avatars, all of them read once shown; the
// home screen's notification dot goes out.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

TEST(NotificationListTest, OpeningTheListShowsNewestFirstAndMarksAllRead) {
    const std::string layout = "Canvas/UIController/NotificationList/ScrollView/NotifScrollLayout";
    GameDriver driver;
    const DriverRun run = driver.Run(kNewPlayerOnHome +
                                         "mark before\n"
                                         "dump state\n"
                                         "expect Main.NotificationReddot visible\n"
                                         "tap Main.NotificationButton\n"
                                         "frames 3\n"
                                         "mark list-open\n"
                                         "dump stack\n"
                                         "mark after\n"
                                         "dump state\n"
                                         "mark rows\n"
                                         "dump tree " +
                                         layout +
                                         "\n"
                                         "screenshot " +
                                         (GameDriver::ScreenshotDir() / "notifications-en.png").string() +
                                         "\n"
                                         "seconds 1.1\n"
                                         "expect Main.NotificationReddot hidden\n",
                                     "", kEnglishLocale.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 4u) << run.Output;
    const nlohmann::json& before = run.Dump("before").at("Notifications");
    ASSERT_EQ(before.size(), 4u) << before;
    for (const nlohmann::json& entry : before)
        EXPECT_EQ(entry["IsRead"], false);
    EXPECT_EQ(run.Dump("list-open").back(), "NotificationList");
    for (const nlohmann::json& entry : run.Dump("after").at("Notifications"))
        EXPECT_EQ(entry["IsRead"], true);

    // One row per notification; the last (newest) is the first child, with its author's avatar.
    const nlohmann::json& rows = run.Dump("rows").at("children");
    ASSERT_EQ(rows.size(), 4u) << run.Dump("rows");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::size_t notification = rows.size() - 1 - i;
        EXPECT_EQ(rows[i]["name"], "Notification" + std::to_string(notification));
        const nlohmann::json& picture = rows[i]["children"][0];
        EXPECT_EQ(picture["picture"],
                  "AvatarIcon/Avatar" + std::to_string(before[notification]["AccountID"].get<int>()))
            << picture;
        // Drawn top to bottom in that order.
        if (i > 0) {
            EXPECT_LT(rows[i]["rect"][1].get<double>(), rows[i - 1]["rect"][1].get<double>());
        }
    }
}

} // namespace
} // namespace phonetale_test
