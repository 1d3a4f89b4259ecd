// The real game, headless, from the end of onboarding through the newsfeed: the feed over the
// home screen, a like and an unlike on the first card, the composer with the day's prepared
// posts (swipe to the second, publish it), and the player's own profile opened from the new
// card. Screenshots in both languages for a person to look at.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace phonetale_test {
namespace {

using Language = Locale;

const std::string kFeed = "Canvas/UIController/Newsfeed/MainScrollView/PostRoots/PostCard";
const std::string kComposer = "Canvas/UIController/PlayerPost/Panel";

std::string Shot(const std::string& name, const Language& language) {
    return (GameDriver::ScreenshotDir() / (name + "-" + language.Name + ".png")).string();
}

std::string Script(const Language& language) {
    return "frames 2\n"
           "tap Loading.NameInput\n"
           "type Loading.NameInput Mia\n"
           "frames 1\n"
           "tap Loading.NameConfirmButton\n"
           "frames 30\n"
           "tap Loading.AvatarConfirmButton\n"
           "frames 5\n"
           "dump stack\n"
           "expect Newsfeed.PostButton visible\n"
           "screenshot " +
           Shot("newsfeed", language) +
           "\n"
           "tap " +
           kFeed +
           "/Reply/LikeButton\n"
           "dump state\n"
           "tap " +
           kFeed +
           "/Reply/LikeButton\n"
           "dump state\n"
           "tap " +
           kFeed +
           "/Picture\n"
           "tap " +
           kFeed +
           "/Picture\n"
           "dump state\n"
           "tap " +
           kFeed +
           "/Comments/CommentTemplate\n"
           "frames 30\n"
           "dump stack\n"
           "expect Canvas/UIController/Profile_Popup/LockLayout visible\n"
           "expect Canvas/UIController/Profile_Popup/Scrollview hidden\n"
           "screenshot " +
           Shot("profile-locked", language) +
           "\n"
           "key back\n"
           "frames 30\n"
           // Day 1's notification banners, which come down over the top of the feed, have passed.
           "seconds 25\n"
           "tap Newsfeed.PostButton\n"
           "frames 25\n"
           "dump stack\n"
           "drag " +
           kComposer +
           "/PostPageView -200 0 10\n"
           "frames 60\n"
           "screenshot " +
           Shot("composer", language) +
           "\n"
           "tap " +
           kComposer +
           "/PostButton\n"
           "frames 5\n"
           "dump stack\n"
           "dump state\n"
           "expect Newsfeed.PostButton hidden\n"
           "screenshot " +
           Shot("newsfeed-published", language) +
           "\n"
           "seconds 8\n"
           "tap " +
           kFeed +
           "/Header\n"
           "frames 30\n"
           "dump stack\n"
           "expect Canvas/UIController/Profile_Popup/Stats/Posts/Count visible\n"
           "screenshot " +
           Shot("profile-own", language) +
           "\n"
           "key back\n"
           "frames 30\n"
           "tap Main.ProfileButton\n"
           "frames 5\n"
           "dump stack\n"
           "tap Canvas/UIController/Profile/Scrollview/Grid/PostTile\n"
           "frames 5\n"
           "dump stack\n"
           "expect Canvas/UIController/PostPopup/Panel/PageArea/Page/Picture visible\n"
           "screenshot " +
           Shot("post-popup", language) + "\n";
}

const nlohmann::json* FindPost(const nlohmann::json& state, int id) {
    for (const nlohmann::json& post : state["PostList"])
        if (post["ID"] == id)
            return &post;
    return nullptr;
}

class NewsfeedTest : public ::testing::TestWithParam<Language> {};

TEST_P(NewsfeedTest, APlayerLikesAPostAndPublishesTheSecondPreparedPost) {
    const Language& language = GetParam();
    GameDriver driver;
    const DriverRun run = driver.Run(Script(language), "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 11u) << run.Output;

    // Gameplay opens the newsfeed over the home screen; every shown post is read.
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    const nlohmann::json& liked = dumps[1];
    ASSERT_FALSE(liked["PostList"].empty());
    for (const nlohmann::json& post : liked["PostList"])
        EXPECT_TRUE(post["IsRead"]) << post;
    // The first card's post is liked, and its first like is on record; the unlike keeps that.
    const int firstId = liked["PostList"][0]["ID"];
    EXPECT_TRUE(liked["PostList"][0]["IsLike"]);
    EXPECT_TRUE(liked["PostList"][0]["FirstLike"]);
    const nlohmann::json* unliked = FindPost(dumps[2], firstId);
    ASSERT_NE(unliked, nullptr);
    EXPECT_FALSE((*unliked)["IsLike"]);
    EXPECT_TRUE((*unliked)["FirstLike"]);

    // Two quick taps on the picture like it again (the heart plays); the first like stays
    // the only one on record.
    const nlohmann::json* doubleTapped = FindPost(dumps[3], firstId);
    ASSERT_NE(doubleTapped, nullptr);
    EXPECT_TRUE((*doubleTapped)["IsLike"]);
    // A comment by a stranger's account opens its profile behind the lock panel; the back key
    // slides it away.
    EXPECT_EQ(dumps[4], nlohmann::json::parse(R"(["Main", "Newsfeed", "Profile_Popup"])"));

    // Day 1 prepares two posts (the later-inserted first); the composer pops up over the feed.
    ASSERT_EQ(liked["PlayerPost"].size(), 2u);
    const int chosen = liked["PlayerPost"][1]["ID"];
    const int dropped = liked["PlayerPost"][0]["ID"];
    EXPECT_EQ(dumps[5], nlohmann::json::parse(R"(["Main", "Newsfeed", "PlayerPost"])"));
    // Publishing from the second page puts that post into the feed and discards the other.
    EXPECT_EQ(dumps[6], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    const nlohmann::json& published = dumps[7];
    EXPECT_TRUE(published["PlayerPost"].empty());
    EXPECT_NE(FindPost(published, chosen), nullptr);
    EXPECT_EQ(FindPost(published, dropped), nullptr);
    // The new post is the first card; its header opens the player's own profile.
    EXPECT_EQ(dumps[8], nlohmann::json::parse(R"(["Main", "Newsfeed", "Profile_Popup"])"));
    // The home screen's profile button shows the same account in place of the newsfeed; its one
    // tile opens the published post in the popup.
    EXPECT_EQ(dumps[9], nlohmann::json::parse(R"(["Main", "Profile"])"));
    EXPECT_EQ(dumps[10], nlohmann::json::parse(R"(["Main", "Profile", "PostPopup"])"));

    std::ifstream analytics(driver.DataDir() / "analytics.jsonl");
    std::stringstream events;
    events << analytics.rdbuf();
    EXPECT_NE(events.str().find("\"postid\":\"" + std::to_string(chosen) + "\""), std::string::npos)
        << events.str();
}

const std::string kOnboarded = "frames 2\n"
                               "tap Loading.NameInput\n"
                               "type Loading.NameInput Mia\n"
                               "frames 1\n"
                               "tap Loading.NameConfirmButton\n"
                               "frames 30\n"
                               "tap Loading.AvatarConfirmButton\n"
                               "frames 5\n";

// A picture in the feed opens on one tap, as chat pictures do; two quick taps like the post and
// open nothing.
TEST(NewsfeedPictureTest, OneTapOpensThePictureTwoQuickTapsOnlyLike) {
    GameDriver driver;
    const DriverRun run = driver.Run(kOnboarded + "tap " + kFeed + "/Picture\n" + "frames 30\n" +
                                     "dump stack\n" + "dump state\n" + "key back\n" + "frames 40\n" +
                                     "dump stack\n" + "tap " + kFeed + "/Picture\n" + "frames 1\n" + "tap " +
                                     kFeed + "/Picture\n" + "frames 30\n" + "dump stack\n" + "dump state\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 5u) << run.Output;
    EXPECT_EQ(dumps[0], nlohmann::json::parse(R"(["Main", "Newsfeed", "ImagePopup"])"));
    EXPECT_FALSE(dumps[1]["PostList"][0]["IsLike"].get<bool>());
    EXPECT_EQ(dumps[2], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_EQ(dumps[3], nlohmann::json::parse(R"(["Main", "Newsfeed"])"));
    EXPECT_TRUE(dumps[4]["PostList"][0]["IsLike"].get<bool>());
}

// The composer's page and the post pop-up show the date line the post has in the feed.
TEST(NewsfeedComposerTest, APreparedPostShowsTheDateItWillBePublishedWith) {
    GameDriver driver;
    const DriverRun run =
        driver.Run(kOnboarded + "tap Newsfeed.PostButton\n" + "frames 25\n" + "dump tree " + kComposer +
                   "/PostPageView\n" + "tap " + kComposer + "/PostButton\n" + "frames 5\n" + "dump tree " +
                   kFeed + "/Header/Date\n" + "tap Main.ProfileButton\n" + "frames 5\n" +
                   "tap Canvas/UIController/Profile/Scrollview/Grid/PostTile\n" + "frames 5\n" +
                   "dump tree Canvas/UIController/PostPopup/Panel/PageArea/Page/Header/Date\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u) << run.Output;
    // The first page of the composer is the one published.
    std::vector<std::string> pageDates;
    std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& node) {
        if (node.value("name", "") == "Date")
            pageDates.push_back(node.value("text", ""));
        if (node.contains("children"))
            for (const nlohmann::json& child : node["children"])
                collect(child);
    };
    collect(dumps[0]);
    ASSERT_FALSE(pageDates.empty()) << dumps[0];
    const std::string published = dumps[1].value("text", "");
    EXPECT_FALSE(published.empty());
    EXPECT_EQ(pageDates.front(), published);
    EXPECT_EQ(dumps[2].value("text", ""), published);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, NewsfeedTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test
