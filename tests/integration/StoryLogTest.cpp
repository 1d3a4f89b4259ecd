// The story so far today in the real game, headless: after a played stretch of day 1 (the feed
// read, Cate's chat answered) the log lists the posts, then Cate's lines and the answer in the
// order the chat showed them, in the game's language, and lists them again after a restart; at
// the start of a new day, before anything has been seen, it is empty and says so.
#include "integration/GameDriver.h"
#include "integration/Languages.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace phonetale_test {
namespace {

constexpr const char* kLogContent = "Canvas/UIController/StoryLog/Panel/ScrollView/Content";
constexpr const char* kChatContent =
    "Canvas/UIController/Message/ChatArea/MessageScrollview/Viewport/MessageContent";

struct Language : Locale {
    const char* Cate;
    const char* Answer; // the heading of the player's answer to Cate
    const char* Photo;
    const char* Hint; // the start of the empty log's hint
    const char* DayTwo;
};

constexpr Language kEnglish{
    kEnglishLocale, "Cate", "You, to Cate", "[Photo]", "Nothing has happened yet today.", "Day 2 so far"};
constexpr Language kChinese{
    kChineseLocale,
    "\xE5\x87\xB1\xE7\x89\xB9",
    "\xE4\xBD\xA0\xE5\x9B\x9E\xE8\xA6\x86 \xE5\x87\xB1\xE7\x89\xB9",
    "\xEF\xBC\xBB\xE5\x9C\x96\xE7\x89\x87\xEF\xBC\xBD",
    "\xE4\xBB\x8A\xE5\xA4\xA9\xE9\x82\x84\xE6\xB2\x92\xE6\x9C\x89",
    "\xE7\xAC\xAC 2 \xE5\xA4\xA9\xE5\x88\xB0\xE7\x9B\xAE\xE5\x89\x8D\xE7\x82\xBA\xE6\xAD\xA2"};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.Name;
}

// The text of the first active node named name under node.
std::string TextOf(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name && node.contains("text"))
        return node["text"].get<std::string>();
    for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
        if (child.value("active", true))
            if (std::string text = TextOf(child, name); !text.empty())
                return text;
    return {};
}

// (heading, body) of every row of the log, in order.
std::vector<std::pair<std::string, std::string>> Rows(const nlohmann::json& content) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const nlohmann::json& row : content.value("children", nlohmann::json::array()))
        if (row.value("active", false))
            rows.emplace_back(TextOf(row, "Speaker"), TextOf(row, "Body"));
    return rows;
}

// The texts of the chat's text bubbles, in order.
std::vector<std::string> Bubbles(const nlohmann::json& content) {
    std::vector<std::string> texts;
    for (const nlohmann::json& bubble : content.value("children", nlohmann::json::array()))
        if (bubble.value("active", false))
            if (std::string text = TextOf(bubble, "Text"); !text.empty())
                texts.push_back(text);
    return texts;
}

const std::string kOpenLog = "tap Main.SettingButton\n"
                             "frames 3\n"
                             "tap Canvas/UIController/Setting/Rows/Content/StoryLogButton\n"
                             "frames 30\n";

class StoryLogTest : public ::testing::TestWithParam<Language> {};

TEST_P(StoryLogTest, ListsWhatTheDayBroughtInOrderAndAgainAfterARestart) {
    const Language& language = GetParam();
    const std::string shot =
        (GameDriver::ScreenshotDir() / ("story-log-" + std::string(language.Name) + ".png")).string();
    const std::string script = kNewPlayerOnHome +
                               "tap Main.MessageButton\n"
                               "frames 30\n"
                               "tap Canvas/UIController/MessageList/TalkLayer/ScrollView/ListRoot/"
                               "Conversation20102\n"
                               "frames 40\n"
                               "tap Canvas/UIController/Message/ChatArea/OptionLayout/OptionContent/Option0\n"
                               "seconds 30\n"
                               "mark chat\n"
                               "dump tree " +
                               std::string(kChatContent) +
                               "\nkey back\n"
                               "seconds 1\n"
                               "key back\n"
                               "seconds 1\n" +
                               kOpenLog + "screenshot " + shot + "\nmark log\ndump tree " + kLogContent +
                               "\nexpect Canvas/UIController/StoryLog/Panel/EmptyHint hidden\n"
                               "restart\n"
                               "frames 2\n" +
                               kOpenLog +
                               "mark log-after-restart\n"
                               "dump tree " +
                               kLogContent + "\n";
    GameDriver driver;
    const DriverRun run = driver.Run(script, "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Dumps().size(), 3u) << run.Output;

    const std::vector<std::string> chat = Bubbles(run.Dump("chat"));
    const auto rows = Rows(run.Dump("log"));
    ASSERT_GT(chat.size(), 3u) << run.Dump("chat");
    // The feed came first (it opens with the day), then the chat: its lines as the bubbles showed
    // them, the picture as a word, the player's answer under its own heading.
    std::vector<std::string> logged;
    std::size_t firstLine = rows.size();
    std::size_t lastOther = 0;
    int answers = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [heading, body] = rows[i];
        if (heading != language.Cate && heading != language.Answer) {
            lastOther = i;
            continue;
        }
        firstLine = std::min(firstLine, i);
        answers += heading == language.Answer ? 1 : 0;
        if (body != language.Photo)
            logged.push_back(body);
    }
    EXPECT_EQ(logged, chat);
    EXPECT_EQ(answers, 1);
    ASSERT_LT(firstLine, rows.size());
    EXPECT_LT(lastOther, firstLine) << "the posts read come before the chat";
    EXPECT_GT(firstLine, 0u) << "no post was listed";
    for (const auto& [heading, body] : rows)
        EXPECT_FALSE(heading.empty() || body.empty()) << heading << " / " << body;
    // Kept beside the save, it reads the same after a restart.
    EXPECT_EQ(Rows(run.Dump("log-after-restart")), rows);
}

TEST_P(StoryLogTest, IsEmptyWithAHintWhileTheNewDayHasShownNothing) {
    const Language& language = GetParam();
    GameDriver driver;
    const DriverRun run =
        driver.Run(kNewPlayerOnHome +
                       "special 60041\n"
                       "show NextDayPopup\n"
                       "frames 3\n"
                       "tap Canvas/UIController/NextDayPopup/Dialog/NextDayButton\n"
                       "frames 5\n"
                       "show StoryLog\n"
                       "frames 3\n"
                       "dump tree " +
                       std::string(kLogContent) + "\n" +
                       "expect Canvas/UIController/StoryLog/Panel/EmptyHint visible\n"
                       "expect Canvas/UIController/StoryLog/Panel/Day text=" +
                       language.DayTwo + "\ndump tree Canvas/UIController/StoryLog/Panel/EmptyHint\n",
                   "", language.Environment);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    const std::vector<nlohmann::json> dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u) << run.Output;
    EXPECT_TRUE(Rows(dumps[0]).empty()) << dumps[0];
    EXPECT_EQ(dumps[1].value("text", "").rfind(language.Hint, 0), 0u) << dumps[1];
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, StoryLogTest, ::testing::Values(kEnglish, kChinese),
                         NamedByLanguage());

} // namespace
} // namespace phonetale_test
