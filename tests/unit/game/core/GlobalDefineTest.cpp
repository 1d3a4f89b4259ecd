/*
 * Checks how a notification's ids become displayed text and how the formatter treats placeholders
 * and braces. Notifications hold only ids; names and sentences are looked up in the fixture's
 * tables in the current language, then joined by templates such as "{0} posted".
 */
#include "game/core/GlobalDefine.h"

#include "engine/core/Log.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using testing::Story;
using testing::StoryContent;

class GlobalDefineTest : public ::testing::Test {
protected:
    GlobalDefineTest() {
        content.Row("LocalizationText", "10002,{0}發文,{0} posted");
        content.Row("LocalizationText", "10008,成就：{0},Unlocked: {0}");
        content.Row("LocalizationText", "100,美美,Mei");
        content.Row("LocalizationText", "101,阿華,Hua");
        content.Row("LocalizationText", "102,小傑,Jay");
        content.Row("LocalizationText", "300,早安 {braces} kept,Morning {braces} kept");
        // Quoted because the texts contain commas, which would otherwise split the row into more
        // columns.
        content.Row("LocalizationText", "301,\"{0} 和 {1}，{{好}}\",\"{0} and {1}, {{ok}}\"");
        content.Row("LocalizationText", "400,第一,First light");
        content.Row("Account", "30001,100,100,Friend,,1");
        content.Row("Account", "30002,101,101,Friend,,1");
        content.Row("Account", "30003,102,102,Friend,,1");
        content.Row("Achievement", "3,,400,400");
    }
    StoryContent content;
};

// Account 20101 has no row in the fixture and shows the player's name instead.
TEST_F(GlobalDefineTest, BuildsEachKindOfNotificationText) {
    Story story(content);
    story.Data().PlayerName = "Ann";
    struct Case {
        NotificationData Entry;
        std::string Text;
    };
    // Text 300 has no tags to fill in and keeps its single braces, whereas text 301 is formatted
    // with the names of its tags, which also turns {{ok}} into {ok}.
    const Case cases[] = {
        {NotificationData(NotificationType::Post, 30001, 300, IdList{}, 5),
         "Mei posted\nMorning {braces} kept"},
        {NotificationData(NotificationType::Message, 30001, 301, IdList{30002, 30003}, 0),
         "Mei\nHua and Jay, {ok}"},
        {NotificationData(NotificationType::Message, 20101, 300, std::nullopt, 0),
         "Ann\nMorning {braces} kept"},
        {NotificationData(NotificationType::Achievement, 3, 0, std::nullopt, 0),
         "Unlocked: <b><color=#5DA2C6>First light</color></b>"},
        {NotificationData(NotificationType::Battery, 30001, 300, IdList{}, 0), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlobalDefine::GenerateNotificationText(c.Entry), c.Text) << c.Text;
    // The same entry now reads in Chinese, because the text is built anew from ids on each call.
    story.Data().Language = 41;
    EXPECT_EQ(GlobalDefine::GenerateNotificationText(cases[1].Entry), "美美\n阿華 和 小傑，{好}");
}

TEST(FormatCompositeTest, FillsPlaceholdersAndKeepsWhatItCannotFill) {
    EXPECT_EQ(FormatComposite("{0} and {1}", {"a", "b"}), "a and b");
    EXPECT_EQ(FormatComposite("{1}{0}{1}", {"a", "b"}), "bab");
    EXPECT_EQ(FormatComposite("{{0}} {0}", {"a"}), "{0} a");
    EXPECT_EQ(FormatComposite("{0} {2}", {"a"}), "a {2}") << "a placeholder without an argument stays";
    // Alignment and format parts are accepted but have no effect on the result.
    EXPECT_EQ(FormatComposite("{0,5} {0:N}", {"a"}), "a a");
    engine::LogCapture log;
    // A lone brace makes the whole text come back unchanged, even its valid {0}, with one warning
    // per call.
    EXPECT_EQ(FormatComposite("lone { brace {0}", {"a"}), "lone { brace {0}");
    EXPECT_EQ(FormatComposite("lone } brace", {"a"}), "lone } brace");
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 2u);
}

} // namespace
} // namespace game
