/*
 * Loads complete sets of game tables from a content folder and checks the tables, the emoji map,
 * the looked-up texts and the log lines that result. A ResourceStore is mounted on the folder,
 * InitCSV reads the tables from it one after the other and builds the emoji map last, and the
 * first fault ends the run, is logged and is returned. Tables loaded before the fault stay, later
 * ones remain absent. Tests that need faulty content change a temporary copy, so the shared
 * fixture folder is just read. Text look-ups also need a text context, which supplies the language
 * and the player's name.
 */
#include "game/tables/TableController.h"

#include "engine/core/Log.h"
#include "engine/resources/ResourceStore.h"
#include "game/tables/ResourcesLoader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace game;
using engine::LogLevel;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(PHONETALE_FIXTURES) / "tables";

// Both values are plain public fields read at each call, so a test can change the language or the
// name halfway and see the next look-up follow.
class FakeGameState : public TextContext {
public:
    std::string PlayerName() const override { return Name; }
    SystemLanguage Language() const override { return CurrentLanguage; }
    std::string Name = "Alex";
    SystemLanguage CurrentLanguage = SystemLanguage::English;
};

// A copy of the fixture content in a fresh folder, with some tables replaced or removed.
class ContentCopy {
public:
    // The name becomes part of the folder's path, so it must differ between tests that may run at
    // the same time: each would otherwise delete the other's files. Clearing the folder first
    // removes what an interrupted run left behind.
    explicit ContentCopy(const std::string& name) {
        m_Root = std::filesystem::temp_directory_path() / ("phonetale-tables-" + name);
        std::filesystem::remove_all(m_Root);
        // The root has to exist before the copy, which creates the CSV folder itself but not its
        // parents.
        std::filesystem::create_directories(m_Root);
        std::filesystem::copy(kFixtures / "CSV", m_Root / "CSV");
    }
    ~ContentCopy() { std::filesystem::remove_all(m_Root); }
    void Write(const std::string& table, const std::string& text) {
        // Binary mode keeps the line ends exactly as given, which the tests on line ends rely on;
        // text mode would turn \n into \r\n on Windows. The temporary stream is closed at the end
        // of the statement, so the file is complete before a test loads it.
        std::ofstream(m_Root / "CSV" / (table + ".csv"), std::ios::binary) << text;
    }
    void Remove(const std::string& table) { std::filesystem::remove(m_Root / "CSV" / (table + ".csv")); }
    const std::filesystem::path& Root() const { return m_Root; }

private:
    std::filesystem::path m_Root;
};

class TableControllerTest : public testing::Test {
protected:
    // Returns void because ASSERT_TRUE can leave a function only that way.
    void Mount(const std::filesystem::path& root) {
        ASSERT_TRUE(m_Store.Mount(root));
        m_Tables.SetTextContext(&m_State);
    }
    // Declared before m_Tables, which is constructed with it: members are initialised in the order
    // of their declaration.
    engine::ResourceStore m_Store;
    TableController m_Tables{m_Store};
    FakeGameState m_State;
    // Every TEST_F gets a new fixture object and so its own capture, which lets the tests compare
    // the complete list of log lines.
    engine::LogCapture m_Log;
};

TEST_F(TableControllerTest, InitLoadsEveryTableThenLogsAndBuildsTheEmojiMap) {
    Mount(kFixtures);
    EXPECT_FALSE(m_Tables._PostTable) << "absent before InitCSV";
    const TableResult<> loaded = m_Tables.InitCSV();
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().Message;
    EXPECT_EQ(m_Log.Texts(LogLevel::Info), std::vector<std::string>{"End of int bundle csv"});
    EXPECT_TRUE(m_Log.Texts(LogLevel::Error).empty());
    // Asserted rather than expected, as the lines below dereference these pointers and must not
    // run if one is empty.
    ASSERT_TRUE(m_Tables._LocalizationTable && m_Tables._AccountTable && m_Tables._PostTable &&
                m_Tables._PostContextTable && m_Tables._MessageTable && m_Tables._TriggerTable &&
                m_Tables._EndingTable && m_Tables._AchevementTable);
    EXPECT_EQ(m_Tables._PostTable->Find(1001)->LikeCount, 12);
    EXPECT_EQ(m_Tables._EndingTable->Find(1)->RoomText, (std::vector<std::int32_t>{0, 501}));
    EXPECT_EQ(m_Tables._AchevementTable->Find(1)->Name, 400);
    std::vector<std::int32_t> triggerOrder;
    for (const TriggerTableData& row : *m_Tables._TriggerTable)
        triggerOrder.push_back(row.Id);
    // Iteration does not sort by Id, since row 0 comes after row 5. A line break at the end of a
    // file gives such a row with Id 0.
    EXPECT_EQ(triggerOrder, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(m_Tables.EmojiAndUnicodeDictionary,
              (std::unordered_map<std::string, std::string>{{"😀", "emoji_grinning"},
                                                            {"❤️", "emoji_heart"},
                                                            {"👍🏻", "emoji_thumbs_up_light"}}));

    // A second run replaces the tables and gives the same map.
    auto firstPosts = m_Tables._PostTable;
    ASSERT_TRUE(m_Tables.InitCSV().Ok());
    EXPECT_NE(m_Tables._PostTable, firstPosts);
    EXPECT_EQ(firstPosts->Find(1001)->LikeCount, 12) << "a holder keeps its table";
    // An emoji that is already in the map is an error, so the second run has to start from an
    // empty map to succeed with the same three entries.
    EXPECT_EQ(m_Tables.EmojiAndUnicodeDictionary.size(), 3u);
}

TEST_F(TableControllerTest, TextsFollowTheCurrentLanguageWithoutFallback) {
    Mount(kFixtures);
    ASSERT_TRUE(m_Tables.InitCSV().Ok());
    EXPECT_EQ(m_Tables.GetLocaliztionText(100), "Ming");
    // No reload is needed: a row holds the texts of both languages, and the language is asked for
    // at each look-up.
    m_State.CurrentLanguage = SystemLanguage::ChineseTraditional;
    EXPECT_EQ(m_Tables.GetLocaliztionText(100), "小明") << "nothing is cached per language";
    EXPECT_EQ(m_Tables.GetLocaliztionText(102), "阿美");
    m_State.CurrentLanguage = SystemLanguage::English;
    EXPECT_EQ(m_Tables.GetLocaliztionText(102), "") << "absent English text, never the Chinese one";
    EXPECT_EQ(m_Tables.GetLocaliztionText(200), "I'm Ming, I love \"coffee\".");
    // An unknown id gives a visible text with the number in it, while a known row without a text
    // in the current language gives an empty string.
    EXPECT_EQ(m_Tables.GetLocaliztionText(123), "No such string : 123");
    EXPECT_EQ(m_Tables.GetLocaliztionText(-5), "No such string : -5");
    m_State.CurrentLanguage = SystemLanguage::ChineseSimplified;
    EXPECT_EQ(m_Tables.GetLocaliztionText(100), "") << "a language the row has no entry for";
}

TEST_F(TableControllerTest, AccountNamesComeFromTheirRowsAndThePlayersFromTheGameState) {
    Mount(kFixtures);
    ASSERT_TRUE(m_Tables.InitCSV().Ok());
    EXPECT_EQ(m_Tables.GetAccountText(1), "Ming");
    // The id 20101 stands for the player and is answered from the text context before its row in
    // the account table can matter.
    EXPECT_EQ(m_Tables.GetAccountText(20101), "Alex") << "even though the account table has row 20101";
    m_State.Name = "Sam";
    EXPECT_EQ(m_Tables.GetAccountText(20101), "Sam");
    EXPECT_EQ(m_Tables.GetAccountText(5), "No such account : 5");
    EXPECT_EQ(m_Tables.GetAccountText(-1), "No such account : -1");
}

TEST_F(TableControllerTest, MissingTableStopsLoadingThere) {
    ContentCopy content("missing-post");
    content.Remove("Post");
    Mount(content.Root());
    const TableResult<> loaded = m_Tables.InitCSV();
    ASSERT_FALSE(loaded.Ok());
    EXPECT_EQ(loaded.Error().Message, "CSV not found : Post");
    // The logged line equals the returned message and appears once, so callers need not log it
    // again.
    EXPECT_EQ(m_Log.Texts(LogLevel::Error), std::vector<std::string>{"CSV not found : Post"});
    EXPECT_TRUE(m_Log.Texts(LogLevel::Info).empty());
    EXPECT_TRUE(m_Tables._LocalizationTable && m_Tables._AccountTable);
    // Passes only if each of the six pointers is empty. Together with the line above it fixes the
    // order of loading: localization and accounts come before posts, the others after.
    EXPECT_FALSE(m_Tables._PostTable || m_Tables._PostContextTable || m_Tables._MessageTable ||
                 m_Tables._TriggerTable || m_Tables._EndingTable || m_Tables._AchevementTable);
    EXPECT_TRUE(m_Tables.EmojiAndUnicodeDictionary.empty());
}

TEST_F(TableControllerTest, MalformedCellStopsLoadingWithOneErrorLine) {
    ContentCopy content("bad-trigger");
    content.Write("Trigger", "ID,TargetID,TargetType,TriggerID,TriggerType\r\n1,1001,POST,60001,SPECIAL\r\n"
                             "2,5001,MESSAGE,60001,Special\r\n");
    Mount(content.Root());
    const TableResult<> loaded = m_Tables.InitCSV();
    ASSERT_FALSE(loaded.Ok());
    const std::string expected = "CSV Trigger line 3 column 5: \"Special\" is not a member of TriggerType";
    EXPECT_EQ(loaded.Error().Message, expected);
    EXPECT_EQ(m_Log.Texts(LogLevel::Error), std::vector<std::string>{expected});
    EXPECT_TRUE(m_Tables._MessageTable);
    EXPECT_FALSE(m_Tables._TriggerTable || m_Tables._EndingTable || m_Tables._AchevementTable);
}

TEST_F(TableControllerTest, EmojiTextsMustBePresentAndDistinct) {
    ContentCopy content("emoji");
    // One mount serves all the cases below. The Emoji file is rewritten under it, so this test
    // also needs the store to deliver the new content on each InitCSV.
    Mount(content.Root());
    const std::pair<const char*, const char*> cases[] = {
        {"ID,Emoji,Image\r\n1,😀,a\r\n2,😎,b\r\n3,😀,c\r\n4,😺,d",
         "CSV Emoji line 4 column 2: \"😀\" is already in the emoji map"},
        {"ID,Emoji,Image\r\n1,😀,a\r\n2,😎,b\r\n",
         "CSV Emoji line 4 column 2: missing cell, expected an emoji text"},
        {"ID,Emoji,Image\r\n1,😀,a\r\n2,😎,b\r\n3,,c", "CSV Emoji line 4 column 2: \"\" is not an emoji text"},
    };
    for (const auto& [text, message] : cases) {
        content.Write("Emoji", text);
        // The capture is shared by the cases, so without clearing it the second case would find
        // two error lines.
        m_Log.Clear();
        const TableResult<> loaded = m_Tables.InitCSV();
        ASSERT_FALSE(loaded.Ok()) << text;
        EXPECT_EQ(loaded.Error().Message, message);
        EXPECT_EQ(m_Log.Texts(LogLevel::Error), std::vector<std::string>{message});
        EXPECT_EQ(m_Tables.EmojiAndUnicodeDictionary,
                  (std::unordered_map<std::string, std::string>{{"😀", "a"}, {"😎", "b"}}))
            << "the entries before the bad row stay";
        EXPECT_TRUE(m_Tables._AchevementTable) << "every table loaded before the emoji map";
    }
}

TEST(ResourcesLoader, LoadsCsvResourcesByNameAndReportsMissingOnes) {
    engine::ResourceStore store;
    ASSERT_TRUE(store.Mount(kFixtures));
    engine::LogCapture log;
    auto text = ResourcesLoader::LoadCSV(store, "Message");
    ASSERT_TRUE(text);
    // The header has 28 characters, the line end 2 and the first digit of the first id 1, which
    // makes 31: the text arrives with its line ends unchanged.
    EXPECT_EQ(text->substr(0, 31), "Id,AccountID,MessageFileName\r\n5");
    EXPECT_FALSE(ResourcesLoader::LoadCSV(store, "Nothing"));
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"CSV not found : Nothing"});
}

} // namespace

namespace {

// Files whose form is wrong, each with the one error the game's start and the linter give.
struct FormatFault {
    // Names the temporary folder as well as the failure output, so it must be unique and usable in
    // a path.
    const char* Name;
    std::string Text; // the conversation table's file
    // Line and column count from 1, as in the messages.
    int Line;
    int Column;
    // Just a part of the full message, which also names the table, line and column.
    const char* Message;
};

const std::string kMessageHeader = "Id,AccountID,MessageFileName";

const std::vector<FormatFault>& FormatFaults() {
    static const std::vector<FormatFault> faults = {
        {"LineFeedsOnly", kMessageHeader + "\n5001,1,Ming_Day1\n5002,2,Hua_Day1\n", 1, 3,
         "a line feed without a carriage return"},
        {"CarriageReturnsOnly", kMessageHeader + "\r5001,1,Ming_Day1\r5002,2,Hua_Day1\r", 1, 3,
         "a carriage return without a line feed"},
        {"MixedLineEnds", kMessageHeader + "\r\n5001,1,Ming_Day1\n5002,2,Hua_Day1\r\n", 2, 3,
         "a line feed without a carriage return"},
        {"UnterminatedQuote", kMessageHeader + "\r\n5001,1,\"Ming_Day1\r\n5002,2,Hua_Day1\r\n", 2, 3,
         "the double quote that opens this cell is never closed on its line"},
        {"TextAfterTheClosingQuote", kMessageHeader + "\r\n5001,1,\"Ming\"_Day1\r\n", 2, 3,
         "text after the closing double quote"},
        {"ExtraColumn", kMessageHeader + "\r\n5001,1,Ming_Day1\r\n5002,2,Hua_Day1,x\r\n", 3, 4,
         "one cell more than the 3 columns of the table"},
        {"InvalidUtf8", kMessageHeader + "\r\n5001,1,Ming\xC3(Day1\r\n", 2, 3, "byte 0xC3 is not UTF-8"},
        {"ByteOrderMark", "\xEF\xBB\xBF" + kMessageHeader + "\r\n5001,1,Ming_Day1\r\n", 1, 1,
         "the file starts with a byte order mark"},
    };
    return faults;
}

} // namespace

TEST(TableFormat, EveryFormFaultStopsTheStartWithOneErrorAtItsLineAndColumn) {
    for (const FormatFault& fault : FormatFaults()) {
        // Declared before the store so that it is destroyed after it: the folder exists as long as
        // the store does.
        ContentCopy copy(std::string("format-") + fault.Name);
        copy.Write("Message", fault.Text);
        engine::ResourceStore store;
        ASSERT_TRUE(store.Mount(copy.Root()));
        TableController tables(store);
        engine::LogCapture log;
        const TableResult<> loaded = tables.InitCSV();
        ASSERT_FALSE(loaded.Ok()) << fault.Name << " loaded";
        const TableError& error = loaded.Error();
        EXPECT_EQ(error.Table, "Message") << fault.Name;
        EXPECT_EQ(error.Line, fault.Line) << fault.Name << ": " << error.Message;
        EXPECT_EQ(error.Column, fault.Column) << fault.Name << ": " << error.Message;
        EXPECT_NE(error.Message.find(fault.Message), std::string::npos)
            << fault.Name << ": " << error.Message;
        EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{error.Message}) << fault.Name;
        // Trigger is the table loaded right after Message.
        EXPECT_FALSE(tables._TriggerTable) << "nothing after the faulty table loads";
    }
}

TEST(TableFormat, QuotedTextsMayHoldCommasQuotesAndLineFeeds) {
    ContentCopy copy("format-quoted");
    // Inside quotes a comma is text, a doubled quote stands for one, and a lone line feed is kept
    // although it is a fault outside quotes. A carriage return with line feed still ends the line
    // there, as the UnterminatedQuote case shows.
    copy.Write("Message", kMessageHeader + "\r\n5001,1,\"Ming,\"\"Day\"\"\n1\"\r\n5002,2,Hua_Day1\r\n");
    engine::ResourceStore store;
    ASSERT_TRUE(store.Mount(copy.Root()));
    TableController tables(store);
    engine::LogCapture log;
    const TableResult<> loaded = tables.InitCSV();
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().Message;
    EXPECT_EQ(tables._MessageTable->Find(5001)->MessageFileName, "Ming,\"Day\"\n1");
    EXPECT_TRUE(log.Texts(LogLevel::Warning).empty());
}

TEST(TableFormat, ARenamedHeaderIsOnlyAWarningForTheGame) {
    ContentCopy copy("format-header");
    copy.Write("Message", "Id,Account,MessageFileName\r\n5001,1,Ming_Day1\r\n");
    engine::ResourceStore store;
    ASSERT_TRUE(store.Mount(copy.Root()));
    TableController tables(store);
    engine::LogCapture log;
    EXPECT_TRUE(tables.InitCSV().Ok()) << "the loaders read columns by position";
    // The warning points at column 2, where Account stands in place of AccountID, and quotes both
    // headers in full.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              std::vector<std::string>{
                  "CSV Message line 1 column 2: the header is "
                  "\"Id,Account,MessageFileName\", expected \"Id,AccountID,MessageFileName\""});
}
