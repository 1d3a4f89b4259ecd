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

std::string SampleName(int i) {
    return "sample-" + std::to_string(i);
}

// "dump banner" every kStep seconds for the given time, each sample named by its number.
std::string Timeline(double seconds) {
    std::string script;
    for (int i = 0; i < int(seconds / kStep); ++i)
        script += "seconds 0.1\n" + NamedDump(SampleName(i), "banner");
    return script;
}

// The samples of a timeline of that length, in order.
std::vector<nlohmann::json> SamplesOf(const DriverRun& run, double seconds) {
    std::vector<nlohmann::json> samples;
    for (int i = 0; i < int(seconds / kStep); ++i)
        samples.push_back(run.Dump(SampleName(i)));
    return samples;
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
        DriverRun run = driver.Run(kOnboarding + NamedDump("queue", "banner") + NamedDump("state", "state") +
                                       Timeline(24),
                                   "--seed " + seed, kEnglish);
        EXPECT_EQ(run.ExitCode, 0) << run.Log;
        EXPECT_EQ(run.Log.find("no template"), std::string::npos) << run.Log;
        return run;
    };
    const DriverRun run = timeline("5");
    const nlohmann::json& queued = run.Dump("queue").at("Queued");
    const nlohmann::json& notifications = run.Dump("state").at("Notifications");
    ASSERT_GE(notifications.size(), 3u);
    // Everything new went into the queue in list order, and is no longer new.
    ASSERT_EQ(queued.size(), notifications.size()) << run.Dump("queue");
    std::vector<double> delays;
    for (std::size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i]["Index"], int(i));
        EXPECT_EQ(notifications[i]["IsNew"], false);
        delays.push_back(queued[i]["Delay"].get<double>());
        EXPECT_GE(delays.back(), 0.5);
        EXPECT_LE(delays.back(), 3.0);
    }

    const std::vector<nlohmann::json> samples = SamplesOf(run, 24);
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
    EXPECT_EQ(timeline("5").Dump("queue").at("Queued"), queued);
    EXPECT_NE(timeline("6").Dump("queue").at("Queued"), queued);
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
                                        "\nframes 1\n" + NamedDump("day-started", "state"));
        const nlohmann::json& state = run.Dump("day-started");
        if (run.ExitCode != 0 || !state.is_object())
            return std::nullopt;
        for (const nlohmann::json& notification : state.at("Notifications"))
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
    const DriverRun timeline =
        first.Run(kBusyDay + "frames 1\n" + NamedDump("state", "state") + Timeline(60), "", kEnglish);
    ASSERT_EQ(timeline.ExitCode, 0) << timeline.Log;
    const nlohmann::json notifications = timeline.Dump("state").at("Notifications");
    const std::vector<nlohmann::json> samples = SamplesOf(timeline, 60);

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
        const std::string target = c.Type == 0 ? NamedDump("target", "tree Message.MessageContent")
                                   : c.Type == 1
                                       ? NamedDump("target", "tree " + kScreens + "Newsfeed_SinglePost")
                                       : "";
        const DriverRun run =
            second.Run(kBusyDay + "frames 1\n" + Seconds(*at) + NamedDump("shown", "banner") +
                           Shot("banner-" + c.Screen) + "tap PushNotification.avatar\n" + "seconds 1\n" +
                           NamedDump("stack", "stack") + NamedDump("state", "state") +
                           NamedDump("after", "banner") + target,
                       "", kEnglish);
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        ASSERT_EQ(run.Dumps().size(), target.empty() ? 4u : 5u) << run.Output;
        const int shown = run.Dump("shown").at("Popped");
        const nlohmann::json& state = run.Dump("state");
        const nlohmann::json& tapped = state.at("Notifications").at(std::size_t(shown));
        EXPECT_EQ(tapped.at("Type"), c.Type);
        EXPECT_EQ(run.Dump("stack").back(), c.Screen) << run.Dump("stack");
        EXPECT_EQ(tapped.at("IsRead"), true);
        // The banner went up as its target opened.
        EXPECT_NE(run.Dump("after").at("State"), "Push");
        const nlohmann::json& opened = run.Dump("target");
        if (c.Type == 0) {
            for (const nlohmann::json& conversation : state.at("MessageList")) {
                if (conversation["AccountID"] != tapped["AccountID"])
                    continue;
                std::size_t lines = 0;
                for (const nlohmann::json& child : opened.at("children"))
                    lines += child["name"].get<std::string>().starts_with("Line") ? 1 : 0;
                EXPECT_EQ(lines, std::min<std::size_t>(30, conversation["HistoryMessage"].size()));
            }
        }
        if (c.Type == 1) {
            // The single post view shows that post: its author's avatar heads the card.
            EXPECT_NE(
                opened.dump().find("AvatarIcon/Avatar" + std::to_string(tapped["AccountID"].get<int>())),
                std::string::npos);
        }
    }
}

TEST(BannerTest, AQuickUpwardSwipeSendsTheBannerAwayAndASlowOneDoesNot) {
    GameDriver first;
    const DriverRun timeline = first.Run(kOnboarding + Timeline(6), "", kEnglish);
    ASSERT_EQ(timeline.ExitCode, 0) << timeline.Log;
    const std::vector<Pop> pops = PopsOf(SamplesOf(timeline, 6));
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
                           std::to_string(c.Steps) + "\n" + "frames 2\n" + NamedDump("banner", "banner") +
                           NamedDump("stack", "stack"),
                       "", kEnglish);
        ASSERT_EQ(run.ExitCode, 0) << run.Log;
        ASSERT_EQ(run.Dumps().size(), 2u) << run.Output;
        EXPECT_EQ(run.Dump("banner").at("State") != "Push", c.Dismissed) << run.Dump("banner");
        EXPECT_EQ(run.Log.find("INFO: Trigger\n") != std::string::npos, c.Dismissed) << run.Log;
        // A swipe is no tap: nothing opened.
        EXPECT_EQ(run.Dump("stack"), nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    }
}

TEST(BannerTest, ANotificationRowOpensItsPostAndAnAchievementRowShowsItsIcon) {
    GameDriver driver;
    const std::string layout = kScreens + "NotificationList/ScrollView/NotifScrollLayout";
    const DriverRun run = driver.Run(
        kOnboarding + "seconds 25\nspecial 60080\nseconds 8\n" + "tap Main.NotificationButton\nframes 3\n" +
            NamedDump("state", "state") + NamedDump("list", "tree " + layout) + "tap " + layout +
            "/Notification1\n" + "seconds 1\n" + NamedDump("stack", "stack") +
            NamedDump("post", "tree " + kScreens + "Newsfeed_SinglePost"),
        "", kEnglish);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 4u) << run.Output;
    const nlohmann::json& notifications = run.Dump("state").at("Notifications");
    ASSERT_GE(notifications.size(), 2u);
    ASSERT_EQ(notifications.back()["Type"], 3);

    // The newest row (at the top) is the achievement's, with its icon.
    const nlohmann::json& top = run.Dump("list").at("children").at(0);
    EXPECT_EQ(top["name"], "Notification" + std::to_string(notifications.size() - 1));
    EXPECT_EQ(top["children"][0]["picture"], "Achievement/Achievement002") << top;

    // Row 1 is the second post of day 1: it opens in the single post view, with its author.
    ASSERT_EQ(notifications[1]["Type"], 1);
    EXPECT_EQ(run.Dump("stack").back(), "Newsfeed_SinglePost");
    EXPECT_NE(run.Dump("post").dump().find("AvatarIcon/Avatar" +
                                           std::to_string(notifications[1]["AccountID"].get<int>())),
              std::string::npos);
}

} // namespace
} // namespace phonetale_test
