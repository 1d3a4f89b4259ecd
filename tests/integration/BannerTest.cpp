// The notification banner in the real game, headless: day 1's notifications pop one by one in
// list order, each after its own seeded delay and 2.5 seconds after the one before; a tapped
// banner opens its post, its chat or the achievement list; a quick upward swipe sends it away
// and a slow one does not; a row of the notification list opens its post too. Times are read
// from a first run's banner timeline, and a second run with the same seed acts on them.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace phonetale_test {
namespace {

const std::string kScreens = "Canvas/UIController/";
const std::string kEnglish = kEnglishLocale.Environment;
constexpr double kStep = 0.1; // seconds between two timeline samples

// A new player named Mia on the home screen; the banner layer has just collected day 1.
const std::string kOnboarding = "frames 2\n"
                                "tap Loading.NameInput\n"
                                "type Loading.NameInput Mia\n"
                                "tap Loading.NameConfirmButton\n"
                                "frames 30\n"
                                "tap Loading.AvatarConfirmButton\n";

std::string Shot(const std::string& name) {
    return "screenshot " + (GameDriver::ScreenshotDir() / (name + ".png")).string() + "\n";
}

// "dump banner" every kStep seconds for the given time.
std::string Timeline(double seconds) {
    std::string script;
    for (int i = 0; i < int(seconds / kStep); ++i)
        script += "seconds 0.1\ndump banner\n";
    return script;
}

struct Pop {
    int Index = -1;
    double Time = 0; // seconds after the timeline began
};

// The notifications in the order their banners popped during the samples (the one popped before
// them does not count), with the first sample that showed each.
std::vector<Pop> PopsOf(const std::vector<nlohmann::json>& samples) {
    std::vector<Pop> pops;
    int last = samples.empty() ? -1 : samples[0].value("Popped", -1);
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const int popped = samples[i].value("Popped", -1);
        if (popped != last && popped >= 0)
            pops.push_back({popped, double(i + 1) * kStep});
        last = popped;
    }
    return pops;
}

TEST(BannerTest, DayOnesNotificationsPopInOrderAfterTheirSeededDelays) {
    const auto timeline = [](const std::string& seed) {
        GameDriver driver;
        const DriverRun run = driver.Run(kOnboarding + "dump banner\n" + "dump state\n" + Timeline(24),
                                         "--seed " + seed, kEnglish);
        EXPECT_EQ(run.ExitCode, 0) << run.Log;
        EXPECT_EQ(run.Log.find("no template"), std::string::npos) << run.Log;
        return run.Dumps();
    };
    const std::vector<nlohmann::json> dumps = timeline("5");
    ASSERT_GT(dumps.size(), 2u);
    const nlohmann::json& queued = dumps[0]["Queued"];
    const nlohmann::json& notifications = dumps[1]["Notifications"];
    ASSERT_GE(notifications.size(), 3u);
    // Everything new went into the queue in list order, and is no longer new.
    ASSERT_EQ(queued.size(), notifications.size()) << dumps[0];
    std::vector<double> delays;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i]["Index"], int(i));
        EXPECT_EQ(notifications[i]["IsNew"], false);
        delays.push_back(queued[i]["Delay"].get<double>());
        EXPECT_GE(delays.back(), 0.5);
        EXPECT_LE(delays.back(), 3.0);
    }

    const std::vector<nlohmann::json> samples(dumps.begin() + 2, dumps.end());
    const std::vector<Pop> pops = PopsOf(samples);
    ASSERT_EQ(pops.size(), queued.size()) << samples.back();
    // The head's delay was loaded when the first sample was taken: the first banner pops after
    // it, each later one 2.5 seconds plus its own delay after the one before.
    const double tolerance = kStep + 1.0 / 30;
    for (std::size_t i = 0; i < pops.size(); ++i) {
        EXPECT_EQ(pops[i].Index, int(i));
        const double expected = i == 0 ? delays[0] : pops[i - 1].Time + 2.5 + delays[i];
        EXPECT_NEAR(pops[i].Time, expected, tolerance) << "banner " << i;
    }

    // The same seed draws the same delays; another seed others.
    EXPECT_EQ(timeline("5")[0]["Queued"], queued);
    EXPECT_NE(timeline("6")[0]["Queued"], queued);
}

// Where a banner of the wanted kind is fully shown on the timeline: the sample a second after
// it popped, as a time after the timeline began.
std::optional<double> ShownAt(const std::vector<nlohmann::json>& samples, const nlohmann::json& notifications,
                              int type) {
    for (const Pop& pop : PopsOf(samples))
        if (notifications.at(std::size_t(pop.Index))["Type"] == type)
            return pop.Time + 1.0;
    return std::nullopt;
}

// The first day whose start, right after day 1, brings a message from a friend (the story's
// content decides which), or nothing.
std::optional<int> DayWithAMessage() {
    for (int day = 2; day <= 20; ++day) {
        GameDriver probe;
        const DriverRun run = probe.Run(kOnboarding + "frames 3\nspecial " + std::to_string(60000 + day) +
                                        "\nframes 1\ndump state\n");
        const std::vector<nlohmann::json> dumps = run.Dumps();
        if (run.ExitCode != 0 || dumps.empty())
            return std::nullopt;
        for (const nlohmann::json& notification : dumps.back()["Notifications"])
            if (notification["Type"] == 0)
                return day;
    }
    return std::nullopt;
}

std::string Seconds(double seconds) {
    return "seconds " + std::to_string(seconds) + "\n";
}

TEST(BannerTest, ATappedBannerOpensThePostTheChatOrTheAchievementList) {
    const std::optional<int> day = DayWithAMessage();
    ASSERT_TRUE(day.has_value()) << "no day start brings a message";
    // Day 1's banners pass; that day begins (posts and the message) and an achievement completes.
    const std::string kBusyDay =
        kOnboarding + "seconds 25\nspecial " + std::to_string(60000 + *day) + "\nspecial 60080\n";
    GameDriver first;
    const DriverRun timeline = first.Run(kBusyDay + "frames 1\ndump state\n" + Timeline(60), "", kEnglish);
    ASSERT_EQ(timeline.ExitCode, 0) << timeline.Log;
    const std::vector<nlohmann::json> dumps = timeline.Dumps();
    ASSERT_GT(dumps.size(), 1u);
    const nlohmann::json notifications = dumps[0]["Notifications"];
    const std::vector<nlohmann::json> samples(dumps.begin() + 1, dumps.end());

    struct Case {
        int Type;
        std::string Screen;
    };
    for (const Case& c : {Case{1, "Newsfeed_SinglePost"}, Case{0, "Message"}, Case{3, "AchievementPopup"}}) {
        SCOPED_TRACE(c.Screen);
        const std::optional<double> at = ShownAt(samples, notifications, c.Type);
        ASSERT_TRUE(at.has_value()) << "no banner of type " << c.Type;
        GameDriver second;
        // The chat's lines are listed once each.
        const std::string target = c.Type == 0   ? "dump tree Message.MessageContent\n"
                                   : c.Type == 1 ? "dump tree " + kScreens + "Newsfeed_SinglePost\n"
                                                 : "";
        const DriverRun run =
            second.Run(kBusyDay + "frames 1\n" + Seconds(*at) + "dump banner\n" + Shot("banner-" + c.Screen) +
                           "tap PushNotification.avatar\n" + "seconds 1\n" + "dump stack\n" + "dump state\n" +
                           "dump banner\n" + target,
                       "", kEnglish);
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        const std::vector<nlohmann::json> result = run.Dumps();
        ASSERT_GE(result.size(), 4u) << run.Output;
        const int shown = result[0]["Popped"];
        const nlohmann::json& tapped = result[2]["Notifications"][std::size_t(shown)];
        EXPECT_EQ(tapped["Type"], c.Type);
        EXPECT_EQ(result[1].back(), c.Screen) << result[1];
        EXPECT_EQ(tapped["IsRead"], true);
        // The banner went up as its target opened.
        EXPECT_NE(result[3]["State"], "Push");
        if (c.Type == 0) {
            ASSERT_EQ(result.size(), 5u);
            for (const nlohmann::json& conversation : result[2]["MessageList"]) {
                if (conversation["AccountID"] != tapped["AccountID"])
                    continue;
                std::size_t lines = 0;
                for (const nlohmann::json& child : result[4]["children"])
                    lines += child["name"].get<std::string>().starts_with("Line") ? 1 : 0;
                EXPECT_EQ(lines, std::min<std::size_t>(30, conversation["HistoryMessage"].size()));
            }
        }
        if (c.Type == 1) {
            // The single post view shows that post: its author's avatar heads the card.
            ASSERT_EQ(result.size(), 5u);
            EXPECT_NE(
                result[4].dump().find("AvatarIcon/Avatar" + std::to_string(tapped["AccountID"].get<int>())),
                std::string::npos);
        }
    }
}

TEST(BannerTest, AQuickUpwardSwipeSendsTheBannerAwayAndASlowOneDoesNot) {
    GameDriver first;
    const DriverRun timeline = first.Run(kOnboarding + "dump banner\n" + Timeline(6), "", kEnglish);
    ASSERT_EQ(timeline.ExitCode, 0) << timeline.Log;
    const std::vector<nlohmann::json> dumps = timeline.Dumps();
    const std::vector<Pop> pops = PopsOf(std::vector<nlohmann::json>(dumps.begin() + 1, dumps.end()));
    ASSERT_FALSE(pops.empty());

    // The banner is about 90 pixels tall on the 800-pixel display: 150 pixels up leave it.
    struct Case {
        int Steps;
        bool Dismissed;
    };
    for (const Case& c : {Case{3, true}, Case{12, false}}) {
        SCOPED_TRACE(c.Steps);
        GameDriver second;
        const DriverRun run =
            second.Run(kOnboarding + Seconds(pops[0].Time + 0.6) + "drag PushNotification.avatar 0 150 " +
                           std::to_string(c.Steps) + "\n" + "frames 2\n" + "dump banner\n" + "dump stack\n",
                       "", kEnglish);
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        const std::vector<nlohmann::json> result = run.Dumps();
        ASSERT_EQ(result.size(), 2u) << run.Output;
        EXPECT_EQ(result[0]["State"] != "Push", c.Dismissed) << result[0];
        EXPECT_EQ(run.Log.find("INFO: Trigger\n") != std::string::npos, c.Dismissed) << run.Log;
        // A swipe is no tap: nothing opened.
        EXPECT_EQ(result[1], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    }
}

TEST(BannerTest, ANotificationRowOpensItsPostAndAnAchievementRowShowsItsIcon) {
    GameDriver driver;
    const std::string layout = kScreens + "NotificationList/ScrollView/NotifScrollLayout";
    const DriverRun run = driver.Run(
        kOnboarding + "seconds 25\nspecial 60080\nseconds 8\n" + "tap Main.NotificationButton\nframes 3\n" +
            "dump state\n" + "dump tree " + layout + "\n" + "tap " + layout + "/Notification1\n" +
            "seconds 1\n" + "dump stack\n" + "dump tree " + kScreens + "Newsfeed_SinglePost\n",
        "", kEnglish);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 4u) << run.Output;
    const nlohmann::json& notifications = dumps[0]["Notifications"];
    ASSERT_GE(notifications.size(), 2u);
    ASSERT_EQ(notifications.back()["Type"], 3);

    // The newest row (at the top) is the achievement's, with its icon.
    const nlohmann::json& top = dumps[1]["children"][0];
    EXPECT_EQ(top["name"], "Notification" + std::to_string(notifications.size() - 1));
    EXPECT_EQ(top["children"][0]["picture"], "Achievement/Achievement002") << top;

    // Row 1 is the second post of day 1: it opens in the single post view, with its author.
    ASSERT_EQ(notifications[1]["Type"], 1);
    EXPECT_EQ(dumps[2].back(), "Newsfeed_SinglePost");
    EXPECT_NE(
        dumps[3].dump().find("AvatarIcon/Avatar" + std::to_string(notifications[1]["AccountID"].get<int>())),
        std::string::npos);
}

} // namespace
} // namespace phonetale_test
