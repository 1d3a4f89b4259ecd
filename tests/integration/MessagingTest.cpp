// The messaging screens in the real game, headless: the conversation list opened from home, a
// chat opened from it, a reply chosen and the lines that follow delivered, a like, the swipe that
// glides back and the one that closes, and the list read again after the chat closed.
#include "game/base/Enums.h"
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

using Language = Locale;

constexpr const char* kCateRow =
    "Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102";
constexpr const char* kChat = "Canvas/UIController/Message";
constexpr int kCate = 20102;
constexpr int kPlayer = game::kDefaultPlayerAccountID;

std::string Shot(const std::string& name) {
    return (GameDriver::ScreenshotDir() / name).string();
}

const std::string kOnboarding = kNewPlayerOnHome;

const nlohmann::json& Conversation(const nlohmann::json& state, int account) {
    for (const nlohmann::json& conversation : state.at("MessageList"))
        if (conversation.at("AccountID") == account)
            return conversation;
    ADD_FAILURE() << "no conversation with " << account << " in " << state;
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

class MessagingTest : public ::testing::TestWithParam<Language> {};

TEST_P(MessagingTest, APlayerOpensAChatAnswersLikesAndClosesIt) {
    const Language& language = GetParam();
    const std::string suffix = std::string("-") + language.Name + ".png";
    const std::string row = kCateRow;
    const std::string chat = kChat;
    const std::string script = std::string(kOnboarding) +
                               "tap Main.MessageButton\n"
                               "frames 3\n"
                               "mark list\n"
                               "dump stack\n"
                               "mark before\n"
                               "dump state\n"
                               "expect " +
                               row +
                               "/Unread visible\n"
                               "screenshot " +
                               Shot("messagelist" + suffix) +
                               "\n"
                               "tap " +
                               row +
                               "\n"
                               "frames 14\n"
                               "mark sliding-in\n"
                               "dump stack\n"
                               "screenshot " +
                               Shot("chat-slide" + suffix) +
                               "\n"
                               "frames 21\n"
                               "mark chat-open\n"
                               "dump stack\n"
                               "expect Message.AccountName visible\n"
                               "expect " +
                               chat +
                               "/ChatArea/OptionLayout/OptionContent/Option1 visible\n"
                               "screenshot " +
                               Shot("chat-options" + suffix) +
                               "\n"
                               "tap " +
                               chat +
                               "/ChatArea/OptionLayout/OptionContent/Option0\n"
                               "mark replied\n"
                               "dump state\n"
                               "frames 12\n"
                               "screenshot " +
                               Shot("chat-reply" + suffix) +
                               "\n"
                               "seconds 15\n"
                               "mark delivered\n"
                               "dump state\n"
                               "screenshot " +
                               Shot("chat-delivered" + suffix) +
                               "\n"
                               "tap " +
                               chat +
                               "/BottomBar/LikeButton\n"
                               "frames 20\n"
                               "mark liked\n"
                               "dump state\n"
                               "screenshot " +
                               Shot("chat-like" + suffix) +
                               "\n"
                               "drag Message.MessageScrollview 100 0 10\n"
                               "frames 40\n"
                               "mark glided-back\n"
                               "dump stack\n"
                               "mark chat-after-glide\n"
                               "dump tree " +
                               chat +
                               "\n"
                               "drag Message.MessageScrollview 400 0 10\n"
                               "frames 40\n"
                               "mark closed\n"
                               "dump stack\n"
                               "expect " +
                               row +
                               "/Unread hidden\n"
                               "mark read\n"
                               "dump state\n"
                               "screenshot " +
                               Shot("messagelist-read" + suffix) +
                               "\n"
                               "tap " +
                               row +
                               "\n"
                               "frames 30\n"
                               "key back\n"
                               "frames 30\n"
                               "mark back-key\n"
                               "dump stack\n"
                               "mark first-line\n"
                               "dump tree " +
                               chat +
                               "/ChatArea/MessageScrollview/Viewport/MessageContent/Line0\n"
                               "mark picture-line\n"
                               "dump tree " +
                               chat + "/ChatArea/MessageScrollview/Viewport/MessageContent/Line2\n";
    GameDriver driver;
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 14u) << run.Output;

    EXPECT_EQ(run.Dump("list"), nlohmann::json::parse(R"(["Main", "MessageList"])"));
    const nlohmann::json& before = Conversation(run.Dump("before"), kCate);
    const size_t lines = before.at("HistoryMessage").size();
    ASSERT_GT(lines, 0u);

    // The chat joins the stack only when its slide-in has ended.
    EXPECT_EQ(run.Dump("sliding-in"), nlohmann::json::parse(R"(["Main", "MessageList"])"));
    EXPECT_EQ(run.Dump("chat-open"), nlohmann::json::parse(R"(["Main", "MessageList", "Message"])"));

    // The chosen reply is the player's line right away; the other party's lines follow later.
    const nlohmann::json& chosen = Conversation(run.Dump("replied"), kCate).at("HistoryMessage");
    ASSERT_GT(chosen.size(), lines);
    EXPECT_EQ(chosen[lines].at("AccountID"), kPlayer);
    const nlohmann::json& delivered = Conversation(run.Dump("delivered"), kCate).at("HistoryMessage");
    EXPECT_GT(delivered.size(), lines + 1);
    EXPECT_EQ(delivered.back().at("isPlayer"), false);

    // A like is a line of the player with the like frame, not a story event.
    const nlohmann::json& liked = Conversation(run.Dump("liked"), kCate).at("HistoryMessage");
    ASSERT_EQ(liked.size(), delivered.size() + 1);
    EXPECT_EQ(liked.back().at("Frame"), 2);
    EXPECT_EQ(liked.back().at("AccountID"), kPlayer);

    // A short swipe glides back into place; a long one closes the chat, which marks it read.
    EXPECT_EQ(run.Dump("glided-back"), nlohmann::json::parse(R"(["Main", "MessageList", "Message"])"));
    EXPECT_EQ(run.Dump("chat-after-glide").at("rect").at(0), 0) << run.Dump("chat-after-glide").at("rect");
    EXPECT_EQ(run.Dump("closed"), nlohmann::json::parse(R"(["Main", "MessageList"])"));
    for (const nlohmann::json& line : Conversation(run.Dump("read"), kCate).at("HistoryMessage"))
        EXPECT_EQ(line.at("Read"), true);
    EXPECT_EQ(run.Dump("back-key"), nlohmann::json::parse(R"(["Main", "MessageList"])"));

    // Cate's first line fits on one line: its bubble is the text plus 80 wide and 75 + 29 high;
    // her picture two lines later, without the name, is 26 + 512 high. Screen pixels are 450/1080
    // of layout units here.
    const float scale = 450.0f / 1080.0f;
    const nlohmann::json* background = nullptr;
    for (const nlohmann::json& child : run.Dump("first-line").at("children"))
        if (child.at("name") == "TextBackground")
            background = &child;
    ASSERT_NE(background, nullptr) << run.Dump("first-line");
    const nlohmann::json& text = background->at("children").at(0);
    EXPECT_NEAR(background->at("rect").at(3).get<float>(), 104 * scale, 1.0f);
    EXPECT_NEAR(background->at("rect").at(2).get<float>() - text.at("rect").at(2).get<float>(), 80 * scale,
                1.5f);
    EXPECT_NEAR(run.Dump("first-line").at("rect").at(3).get<float>(), (86 + 104) * scale, 1.0f)
        << "with the name row";
    EXPECT_NEAR(run.Dump("picture-line").at("rect").at(3).get<float>(), (26 + 512) * scale, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, MessagingTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

TEST(MessagingTest, TheBackKeyIsIgnoredWhileTheChatSlidesOut) {
    GameDriver driver;
    const DriverRun run = driver.Run(std::string(kOnboarding) +
                                     "tap Main.MessageButton\n"
                                     "frames 3\n"
                                     "tap " +
                                     std::string(kCateRow) +
                                     "\n"
                                     "frames 30\n"
                                     "key back\n"
                                     "key back\n"
                                     "dump tree " +
                                     std::string(kChat) +
                                     "\n"
                                     "frames 30\n"
                                     "dump stack\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.Output;
    // Two frames into the slide-out the chat has moved a little to the right; a second close
    // would have thrown it off the screen at once.
    const float x = dumps[0].at("rect").at(0).get<float>();
    EXPECT_GT(x, 0);
    EXPECT_LT(x, 200);
    EXPECT_EQ(dumps[1], nlohmann::json::parse(R"(["Main", "MessageList"])"));
}

// Quitting with a chat open keeps the read marks of what it showed: after a relaunch the
// conversation list shows no unread badge on lines the player already answered.
TEST(MessagingTest, ReadMarksOfAnOpenChatSurviveQuitting) {
    GameDriver driver;
    const std::string row = kCateRow;
    const DriverRun run =
        driver.Run(std::string(kOnboarding) + "tap Main.MessageButton\n" + "frames 30\n" + "tap " + row +
                   "\n" + "frames 40\n" + "tap " + kChat + "/ChatArea/OptionLayout/OptionContent/Option0\n" +
                   "seconds 10\n" + "dump state\n" + "restart\n" + "frames 5\n" + "tap Main.MessageButton\n" +
                   "frames 30\n" + "dump state\n" + "expect " + row + "/Unread hidden\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.Output;
    const nlohmann::json& before = Conversation(dumps[0], kCate);
    const nlohmann::json& after = Conversation(dumps[1], kCate);
    ASSERT_GT(before.at("HistoryMessage").size(), 2u);
    // What the chat delivered in those ten seconds is read in the relaunched game.
    for (const nlohmann::json& line : after.at("HistoryMessage"))
        EXPECT_TRUE(line.at("Read").get<bool>()) << line;
    EXPECT_EQ(after.at("HistoryMessage").size(), before.at("HistoryMessage").size());
}

} // namespace
} // namespace phonetale_test
