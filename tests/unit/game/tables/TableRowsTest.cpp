#include "game/tables/AccountTableData.h"
#include "game/tables/AchievementTableData.h"
#include "game/tables/CSVReader.h"
#include "game/tables/ContentData.h"
#include "game/tables/EmojiTableData.h"
#include "game/tables/EndingTableData.h"
#include "game/tables/MessageTableData.h"
#include "game/tables/PostContextTableData.h"
#include "game/tables/PostTableData.h"
#include "game/tables/TriggerTableData.h"

#include <gtest/gtest.h>

using namespace game;
using namespace std::chrono_literals;

namespace {

// Row has to be named at each call, as it cannot be deduced from the text. The table name "Test"
// is what appears in the expected error messages.
template <class Row> Table<Row> Load(const std::string& text) {
    auto table = CSVReader<Row>::CreateTable(text, "Test");
    // The streamed message is evaluated only if the check fails, so Error() is not asked of a
    // loaded table.
    EXPECT_TRUE(table) << table.Error().Message;
    return table ? std::move(table.Value()) : Table<Row>();
}

// Text that loads against expectation yields "<loaded>", which then fails the comparison with the
// expected message in a readable way.
template <class Row> std::string LoadError(const std::string& text) {
    auto table = CSVReader<Row>::CreateTable(text, "Test");
    return table ? "<loaded>" : table.Error().Message;
}

TEST(TableRows, LocalizationRowsHoldBothLanguagesInOrderAndAbsentTextsStayAbsent) {
    // Row 2 ends before its English cell, row 3 has two empty cells, and the final line break adds
    // an empty line, found as row 0.
    auto table = Load<ContentData>("ID,zh,en\r\n1,一,one\r\n2,二\r\n3,,\r\n");
    const ContentData& full = *table.Find(1);
    ASSERT_EQ(full.textDic.Size(), 2u);
    // Entries keep the order of the columns, Chinese before English.
    EXPECT_EQ(full.textDic.begin()->first, SystemLanguage::ChineseTraditional);
    EXPECT_EQ(*full.textDic.Find(SystemLanguage::English), "one");
    EXPECT_EQ(*table.Find(2)->textDic.Find(SystemLanguage::ChineseTraditional), "二");
    // Two levels must be told apart: Find gives a null pointer for a language without an entry,
    // and an entry may in turn hold no text.
    ASSERT_NE(table.Find(2)->textDic.Find(SystemLanguage::English), nullptr) << "the entry exists";
    EXPECT_FALSE(*table.Find(2)->textDic.Find(SystemLanguage::English)) << "with an absent text";
    EXPECT_EQ(*table.Find(3)->textDic.Find(SystemLanguage::English), "") << "empty, not absent";
    EXPECT_EQ(table.Find(1)->textDic.Find(SystemLanguage::ChineseSimplified), nullptr);
    EXPECT_TRUE(table.Find(0)->textDic.Empty()) << "the empty last line";
}

TEST(TableRows, AccountTypeIsANameWithItsCaseOrAValue) {
    // The space before 35 is accepted because integer cells are trimmed.
    auto table = Load<AccountTableData>("h\r\n1,100,200,Friend,Avatar001, 35\r\n3,1,1,Random,,0");
    const AccountTableData& first = *table.Find(1);
    EXPECT_EQ(first.NameTID, 100);
    EXPECT_EQ(first.ProfileTID, 200);
    EXPECT_EQ(first.AccountType, AccountType::Friend);
    EXPECT_EQ(first.ImageName, "Avatar001");
    EXPECT_EQ(first.FollowerCount, 35);
    // The fault is reported at column 6, not 4 or 5: the type given as the number 2 was accepted,
    // and so was the absent image name in column 5.
    EXPECT_EQ(LoadError<AccountTableData>("h\r\n2,101,201,2"),
              "CSV Test line 2 column 6: missing cell, expected a 32-bit integer");
    EXPECT_EQ(table.Find(3)->AccountType, AccountType::Random);
    EXPECT_EQ(table.Find(3)->ImageName, "");
    EXPECT_EQ(LoadError<AccountTableData>("h\r\n1,100,200,friend,,0"),
              "CSV Test line 2 column 4: \"friend\" is not a member of AccountType");
}

TEST(TableRows, PostsReadTheirDateInTheFixedFormsAndSkipColumnFour) {
    // The fifth cell can hold anything because it is not read; the image name comes from the
    // sixth. Row 1002 ends in two commas, so its image name is present but empty.
    auto table = Load<PostTableData>(
        "h\r\n1001,1,2026/03/14 09:05,12,anything at all,Post001\r\n1002,2,2026/03/15,3,,");
    const PostTableData& post = *table.Find(1001);
    EXPECT_EQ(post.AccountID, 1);
    EXPECT_EQ(post.TimeStamp, PostTime(date::local_days(date::year(2026) / 3 / 14)) + 9h + 5min);
    EXPECT_EQ(post.LikeCount, 12);
    EXPECT_EQ(post.ImageName, "Post001");
    EXPECT_EQ(table.Find(1002)->TimeStamp, PostTime(date::local_days(date::year(2026) / 3 / 15)));
    EXPECT_EQ(table.Find(1002)->ImageName, "");
    EXPECT_EQ(LoadError<PostTableData>("h\r\n1,1,2026/03/14,1\r\n" + std::string(9, ' ') + "\r\n" +
                                       "12,1,2026/13/01,1"),
              "CSV Test line 3 column 1: \"         \" is not a 32-bit integer");
    EXPECT_EQ(LoadError<PostTableData>("h\r\n1,1,2026/03/14,1\r\n12,1,2026/13/01,1"),
              "CSV Test line 3 column 3: \"2026/13/01\" is not a date");
}

TEST(TableRows, PostContextTagsNeedThreeNumbersAndKeepOnlyPositiveOnes) {
    // All three tag cells must be numbers, and zero or less means no tag: 5, 0, 12 gives {5, 12},
    // and -3, 1, 0 gives {1}.
    auto table = Load<PostContextTableData>("h\r\n1,1001,1,1,300,5,0,12\r\n2,1001,2,2,301,-3,1,0\r\n");
    const PostContextTableData& body = *table.Find(1);
    EXPECT_EQ(body.RefPostID, 1001);
    EXPECT_EQ(body.Order, 1);
    EXPECT_EQ(body.AccountID, 1);
    EXPECT_EQ(body.PostContentTID, 300);
    EXPECT_EQ(body.TagName, (std::vector<std::int32_t>{5, 12}));
    EXPECT_EQ(table.Find(2)->TagName, (std::vector<std::int32_t>{1}));
    EXPECT_TRUE(table.Find(0)->TagName.empty());
    // An unused tag has to be written as 0, since an empty cell is refused here.
    EXPECT_EQ(LoadError<PostContextTableData>("h\r\n1,1001,1,1,300,5,,12"),
              "CSV Test line 2 column 7: \"\" is not a 32-bit integer");
    EXPECT_EQ(LoadError<PostContextTableData>("h\r\n1,1001,1,1,300,5,1"),
              "CSV Test line 2 column 8: missing cell, expected a 32-bit integer");
}

TEST(TableRows, MessagesAndEmojiKeepTheirTextsAsStored) {
    // Text cells are not trimmed, unlike integers, so the spaces around Ming_Day1 stay part of the
    // name.
    auto messages = Load<MessageTableData>("h\r\n5001,1, Ming_Day1 \r\n5002,2");
    EXPECT_EQ(messages.Find(5001)->AccountID, 1);
    EXPECT_EQ(messages.Find(5001)->MessageFileName, " Ming_Day1 ");
    EXPECT_FALSE(messages.Find(5002)->MessageFileName);
    // The quotes around the first emoji belong to the CSV form and are dropped. Row 2 shows that
    // an absent image name is no fault.
    auto emoji = Load<EmojiTableData>("h\r\n1,\"😀\",emoji_grinning\r\n2,❤️");
    EXPECT_EQ(emoji.Find(1)->Emoji, "😀");
    EXPECT_EQ(emoji.Find(1)->EmojiImageName, "emoji_grinning");
    EXPECT_FALSE(emoji.Find(2)->EmojiImageName);
}

TEST(TableRows, TriggerConditionsMayBeEmptyOrAbsentButKindsMustBeMembers) {
    // Row 1 has empty condition cells, and row 2 ends before its second condition; both read as 0.
    // Row 2 also gives its target type as the value 4, which is FLAG.
    auto table = Load<TriggerTableData>(
        "h\r\n1,1001,POST,60001,SPECIAL,,\r\n2,7,4,1001,LIKE,3\r\n3,5,FLAG,8,FLAG,-2,9");
    const TriggerTableData& first = *table.Find(1);
    EXPECT_EQ(first.TargetID, 1001);
    EXPECT_EQ(first.TargetType, TriggerType::POST);
    EXPECT_EQ(first.TriggerID, 60001);
    EXPECT_EQ(first.TriggerType, TriggerType::SPECIAL);
    EXPECT_EQ(first.GameConditionID, 0);
    EXPECT_EQ(first.GameConditionID2, 0);
    EXPECT_EQ(table.Find(2)->TargetType, TriggerType::FLAG);
    EXPECT_EQ(table.Find(2)->GameConditionID, 3);
    EXPECT_EQ(table.Find(2)->GameConditionID2, 0) << "absent beyond the line's last field";
    EXPECT_EQ(table.Find(3)->GameConditionID, -2);
    EXPECT_EQ(table.Find(3)->GameConditionID2, 9);
    EXPECT_EQ(LoadError<TriggerTableData>("h\r\n1,1,post,1,FLAG"),
              "CSV Test line 2 column 3: \"post\" is not a member of TriggerType");
    EXPECT_EQ(LoadError<TriggerTableData>("h\r\n1,1,POST,1,6"),
              "CSV Test line 2 column 5: \"6\" is not a member of TriggerType");
    // A single space is not an empty cell: it is read as a number and fails, while a cell with
    // nothing in it would give 0.
    EXPECT_EQ(LoadError<TriggerTableData>("h\r\n1,1,POST,1,FLAG, "),
              "CSV Test line 2 column 6: \" \" is not a 32-bit integer");
}

TEST(TableRows, AchievementsSkipTheirSecondColumn) {
    auto table = Load<AchievementTableData>("h\r\n3,not a number,400,401");
    EXPECT_EQ(table.Find(3)->Name, 400);
    EXPECT_EQ(table.Find(3)->Description, 401);
    // The empty second cell is passed over, so the first fault is in column 3, where the number is
    // one above the 32-bit maximum.
    EXPECT_EQ(LoadError<AchievementTableData>("h\r\n3,,2147483648,401"),
              "CSV Test line 2 column 3: \"2147483648\" is not a 32-bit integer");
}

// An ending line of 35 cells from the values of the columns that matter; the rest are notes.
std::string EndingLine(std::map<int, std::string> cells) {
    // The map is taken by value because operator[] is not available on a const map; contains is
    // asked first, so no entries are added.
    std::string line;
    for (int column = 0; column < 35; ++column) {
        if (column > 0)
            line += ',';
        // A given cell wins. Otherwise the flag columns 4, 8 to 17, 21 and 25 to 31 get "False",
        // since a flag must not be empty, and the remaining ones, notes and number lists, stay
        // empty.
        if (cells.contains(column))
            line += cells[column];
        else if (column >= 4 && !(column >= 5 && column <= 7) && !(column >= 18 && column <= 20) &&
                 !(column >= 22 && column <= 24) && column < 32)
            line += "False";
    }
    return line;
}

TEST(TableRows, EndingListsDifferInWhetherZeroIsKept) {
    // The same cells 0, empty and 7 are put in columns 5 to 7 and 18 to 20 to show the difference:
    // the calender list becomes {7}, the room list {0, 7}. Columns 32 to 34 drop the 0 as well but
    // keep -4, so that list leaves out zeros, not negative numbers.
    auto table = Load<EndingTableData>("h\r\n" + EndingLine({{0, "1"},
                                                             {4, "TRUE"},
                                                             {5, "0"},
                                                             {6, ""},
                                                             {7, "7"},
                                                             {10, " true "},
                                                             {18, "0"},
                                                             {19, ""},
                                                             {20, "7"},
                                                             {22, "3"},
                                                             {31, "True"},
                                                             {32, "0"},
                                                             {33, "-4"},
                                                             {34, "5"}}));
    const EndingTableData& ending = *table.Find(1);
    EXPECT_TRUE(ending.CalenderAvailable);
    EXPECT_EQ(ending.CalenderText, (std::vector<std::int32_t>{7}));
    EXPECT_FALSE(ending.DoorAvailable);
    EXPECT_TRUE(ending.NPC_RainbowVisible);
    EXPECT_EQ(ending.RoomText, (std::vector<std::int32_t>{0, 7}));
    EXPECT_EQ(ending.LobbyText, (std::vector<std::int32_t>{3}));
    EXPECT_TRUE(ending.HotdogVisible);
    EXPECT_FALSE(ending.TrainDessertVisible);
    EXPECT_EQ(ending.TrainText, (std::vector<std::int32_t>{-4, 5}));

    // The map uses column indexes from 0, so cell 13 is reported as column 14.
    EXPECT_EQ(LoadError<EndingTableData>("h\r\n" + EndingLine({{0, "2"}, {13, "1"}})),
              "CSV Test line 2 column 14: \"1\" is not True or False");
    EXPECT_EQ(LoadError<EndingTableData>("h\r\n" + EndingLine({{0, "2"}, {9, "yes"}})),
              "CSV Test line 2 column 10: \"yes\" is not True or False");
    // An empty cell is a fault for a flag, though it is simply left out of a number list.
    EXPECT_EQ(LoadError<EndingTableData>("h\r\n" + EndingLine({{0, "2"}, {21, ""}})),
              "CSV Test line 2 column 22: \"\" is not True or False");
    // The line stops after its first flag in column 5. Columns 6 to 8 are list cells and may be
    // absent, so the first fault is the next flag, in column 9.
    EXPECT_EQ(LoadError<EndingTableData>("h\r\n2,note,,,True"),
              "CSV Test line 2 column 9: missing cell, expected True or False");
    EXPECT_EQ(LoadError<EndingTableData>("h\r\n" + EndingLine({{0, "2"}, {19, "x"}})),
              "CSV Test line 2 column 20: \"x\" is not a 32-bit integer");
}

TEST(TableRows, EveryRowTypeLeavesDefaultsWhenTheFirstCellIsAbsent) {
    // The line after the header is empty, so its first cell is absent.
    const std::string text = "h,h,h\r\n\r\n";
    // An absent first cell ends the reading of that row before its other columns are looked at.
    // Otherwise the missing numbers here, and the missing flags of the ending rows below, would be
    // reported as faults.
    EXPECT_EQ(Load<AccountTableData>(text).Find(0)->NameTID, 0);
    EXPECT_FALSE(Load<PostTableData>(text).Find(0)->ImageName);
    EXPECT_EQ(Load<PostTableData>(text).Find(0)->TimeStamp, PostTime{});
    EXPECT_FALSE(Load<EmojiTableData>(text).Find(0)->Emoji);
    // SPECIAL is the value the field has before a cell is read, so it does not prove that the file
    // named it.
    EXPECT_EQ(Load<TriggerTableData>(text).Find(0)->TriggerType, TriggerType::SPECIAL);
    EXPECT_EQ(Load<AchievementTableData>(text).Find(0)->Name, 0);
    EXPECT_FALSE(Load<EndingTableData>(text).Find(0)->CalenderAvailable);
    EXPECT_TRUE(Load<EndingTableData>(text).Find(0)->RoomText.empty());
    EXPECT_FALSE(Load<MessageTableData>(text).Find(0)->MessageFileName);
    // A present but empty first cell is an integer cell like any other.
    EXPECT_EQ(LoadError<MessageTableData>("h\r\n,1,x"),
              "CSV Test line 2 column 1: \"\" is not a 32-bit integer");
}

} // namespace
