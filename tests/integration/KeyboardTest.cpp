// Keyboard play in the real game, headless: a blank or invisible name is refused, Return
// confirms a name (kept to twelve whole characters), the arrow keys page the avatars, Tab moves
// a visible focus over the home screen's buttons and Return presses it, the number keys answer
// in a chat and Escape goes back. Screenshots of the focus in both languages.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <gtest/gtest.h>
#include <string>

namespace phonetale_test {
namespace {

using Language = Locale;

constexpr int kCate = 20102;

const nlohmann::json& Conversation(const nlohmann::json& state, int account) {
    for (const nlohmann::json& conversation : state.at("MessageList"))
        if (conversation.at("AccountID") == account)
            return conversation;
    ADD_FAILURE() << "no conversation with " << account;
    static const nlohmann::json none = nlohmann::json::object();
    return none;
}

class KeyboardTest : public ::testing::TestWithParam<Language> {};

TEST_P(KeyboardTest, APlayerGetsThroughTheFirstScreensOnTheKeys) {
    const Language& language = GetParam();
    const std::string shot =
        (GameDriver::ScreenshotDir() / (std::string("keyboard-focus-") + language.Name + ".png")).string();
    // Fourteen characters as seen: a joined family, a thumbs up with its skin tone, an e with its
    // accent, a flag and ten letters; the limit keeps the first twelve, each whole.
    const std::string longName =
        "\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FDe\u0301\U0001F1F9\U0001F1FCMiaMiaMiaX";
    const std::string script =
        "frames 2\n"
        "tap Loading.NameInput\n"
        "type Loading.NameInput \u200B \u200E\u3000\n" // blank and invisible
        "frames 1\n"
        "expect Loading.NameConfirmButton hidden\n"
        "key return\n"
        "dump state\n" // 0: refused, and the field still takes the typing
        "key ctrl+a\n"
        "key ctrl+x\n"
        "type Loading.NameInput " +
        longName +
        "\n"
        "key return\n"
        "frames 30\n"
        "key right\n"
        "key right\n"
        "key left\n"
        "frames 30\n"
        "tap Loading.AvatarConfirmButton\n"
        "seconds 1.2\n"
        "dump state\n" // 1: the name and the avatar
        "key tab\n"
        "frames 2\n"
        "screenshot " +
        shot +
        "\n"
        "dump tree Canvas/KeyboardFocus\n" // 2
        "key return\n"
        "frames 3\n"
        "dump stack\n" // 3: pressed from the keys
        "tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102\n"
        "frames 40\n"
        "dump state\n" // 4
        "key 1\n"
        "frames 2\n"
        "dump state\n" // 5: the first answer
        "seconds 15\n"
        "key back\n"
        "frames 30\n"
        "dump stack\n"; // 6
    GameDriver driver;
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 7u) << run.Output;

    EXPECT_TRUE(dumps[0].at("PlayerName").is_null() || dumps[0].at("PlayerName") == "")
        << "a name that shows nothing is no name: " << dumps[0].at("PlayerName");
    EXPECT_EQ(
        dumps[1].at("PlayerName"),
        "\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FDe\u0301\U0001F1F9\U0001F1FCMiaMiaMi")
        << "Return confirms the name, cut to twelve whole characters";
    EXPECT_EQ(dumps[1].at("PlayerAvatarIndex"), 2) << "right, right, left: the second avatar";

    EXPECT_EQ(dumps[2].at("focus"), "MessageButton") << dumps[2];
    EXPECT_EQ(dumps[2].at("ring"), "shown");
    EXPECT_EQ(dumps[3], nlohmann::json::parse(R"(["Main", "MessageList"])"));

    const size_t lines = Conversation(dumps[4], kCate).at("HistoryMessage").size();
    const nlohmann::json& history = Conversation(dumps[5], kCate).at("HistoryMessage");
    ASSERT_GT(history.size(), lines) << "the number key chose an answer";
    EXPECT_EQ(history[lines].at("isPlayer"), true);
    EXPECT_EQ(dumps[6], nlohmann::json::parse(R"(["Main", "MessageList"])")) << "Escape closed the chat";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, KeyboardTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test
