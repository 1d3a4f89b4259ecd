// The phone in the hand, in the real game headless: drags that start on a post's text scroll
// the feed, the mouse wheel scrolls it the way it turns, swiped screens stay under the finger
// and a quick flick closes them. Screenshots of a swipe half-way, in both languages.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

using Language = Locale;

const std::string kOnboarding = "frames 2\n"
                                "tap Loading.NameInput\n"
                                "type Loading.NameInput Mia\n"
                                "frames 1\n"
                                "tap Loading.NameConfirmButton\n"
                                "frames 30\n"
                                "tap Loading.AvatarConfirmButton\n"
                                "seconds 1.2\n";
const std::string kColumn = "Canvas/UIController/Newsfeed/MainScrollView/PostRoots";
const std::string kCard = kColumn + "/PostCard";
const std::string kChatRow =
    "Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102";
const std::string kChat = "Canvas/UIController/Message";
const std::string kProfile = "Canvas/UIController/Profile_Popup";

double Top(const nlohmann::json& node) {
    return node.at("rect").at(1).get<double>();
}
double Left(const nlohmann::json& node) {
    return node.at("rect").at(0).get<double>();
}

TEST(TouchTest, DragsOnAPostsTextScrollTheFeedAndTheWheelScrollsTheWayItTurns) {
    GameDriver driver;
    const std::string column = "dump tree " + kColumn + "\n";
    const DriverRun run = driver.Run(kOnboarding + "mark start\n" + column + "drag " + kCard +
                                         "/Body 0 60 10\n"
                                         "seconds 1.5\n"
                                         "mark body-dragged\n" +
                                         column + "drag " + kCard +
                                         "/Comments/CommentTemplate 0 60 10\n"
                                         "seconds 1.5\n"
                                         "mark comment-dragged\n" +
                                         column +
                                         "mark stack\n"
                                         "dump stack\n"
                                         "wheel Newsfeed.MainScrollView 2\n"
                                         "seconds 1\n"
                                         "mark wheel-away\n" +
                                         column +
                                         "wheel Newsfeed.MainScrollView -3\n"
                                         "seconds 1\n"
                                         "mark wheel-towards\n" +
                                         column,
                                     "", kEnglishLocale.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 6u) << run.Output;
    // Screen rectangles have y upwards: a column that scrolls on moves up.
    EXPECT_GT(Top(run.Dump("body-dragged")) - Top(run.Dump("start")), 60)
        << "a drag on the body scrolls the feed";
    EXPECT_GT(Top(run.Dump("comment-dragged")) - Top(run.Dump("body-dragged")), 60)
        << "a drag on a comment scrolls the feed";
    EXPECT_EQ(run.Dump("stack"), nlohmann::json::parse(R"(["Main", "Newsfeed"])")) << "a drag is no tap";
    EXPECT_LT(Top(run.Dump("wheel-away")), Top(run.Dump("comment-dragged")) - 20)
        << "the wheel turned away goes back up";
    EXPECT_GT(Top(run.Dump("wheel-towards")), Top(run.Dump("wheel-away")) + 20)
        << "the wheel turned towards you goes down the feed";
}

class TouchSwipeTest : public ::testing::TestWithParam<Language> {};

TEST_P(TouchSwipeTest, SwipedScreensStayUnderTheFingerAndAQuickFlickClosesThem) {
    const Language& language = GetParam();
    const std::string shots = GameDriver::ScreenshotDir().string();
    const std::string suffix = std::string("-") + language.Name + ".png";
    // 140 pixels in two frames: well short of two fifths of the width, but a quick last move.
    const std::string script = kOnboarding + "tap " + kCard +
                               "/Header\n"
                               "frames 30\n"
                               "expect " +
                               kProfile +
                               "/Scrollview visible\n"
                               "press " +
                               kProfile +
                               "/Scrollview\n"
                               "move 100 0 5\n"
                               "screenshot " +
                               shots + "/swipe-profile" + suffix +
                               "\n"
                               "mark profile-pulled\n"
                               "dump tree " +
                               kProfile +
                               "\n"
                               "release\n"
                               "frames 40\n"
                               "mark profile-let-go\n"
                               "dump stack\n"
                               "drag " +
                               kProfile +
                               "/Scrollview 140 0 2\n"
                               "frames 30\n"
                               "mark profile-flicked\n"
                               "dump stack\n"
                               "tap Main.MessageButton\n"
                               "frames 3\n"
                               "tap " +
                               kChatRow +
                               "\n"
                               "frames 40\n"
                               "press Message.MessageScrollview\n"
                               "move 100 0 5\n"
                               "screenshot " +
                               shots + "/swipe-chat" + suffix +
                               "\n"
                               "mark chat-pulled\n"
                               "dump tree " +
                               kChat +
                               "\n"
                               "release\n"
                               "frames 40\n"
                               "mark chat-let-go\n"
                               "dump stack\n"
                               "drag Message.MessageScrollview 140 0 2\n"
                               "frames 30\n"
                               "mark chat-flicked\n"
                               "dump stack\n";
    GameDriver driver;
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 6u) << run.Output;
    EXPECT_NEAR(Left(run.Dump("profile-pulled")), 100, 1.5)
        << "the profile moved as far as the finger, over its grid";
    EXPECT_EQ(run.Dump("profile-let-go"), nlohmann::json::parse(R"(["Main", "Newsfeed", "Profile_Popup"])"))
        << "a slow short pull glides back";
    EXPECT_EQ(run.Dump("profile-flicked"), nlohmann::json::parse(R"(["Main", "Newsfeed"])"))
        << "a flick closes the profile";
    EXPECT_NEAR(Left(run.Dump("chat-pulled")), 100, 1.5) << "the chat moved as far as the finger";
    EXPECT_EQ(run.Dump("chat-let-go"), nlohmann::json::parse(R"(["Main", "MessageList", "Message"])"));
    EXPECT_EQ(run.Dump("chat-flicked"), nlohmann::json::parse(R"(["Main", "MessageList"])"))
        << "a flick closes the chat";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TouchSwipeTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test
