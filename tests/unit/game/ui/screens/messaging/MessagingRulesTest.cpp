/*
 * Checks the rules behind the chat's texts and sizes: filling in tagged names, the preview of a
 * last line, the typing pause, when a sender's name is shown, and the height sums. The text rules
 * read real tables, so their fixture copies the CSV fixtures to a temporary folder, adds a row and
 * loads them in English. The other rules are plain functions, tested with numbers alone.
 */
#include "game/ui/screens/messaging/MessagingRules.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "game/tables/TableController.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace game::messaging {
namespace {

// Supplies the language and player name for table lookups; English is why the expected texts come
// from the last column of the added row.
class EnglishState : public TextContext {
public:
    std::string PlayerName() const override { return "Mia"; }
    SystemLanguage Language() const override { return SystemLanguage::English; }
};

// The table fixture with the picture text added: accounts 1 and 2 are Ming and Hua, text 302
// is "{0} and {1} went out".
class MessagingTextTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side apart, and the
    // first remove_all clears what an aborted run with the same id left behind.
    void SetUp() override {
        m_Root =
            std::filesystem::temp_directory_path() / ("phonetale-messaging-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root);
        std::filesystem::copy(std::filesystem::path(PHONETALE_FIXTURES) / "tables" / "CSV", m_Root / "CSV");
        // The temporary stream closes at the end of this statement, so the row is on disk before
        // the folder is mounted and InitCSV reads it.
        std::ofstream(m_Root / "CSV" / "LocalizationText.csv", std::ios::app) << "10003,［圖片］,[Photo]\r\n";
        ASSERT_TRUE(m_Store.Mount(m_Root));
        m_Tables.SetTextContext(&m_State);
        const TableResult<> loaded = m_Tables.InitCSV();
        ASSERT_TRUE(loaded.Ok()) << loaded.Error().Message;
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    History Line(MessageFrameType frame, int text, IdList tags = {}) const {
        History line;
        line.Frame = frame;
        line.MessageContent = text;
        line.Tags = tags;
        return line;
    }

    // m_Tables is built from m_Store, so it has to stay declared after it.
    std::filesystem::path m_Root;
    engine::LogCapture m_Log;
    engine::ResourceStore m_Store;
    TableController m_Tables{m_Store};
    EnglishState m_State;
};

TEST_F(MessagingTextTest, TaggedAccountsFillThePlaceholdersInTheTagColour) {
    EXPECT_EQ(TaggedText(m_Tables, 302, {1, 2}),
              "<color=#0c85a8>Ming</color> and <color=#0c85a8>Hua</color> went out");
    // Without tags the text is taken as it is, braces included.
    EXPECT_EQ(TaggedText(m_Tables, 302, {}), "{0} and {1} went out");
}

TEST_F(MessagingTextTest, ThePreviewFollowsTheFrameOfTheLastLine) {
    struct Case {
        MessageFrameType Frame;
        int Text;
        IdList Tags;
        std::string Preview;
    };
    // Image and Like give a fixed preview without needing a text, hence id 0. Period and Empty
    // give nothing even though text 300 exists.
    const Case cases[] = {
        {MessageFrameType::Image, 0, {}, "[Photo]"},
        {MessageFrameType::Like, 0, {}, "\u2764\uFE0F"},
        {MessageFrameType::Normal, 300, {}, "What a nice day!"},
        {MessageFrameType::Normal, 301, {2}, "<color=#0c85a8>Hua</color>, look!"},
        {MessageFrameType::Period, 300, {}, ""},
        {MessageFrameType::Empty, 300, {}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PreviewText(m_Tables, Line(c.Frame, c.Text, c.Tags)), c.Preview)
            << int(c.Frame) << " " << c.Text;
}

TEST(MessagingRulesTest, TheTypingPauseGrowsPerFourUnitsUpToSixSeconds) {
    // The pause is 0.5 s plus 0.1 s for each whole group of four, capped at 6 s. Length 219 has 54
    // groups, giving 5.9 s; 220 has 55 and just reaches the cap, where 1000 stays.
    const std::pair<int, float> cases[] = {{0, 0.5f},   {3, 0.5f},   {4, 0.6f},   {100, 3.0f},
                                           {219, 5.9f}, {220, 6.0f}, {1000, 6.0f}};
    for (const auto& [length, seconds] : cases)
        EXPECT_NEAR(TypingDelay(length), seconds, 1e-5) << length;
}

TEST(MessagingRulesTest, ANameIsShownUnlessTheBubbleBeforeIsTheSameSendersOwnLine) {
    // The second argument points to the sender of the bubble before, null when there is none, and
    // the third is that bubble's frame.
    const int cate = 20102, mom = 20106;
    EXPECT_TRUE(ShowsName(cate, nullptr, MessageFrameType::Empty)) << "the first bubble";
    EXPECT_FALSE(ShowsName(cate, &cate, MessageFrameType::Normal));
    EXPECT_FALSE(ShowsName(cate, &cate, MessageFrameType::Image));
    EXPECT_TRUE(ShowsName(cate, &mom, MessageFrameType::Normal));
    EXPECT_TRUE(ShowsName(cate, &cate, MessageFrameType::Period)) << "a period line starts afresh";
}

TEST(MessagingRulesTest, TheChatAddsUpBubblesAndOptionsWithTheirMargins) {
    // A chat starts at 100 and adds 10 per bubble, so 598 counts as 608. An option panel starts at
    // 136 and adds 30 per option, so 87.5 counts as 117.5. The bubble allowance is 86 or 26,
    // depending on the flag.
    EXPECT_FLOAT_EQ(ContentTotal({}), 100);
    EXPECT_FLOAT_EQ(ContentTotal({598, 130}), 100 + 608 + 140);
    EXPECT_FLOAT_EQ(OptionPanelHeight({}), 136);
    EXPECT_FLOAT_EQ(OptionPanelHeight({87.5f, 145.5f}), 136 + 117.5f + 175.5f);
    EXPECT_FLOAT_EQ(BubbleAllowance(true) + 512, 598);
    EXPECT_FLOAT_EQ(BubbleAllowance(false) + 512, 538);
}

} // namespace
} // namespace game::messaging
