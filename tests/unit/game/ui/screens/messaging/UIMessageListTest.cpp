/*
 * Runs the conversation list screen against conversations put straight into the story's
 * MessageList. A test fills that list and calls Show, then either changes the data and calls
 * UpdatePage, or works the screen through its read more button or scroll position.
 * ShowMessageCount ties the results together: it limits how many entries are shown, grows by ten
 * at a time, and decides whether the read more button is still needed.
 */
#include "game/ui/screens/messaging/UIMessageList.h"

#include "engine/layout/LayoutGroup.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/messaging/UIMessageListComponent.h"
#include "support/ScreenFixture.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The conversation list from its real template over a story engine whose game state holds the
// conversations a test puts there.
class UIMessageListTest : public testing::ScreenFixture<UIMessageList> {
protected:
    void SetUp() override {
        // A fatal failure inside Build only returns from Build, so this wrapper is needed to end
        // SetUp before Screen() is used.
        ASSERT_NO_FATAL_FAILURE(Build("UIComponent/MessageList"));
        m_List = &Screen();
    }

    // Conversations with accounts 1, 2, ... n, each with one read line.
    void Conversations(int count) {
        // Account ids restart at 1 on each call, so calling this twice gives separate
        // conversations that share an account. The line is marked read so that it adds nothing to
        // the unread badge.
        for (int i = 1; i <= count; ++i) {
            auto conversation = std::make_shared<MessageData>();
            conversation->AccountID = i;
            History line;
            line.Frame = MessageFrameType::Normal;
            line.AccountID = i;
            line.Read = true;
            conversation->HistoryMessage.push_back(line);
            m_Story.Data().MessageList.push_back(conversation);
        }
    }
    int ShownEntries() const {
        int shown = 0;
        // The root also holds the read more button and may hold hidden entries, so a child counts
        // only if it is active and carries the entry component.
        const engine::Object& root = *m_List->ListRoot.Get();
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (root.Child(i)->ActiveSelf() && root.Child(i)->GetComponent<UIMessageListComponent>())
                ++shown;
        return shown;
    }
    bool ReadMoreShown() const { return m_List->ReadMoreButton->ActiveSelf(); }
    // Adds the top padding, the height of every child whether active or not, 14.3 per entry, and
    // 10 more while conversations remain hidden. Ten entries thus add 143 on top of their own
    // heights. It reads the current heights, so call it after the screen has updated.
    float ExpectedHeight(bool moreConversations) const {
        const engine::Object& root = *m_List->ListRoot.Get();
        float height = root.GetComponent<engine::VerticalLayoutGroup>()->Pad.Top;
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            height += root.Child(i)->Transform().Height();
        return height + 14.3f * static_cast<float>(m_List->EntryCount()) + (moreConversations ? 10.0f : 0.0f);
    }
    testing::Story m_Story{testing::StoryContent()};
    UIMessageList* m_List = nullptr;
};

TEST_F(UIMessageListTest, WithoutConversationsOnlyTheEmptyTextShows) {
    m_List->Show();
    EXPECT_TRUE(m_List->NoMessageText->GetObject().ActiveSelf());
    EXPECT_FALSE(m_List->TalkLayer->ActiveSelf());
    EXPECT_FALSE(ReadMoreShown());
}

TEST_F(UIMessageListTest, TenConversationsFitAndAnEleventhBringsTheReadMoreButton) {
    Conversations(10);
    m_List->Show();
    EXPECT_FALSE(m_List->NoMessageText->GetObject().ActiveSelf());
    EXPECT_TRUE(m_List->TalkLayer->ActiveSelf());
    EXPECT_EQ(ShownEntries(), 10);
    EXPECT_FALSE(ReadMoreShown());
    EXPECT_FLOAT_EQ(m_List->ListRoot->Transform().Height(), ExpectedHeight(false));

    // The eleventh conversation is one over the limit of 10, so the entry count stays the same and
    // the button appears.
    Conversations(1);
    m_List->UpdatePage();
    EXPECT_EQ(ShownEntries(), 10);
    EXPECT_TRUE(ReadMoreShown());
    // The button has to be the last child to come below all the entries.
    EXPECT_EQ(m_List->ReadMoreButton->SiblingIndex(), static_cast<int>(m_List->ListRoot->ChildCount()) - 1);
    EXPECT_FLOAT_EQ(m_List->ListRoot->Transform().Height(), ExpectedHeight(true));

    // The limit goes from 10 to 20, which covers all 11 conversations, so the button goes away
    // again.
    m_List->OnClickReadMore();
    EXPECT_EQ(m_List->ShowMessageCount, 20);
    EXPECT_EQ(ShownEntries(), 11);
    EXPECT_FALSE(ReadMoreShown());
}

TEST_F(UIMessageListTest, APullPastTheEndRevealsTenMoreOncePerPull) {
    Conversations(25);
    m_List->Show();
    Frames(1);
    engine::ScrollRect& scroll = *m_List->scrollRect.Get();
    // Position 0 is the bottom end of the list, so -0.2 is a pull past it. The frame that follows
    // lets the screen notice the pull.
    scroll.SetVerticalNormalizedPosition(-0.2f);
    Frames(1);
    EXPECT_EQ(m_List->ShowMessageCount, 20);
    scroll.SetVerticalNormalizedPosition(-0.2f);
    Frames(1);
    EXPECT_EQ(m_List->ShowMessageCount, 20) << "still the same pull";
    // Coming back to 0 for a frame ends the pull, and only then can the next one count.
    scroll.SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    scroll.SetVerticalNormalizedPosition(-0.2f);
    Frames(1);
    EXPECT_EQ(m_List->ShowMessageCount, 30);
    EXPECT_EQ(ShownEntries(), 25);
    // The limit of 30 already covers the 25 conversations, so this third pull must not raise it to
    // 40.
    scroll.SetVerticalNormalizedPosition(0.0f);
    Frames(1);
    scroll.SetVerticalNormalizedPosition(-0.2f);
    Frames(1);
    EXPECT_EQ(m_List->ShowMessageCount, 30) << "nothing more to reveal: the button is hidden";
}

TEST_F(UIMessageListTest, TheBadgeCountsUnreadLinesAndAConversationMovedToTheFrontKeepsItsEntry) {
    Conversations(3);
    std::shared_ptr<MessageData> third = m_Story.Data().MessageList[2];
    // These lines keep the default unread state while the earlier line is read, so the badge says
    // 3 although the conversation has four lines.
    for (int i = 0; i < 3; ++i) {
        History line;
        line.Frame = MessageFrameType::Like;
        third->HistoryMessage.push_back(line);
    }
    m_List->Show();
    UIMessageListComponent* entry = m_List->EntryOf(*third);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->Unread->GetObject().ActiveSelf());
    EXPECT_EQ(entry->UnreadCount->GetText(), "3");
    EXPECT_EQ(entry->Background->GetColor().B, entry->BackgroundUnreadColor.B);
    // The preview comes from the last line, which is a like, so it is the heart.
    EXPECT_EQ(entry->PreviewContent->GetText(), "\u2764\uFE0F");
    EXPECT_FALSE(m_List->EntryOf(*m_Story.Data().MessageList[0])->Unread->GetObject().ActiveSelf());

    // Read, and moved to the front as the story engine does with a continued conversation.
    third->SetRead();
    auto& list = m_Story.Data().MessageList;
    // Turns the order 1, 2, 3 into 3, 1, 2. The test's own shared pointer still names the same
    // conversation after the move.
    std::rotate(list.begin(), list.begin() + 2, list.end());
    m_List->UpdatePage();
    // The entry belongs to the conversation and not to a position: the same object moves to
    // sibling 0 and is refreshed in place, so no fourth entry appears.
    EXPECT_EQ(m_List->EntryOf(*third), entry);
    EXPECT_EQ(entry->GetObject().SiblingIndex(), 0);
    EXPECT_FALSE(entry->Unread->GetObject().ActiveSelf());
    EXPECT_EQ(entry->UnreadCount->GetText(), "0");
    EXPECT_EQ(entry->Background->GetColor(), engine::Color::White());
    EXPECT_EQ(m_List->EntryCount(), 3u);
}

} // namespace
} // namespace game
