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
        "mark empty-name-refused\n"
        "dump state\n"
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
        "mark named\n"
        "dump state\n"
        "key tab\n"
        "frames 2\n"
        "screenshot " +
        shot +
        "\n"
        "mark focus-on-home\n"
        "dump tree Canvas/KeyboardFocus\n"
        "key return\n"
        "frames 3\n"
        "mark list-from-keys\n"
        "dump stack\n"
        "tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/Conversation20102\n"
        "frames 40\n"
        "mark chat-opened\n"
        "dump state\n"
        "key 1\n"
        "frames 2\n"
        "mark answered\n"
        "dump state\n"
        "seconds 15\n"
        "key back\n"
        "frames 30\n"
        "mark chat-closed\n"
        "dump stack\n";
    GameDriver driver;
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 7u) << run.Output;

    EXPECT_TRUE(run.Dump("empty-name-refused").at("PlayerName").is_null() ||
                run.Dump("empty-name-refused").at("PlayerName") == "")
        << "a name that shows nothing is no name: " << run.Dump("empty-name-refused").at("PlayerName");
    EXPECT_EQ(
        run.Dump("named").at("PlayerName"),
        "\U0001F469\u200D\U0001F469\u200D\U0001F467\U0001F44D\U0001F3FDe\u0301\U0001F1F9\U0001F1FCMiaMiaMi")
        << "Return confirms the name, cut to twelve whole characters";
    EXPECT_EQ(run.Dump("named").at("PlayerAvatarIndex"), 2) << "right, right, left: the second avatar";

    EXPECT_EQ(run.Dump("focus-on-home").at("focus"), "MessageButton") << run.Dump("focus-on-home");
    EXPECT_EQ(run.Dump("focus-on-home").at("ring"), "shown");
    EXPECT_EQ(run.Dump("list-from-keys"), nlohmann::json::parse(R"(["Main", "MessageList"])"));

    const size_t lines = Conversation(run.Dump("chat-opened"), kCate).at("HistoryMessage").size();
    const nlohmann::json& history = Conversation(run.Dump("answered"), kCate).at("HistoryMessage");
    ASSERT_GT(history.size(), lines) << "the number key chose an answer";
    EXPECT_EQ(history[lines].at("isPlayer"), true);
    EXPECT_EQ(run.Dump("chat-closed"), nlohmann::json::parse(R"(["Main", "MessageList"])"))
        << "Escape closed the chat";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, KeyboardTest, ::testing::Values(kEnglishLocale, kChineseLocale),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test
