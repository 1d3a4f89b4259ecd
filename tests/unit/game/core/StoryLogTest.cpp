// The story log over hand-made game states: events come in the order the state gained them
// (lines once a chat has shown them), a new day starts empty, a state that does not continue the one seen
// starts the log over, and the stored form reads back (or is refused when it is not a log).
#include "game/core/StoryLog.h"

#include "game/tables/PostTableData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

namespace game {
namespace {

constexpr int32_t kPlayer = 20101;
constexpr int32_t kCate = 20102;
constexpr int32_t kMom = 20106;

History Line(int32_t account, int32_t text, MessageFrameType frame = MessageFrameType::Normal) {
    History line;
    line.AccountID = account;
    line.isPlayer = account == kPlayer;
    line.MessageContent = text;
    line.Frame = frame;
    line.Read = true;
    return line;
}

class StoryLogTest : public ::testing::Test {
protected:
    MessageData& Conversation(int32_t account) {
        for (auto& message : m_Data.MessageList)
            if (message->AccountID == account)
                return *message;
        auto message = std::make_shared<MessageData>();
        message->AccountID = account;
        m_Data.MessageList.insert(m_Data.MessageList.begin(), message);
        return *message;
    }
    // A line of a conversation that goes on: it moves to the front, as the story engine does.
    void Say(int32_t account, int32_t speaker, int32_t text,
             MessageFrameType frame = MessageFrameType::Normal) {
        MessageData& message = Conversation(account);
        message.HistoryMessage.push_back(Line(speaker, text, frame));
        auto& list = m_Data.MessageList;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& m) { return m.get() == &message; });
        std::rotate(list.begin(), it, it + 1);
    }
    PostData& AddPost(int32_t id, int32_t author) {
        auto row = std::make_unique<PostTableData>();
        row->Id = id;
        row->AccountID = author;
        auto post = std::make_shared<PostData>(*row);
        m_Rows.push_back(std::move(row));
        m_Data.PostList.insert(m_Data.PostList.begin(), post);
        return *post;
    }
    History& LastLine(int32_t account) { return Conversation(account).HistoryMessage.back(); }
    std::vector<StoryLogEntry> Look() {
        m_Log.Observe(m_Data, kPlayer);
        return m_Log.Entries();
    }

    GameData m_Data{10};
    StoryLog m_Log;
    std::vector<std::unique_ptr<PostTableData>> m_Rows;
};

using Kind = StoryLogKind;

TEST_F(StoryLogTest, EventsComeInTheOrderTheStateGainedThem) {
    EXPECT_TRUE(Look().empty());
    Say(kMom, kMom, 501);
    Say(kMom, kMom, 502);
    Look();
    PostData& read = AddPost(101, kCate);
    AddPost(102, kCate); // never read: not seen
    read.IsRead = true;
    Look();
    Say(kCate, kCate, 601);
    Say(kCate, kPlayer, 602);
    Say(kCate, 0, 0, MessageFrameType::Period); // a separator tells nothing
    Say(kCate, kCate, 603);
    AddPost(103, kPlayer); // published: logged without being read
    const std::vector<StoryLogEntry> expected{
        {Kind::Line, kMom, 0, 501},  {Kind::Line, kMom, 1, 502},    {Kind::Post, 0, 0, 101},
        {Kind::Line, kCate, 0, 601}, {Kind::Choice, kCate, 1, 602}, {Kind::Line, kCate, 3, 603},
        {Kind::OwnPost, 0, 0, 103},
    };
    EXPECT_EQ(Look(), expected);
    EXPECT_FALSE(m_Log.Observe(m_Data, kPlayer)) << "nothing new, nothing changed";

    // A line the chat has not shown yet waits, and so does every line after it.
    Say(kMom, kMom, 503);
    LastLine(kMom).Read = false;
    Say(kMom, kMom, 504);
    EXPECT_EQ(Look().size(), expected.size());
    Conversation(kMom).HistoryMessage[2].Read = true;
    EXPECT_EQ(Look().size(), expected.size() + 2);

    const std::vector<StoryLogItem> items = m_Log.Items(m_Data);
    ASSERT_EQ(items.size(), expected.size() + 2);
    EXPECT_EQ(items[4].Line->MessageContent, 602);
    EXPECT_TRUE(items[4].Line->isPlayer);
    EXPECT_EQ(items[6].Post->ID, 103);
}

TEST_F(StoryLogTest, ANewDayStartsEmptyAndKeepsWhatCameBefore) {
    Say(kMom, kMom, 501);
    AddPost(101, kCate).IsRead = true;
    Look();
    m_Data.StroyDay = 2;
    EXPECT_TRUE(Look().empty());
    Say(kMom, kMom, 0, MessageFrameType::Period);
    Say(kMom, kMom, 511);
    EXPECT_EQ(Look(), (std::vector<StoryLogEntry>{{Kind::Line, kMom, 2, 511}}));
    EXPECT_EQ(m_Log.Day(), 2);
}

TEST_F(StoryLogTest, AStateThatDoesNotGoOnFromTheOneSeenStartsOver) {
    Say(kMom, kMom, 501);
    Say(kMom, kMom, 502);
    m_Data.StroyDay = 3;
    Look(); // first look on a later day: what came before today cannot be told apart
    EXPECT_TRUE(m_Log.Entries().empty());
    Say(kCate, kCate, 601);
    ASSERT_EQ(Look().size(), 1u);

    // Another game on day 1 (a reset): its whole day so far, the old entries gone.
    m_Data = GameData(10);
    Say(kCate, kCate, 701);
    EXPECT_EQ(Look(), (std::vector<StoryLogEntry>{{Kind::Line, kCate, 0, 701}}));

    // A record of the same length with other lines (a restored slot): not read as a follow-on.
    m_Data.MessageList.front()->HistoryMessage.front().MessageContent = 702;
    Say(kCate, kCate, 703);
    EXPECT_EQ(Look(), (std::vector<StoryLogEntry>{{Kind::Line, kCate, 0, 702}, {Kind::Line, kCate, 1, 703}}));
}

TEST_F(StoryLogTest, EntriesTheStateNoLongerHoldsAreNotShown) {
    Say(kMom, kMom, 501);
    AddPost(101, kCate).IsRead = true;
    Look();
    m_Data.MessageList.front()->HistoryMessage.front().MessageContent = 999;
    m_Data.PostList.clear();
    EXPECT_TRUE(m_Log.Items(m_Data).empty());
}

TEST_F(StoryLogTest, TheStoredFormReadsBackAndAnythingElseIsRefused) {
    Say(kMom, kMom, 501);
    Say(kMom, kPlayer, 502);
    AddPost(101, kCate).IsRead = true;
    Look();
    const std::optional<StoryLog> back = StoryLog::Decode(m_Log.Encode());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, m_Log);
    // Read back, it goes on from where it was: nothing is logged twice.
    StoryLog again = *back;
    Say(kMom, kMom, 503);
    again.Observe(m_Data, kPlayer);
    EXPECT_EQ(again.Entries().size(), 4u);

    for (const char* text :
         {"", "not json", "[]", "{\"day\":\"1\"}", "{\"day\":-1}", "{\"day\":1,\"entries\":[[9,0,0,0]]}",
          "{\"day\":1,\"lines\":[[1,2]]}", "{\"day\":1,\"posts\":[1.5]}", "{\"day\":1,\"lines\":[[1,-2,0]]}"})
        EXPECT_FALSE(StoryLog::Decode(text)) << text;
}

} // namespace
} // namespace game
