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
    const DriverRun run = driver.Run(kOnboarding + "dump tree " + kColumn +
                                         "\n" // 0
                                         "drag " +
                                         kCard +
                                         "/Body 0 60 10\n"
                                         "seconds 1.5\n"
                                         "dump tree " +
                                         kColumn +
                                         "\n" // 1
                                         "drag " +
                                         kCard +
                                         "/Comments/CommentTemplate 0 60 10\n"
                                         "seconds 1.5\n"
                                         "dump tree " +
                                         kColumn +
                                         "\n"           // 2
                                         "dump stack\n" // 3: no profile opened
                                         "wheel Newsfeed.MainScrollView 2\n"
                                         "seconds 1\n"
                                         "dump tree " +
                                         kColumn +
                                         "\n" // 4
                                         "wheel Newsfeed.MainScrollView -3\n"
                                         "seconds 1\n"
                                         "dump tree " +
                                         kColumn + "\n", // 5
                                     "", kEnglishLocale.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 6u) << run.Output;
    // Screen rectangles have y upwards: a column that scrolls on moves up.
    EXPECT_GT(Top(dumps[1]) - Top(dumps[0]), 60) << "a drag on the body scrolls the feed";
    EXPECT_GT(Top(dumps[2]) - Top(dumps[1]), 60) << "a drag on a comment scrolls the feed";
    EXPECT_EQ(dumps[3], nlohmann::json::parse(R"(["Main", "Newsfeed"])")) << "a drag is no tap";
    EXPECT_LT(Top(dumps[4]), Top(dumps[2]) - 20) << "the wheel turned away goes back up";
    EXPECT_GT(Top(dumps[5]), Top(dumps[4]) + 20) << "the wheel turned towards you goes down the feed";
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
                               "dump tree " +
                               kProfile +
                               "\n" // 0: over the grid, too
                               "release\n"
                               "frames 40\n"
                               "dump stack\n" // 1
                               "drag " +
                               kProfile +
                               "/Scrollview 140 0 2\n"
                               "frames 30\n"
                               "dump stack\n" // 2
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
                               "dump tree " +
                               kChat +
                               "\n" // 3: under the finger
                               "release\n"
                               "frames 40\n"
                               "dump stack\n" // 4: glided back
                               "drag Message.MessageScrollview 140 0 2\n"
                               "frames 30\n"
                               "dump stack\n"; // 5: flicked away
    GameDriver driver;
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 6u) << run.Output;
    EXPECT_NEAR(Left(dumps[0]), 100, 1.5) << "the profile moved as far as the finger, over its grid";
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Main", "Newsfeed", "Profile_Popup"])"));
    EXPECT_EQ(dumps[2], nlohmann::json::parse(R"(["Main", "Newsfeed"])")) << "a flick closes the profile";
    EXPECT_NEAR(Left(dumps[3]), 100, 1.5) << "the chat moved as far as the finger";
    EXPECT_EQ(dumps[4], nlohmann::json::parse(R"(["Main", "MessageList", "Message"])"));
    EXPECT_EQ(dumps[5], nlohmann::json::parse(R"(["Main", "MessageList"])")) << "a flick closes the chat";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, TouchSwipeTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test
