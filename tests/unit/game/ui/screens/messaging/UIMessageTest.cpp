/*
 * Runs the chat screen on hand-built conversations and checks what it shows after a given number
 * of frames. Open shows the screen and hands it a conversation, which it turns into bubbles;
 * slides, delayed replies, typing pauses and the loading of older lines then move on as frames are
 * stepped. MessageObjectList holds the bubbles, and lastMessageIndex is the history index of the
 * oldest one, 0 once everything is loaded. After its first opening each test waits 25 frames, so
 * that the slide-in is over before it acts.
 */
#include "game/ui/screens/messaging/UIMessage.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/widgets/Button.h"
#include "game/base/Enums.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/messaging/UIMessageComponent.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr int kCate = 20102;
constexpr int kPlayer = game::kDefaultPlayerAccountID;

// Links are the ids of the nodes that can follow: none ends the script, and several player nodes
// become the options to choose from. No text is set, which gives these lines the shortest typing
// pause.
MessageContentData Node(int account, int id, IdList links, bool head = false) {
    MessageContentData node;
    node.Account = account;
    node.NodeID = id;
    node.Links = std::move(links);
    node.Frame = "Normal";
    node.IsHead = head;
    return node;
}

// The chat screen from its real template under a screen controller, in a 1080x1920 scene
// stepped at 60 frames a second. Without a table registry every text is empty.
class UIMessageTest : public testing::ScreenFixture<UIMessage> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Build("UIComponent/Message"));
        m_Chat = &Screen();
        Frames(1);
    }
    // The conversation is shared with the screen, so a test that keeps its own pointer sees the
    // lines the screen adds later.
    void Open(std::shared_ptr<MessageData> data) {
        m_Chat->Show();
        m_Chat->SetTalk(std::move(data));
    }
    engine::ScrollRect& Scroll() const { return *m_Chat->MessageScrollview.Get(); }
    // The indicator is a permanent child of the message content that is switched on and off. That
    // is why child counts are one above the number of bubbles.
    bool Typing() const { return m_Chat->TypingText->ActiveSelf(); }

    UIMessage* m_Chat = nullptr;
};

TEST_F(UIMessageTest, ALongChatOpensOnItsLast30LinesAndOnePullAtTheTopLoadsTheRest) {
    auto data = std::make_shared<MessageData>();
    data->AccountID = kCate;
    for (int i = 0; i < 45; ++i)
        data->HistoryMessage.push_back(
            History(Node(i % 3 == 0 ? kPlayer : kCate, i + 1, {}), MessageFrameType::Normal));
    Open(data);
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 30u);
    // Of the 45 lines, indices 15 to 44 are shown, so 15 is the oldest one on screen.
    EXPECT_EQ(m_Chat->lastMessageIndex, 15);
    Frames(25);
    ASSERT_FALSE(m_Chat->isPlayingAnimation);

    // Pulled down past the top and released; the older lines arrive once the list is back.
    Scroll().SetVerticalNormalizedPosition(1.2f);
    // Letting go above position 1 only marks the load as pending. The lines are added once the
    // position is back at 1, which the next frame picks up.
    m_Chat->OnDragEnd(0);
    EXPECT_TRUE(m_Chat->isAdjustAfterExpand);
    Scroll().SetVerticalNormalizedPosition(1.0f);
    Frames(1);
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 45u);
    EXPECT_EQ(m_Chat->lastMessageIndex, 0);
    // The older bubbles are put above the shown ones, oldest first.
    const engine::Object& content = *m_Chat->MessageContent.Get();
    // Bubbles are named after their history index, so the names in child order show both the order
    // and any gap or duplicate. The typing indicator is among the children and has to be left out.
    std::vector<std::string> order, expected;
    for (std::size_t i = 0; i < content.ChildCount(); ++i)
        if (content.Child(i) != m_Chat->TypingText.Get())
            order.push_back(content.Child(i)->Name());
    for (int i = 0; i < 45; ++i)
        expected.push_back("Line" + std::to_string(i));
    EXPECT_EQ(order, expected);

    // Nothing older is left: another pull loads nothing.
    Scroll().SetVerticalNormalizedPosition(1.2f);
    m_Chat->OnDragEnd(0);
    EXPECT_FALSE(m_Chat->isAdjustAfterExpand);
    Frames(2);
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 45u);
}

TEST_F(UIMessageTest, AfterAPullLoadsOlderLinesTheLinesThatWereInViewStayThere) {
    auto data = std::make_shared<MessageData>();
    data->AccountID = kCate;
    for (int i = 0; i < 45; ++i)
        data->HistoryMessage.push_back(
            History(Node(i % 3 == 0 ? kPlayer : kCate, i + 1, {}), MessageFrameType::Normal));
    Open(data);
    Frames(25);
    // Goes to the top first, so that Line15, the oldest loaded line, is in view and its position
    // can be followed through the load.
    Scroll().SetVerticalNormalizedPosition(1);
    Frames(2);
    const engine::Object& content = *m_Chat->MessageContent.Get();
    const engine::Object* oldest = content.Find("Line15");
    ASSERT_NE(oldest, nullptr);
    // Screen Y grows upwards: the finger below moves down by lowering Y, and a line that has sunk
    // has a smaller Y than before.
    const float before = oldest->Transform().ScreenRect().Y;

    // A finger pulls the top of the list down and lets go; the list springs back and loads.
    engine::Input& input = m_Scene.GetInput();
    const engine::Vec2 start = Scroll().GetObject().Transform().ScreenRect().Center();
    input.PointerDown(0, start);
    Frames(1);
    // Ten moves of 30 with a frame after each make a drag of 300 that the scroll view can follow,
    // where a single jump would be one step.
    for (int i = 1; i <= 10; ++i) {
        input.PointerMove(0, start - engine::Vec2{0, 30.f * float(i)});
        Frames(1);
    }
    input.PointerUp(0, start - engine::Vec2{0, 300});
    float lastPulled = 0;
    // Stops on the frame in which the older lines arrive, leaving in lastPulled where the line was
    // one frame earlier. The limit of 60 keeps a load that never comes from looping forever; the
    // assertion after the loop then reports it.
    for (int frame = 0; frame < 60 && m_Chat->lastMessageIndex > 0; ++frame) {
        lastPulled = oldest->Transform().ScreenRect().Y;
        Frames(1);
    }
    ASSERT_EQ(m_Chat->lastMessageIndex, 0);
    const float loaded = oldest->Transform().ScreenRect().Y;
    EXPECT_NEAR(loaded, lastPulled, 30) << "no jump when the older lines arrive";
    Frames(60);
    const engine::Rect view = m_Chat->MessageScrollview->GetObject().Transform().ScreenRect();
    const engine::Rect line = oldest->Transform().ScreenRect();
    EXPECT_NEAR(line.Y, loaded, 1) << "no drift after they arrived";
    EXPECT_LT(before - line.Y, view.Height * 0.1f) << "still near the top of the view";
    EXPECT_LT(line.Y + line.Height, view.Y + view.Height + 1);
}

TEST_F(UIMessageTest, AReplyComesAfterATenthOfASecondAndEachLineOfTheOtherPartyIsTyped) {
    // Cate asks; the player answers with node 2 or 3; Cate says two more lines and the script ends.
    MessageJson script;
    script.ID = 7;
    script.Contents =
        std::vector<MessageContentData>{Node(kCate, 1, {2, 3}, true), Node(kPlayer, 2, {4}),
                                        Node(kPlayer, 3, {4}), Node(kCate, 4, {5}), Node(kCate, 5, {})};
    auto data = std::make_shared<MessageData>();
    data->AccountID = kCate;
    data->messageJson = script;
    // Puts the conversation at node 1, whose two links become the options. Its line is already in
    // the history, so the chat opens with the question shown and the answers waiting.
    data->CurrentCID = 1;
    data->CurrentMessageFile = "Test";
    data->HistoryMessage.push_back(History(script.Contents->front(), MessageFrameType::Normal));
    Open(data);
    Frames(25);
    ASSERT_TRUE(m_Chat->IsOptionOpened);
    ASSERT_EQ(m_Chat->OptionObjectList.size(), 2u);
    EXPECT_FLOAT_EQ(m_Chat->OptionLayout->Transform().AnchoredPosition.Y, m_Chat->GetOptionHeight());

    m_Chat->OptionObjectList[0]->GetComponent<engine::Button>()->Press();
    // The history now holds the question, the chosen reply and nodes 4 and 5, while the screen
    // still has one bubble. The rest of the test follows the bubbles catching up.
    ASSERT_EQ(data->HistoryMessage.size(), 4u) << "the engine walks on at once";
    EXPECT_TRUE(m_Chat->InDelayShowTalk);
    EXPECT_TRUE(m_Chat->OptionObjectList.empty());
    // Five frames are 0.083 s, just short of the 0.1 s delay, and two more make 0.117 s, just past
    // it.
    Frames(5);
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 1u);
    Frames(2);
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 2u) << "the reply, 0.1 seconds after the choice";

    // A like while lines are being delivered does nothing.
    m_Chat->OnClickLike();
    EXPECT_EQ(data->HistoryMessage.size(), 4u);

    // The pause after the reply is 0.8 to 1.2 seconds, then the typing indicator shows for the
    // next line's 0.5 seconds (an empty text) before that line comes.
    Frames(46); // 0.9 s after the choice
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 2u);
    // The reply comes at about 0.1 s, so typing starts between 0.9 and 1.3 s and ends 0.5 s later,
    // between 1.4 and 1.8 s. Only 1.3 to 1.4 s lies inside every such window, and 80 frames are
    // 1.33 s.
    Frames(27); // 1.35 s: inside every possible typing window
    EXPECT_TRUE(Typing());
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 2u);

    Frames(4 * 60);
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 4u);
    EXPECT_FALSE(Typing());
    EXPECT_FALSE(m_Chat->InDelayShowTalk);
    EXPECT_FALSE(m_Chat->IsOptionOpened) << "the script has ended: nothing to answer";
    // Index 0 is the question and 1 the reply, so 2 is the first of the other party's two new
    // lines.
    EXPECT_EQ(m_Chat->MessageObjectList[2]->AccountID, kCate);

    // The same call that was ignored during delivery now adds a fifth line, because
    // InDelayShowTalk is off again.
    m_Chat->OnClickLike();
    ASSERT_EQ(data->HistoryMessage.size(), 5u);
    EXPECT_EQ(data->HistoryMessage.back().Frame, MessageFrameType::Like);
    EXPECT_TRUE(data->HistoryMessage.back().isPlayer);
    EXPECT_EQ(m_Chat->MessageObjectList.back()->FrameType, MessageFrameType::Like);
}

TEST_F(UIMessageTest, OpeningAnotherChatWhileOnTopReplacesItAtOnceWithoutASlide) {
    auto first = std::make_shared<MessageData>();
    first->AccountID = kCate;
    first->HistoryMessage.push_back(History(Node(kCate, 1, {}), MessageFrameType::Normal));
    // Has another account and two lines instead of one, so the bubble count alone tells which
    // conversation is on screen.
    auto second = std::make_shared<MessageData>();
    second->AccountID = 20106;
    second->HistoryMessage.push_back(History(Node(20106, 1, {}), MessageFrameType::Normal));
    second->HistoryMessage.push_back(History(Node(20106, 2, {}), MessageFrameType::Normal));
    Open(first);
    Frames(25);
    // The instant switch is for a chat that is already on top, so this has to hold before the
    // second Open.
    ASSERT_EQ(UIController::Instance()->CheckCurrentUI(), m_Chat);
    Open(second);
    EXPECT_FALSE(m_Chat->isPlayingAnimation);
    EXPECT_EQ(m_Chat->GetObject().Transform().AnchoredPosition.X, 0);
    EXPECT_EQ(m_Chat->messageDataCache, second);
    Frames(1);
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 2u);
    EXPECT_EQ(m_Chat->MessageContent->ChildCount(), 3u) << "two bubbles and the typing indicator";
}

TEST_F(UIMessageTest, ABannerForTheChatOnTopLeavesItAsItIsAndOneForAnotherReplacesIt) {
    auto first = std::make_shared<MessageData>();
    first->AccountID = kCate;
    for (int i = 1; i <= 3; ++i)
        first->HistoryMessage.push_back(History(Node(kCate, i, {}), MessageFrameType::Normal));
    auto second = std::make_shared<MessageData>();
    second->AccountID = 20106;
    second->HistoryMessage.push_back(History(Node(20106, 1, {}), MessageFrameType::Normal));
    m_Chat->ShowTalk(first);
    Frames(25);
    ASSERT_EQ(UIController::Instance()->CheckCurrentUI(), m_Chat);
    // Remembers the bubble object itself, because a rebuilt chat would also have three bubbles and
    // the count could not tell the difference.
    const UIMessageComponent* bubble = m_Chat->MessageObjectList.front().Get();

    m_Chat->ShowTalk(first);
    Frames(1);
    ASSERT_EQ(m_Chat->MessageObjectList.size(), 3u);
    EXPECT_EQ(m_Chat->MessageObjectList.front().Get(), bubble) << "the open chat was not rebuilt";
    EXPECT_EQ(m_Chat->MessageContent->ChildCount(), 4u) << "three bubbles and the typing indicator";

    m_Chat->ShowTalk(second);
    Frames(1);
    EXPECT_EQ(m_Chat->messageDataCache, second);
    EXPECT_EQ(m_Chat->MessageObjectList.size(), 1u);
}

TEST_F(UIMessageTest, AChatReopenedDuringItsSlideOutComesBackIntoPlace) {
    auto data = std::make_shared<MessageData>();
    data->AccountID = kCate;
    data->HistoryMessage.push_back(History(Node(kCate, 1, {}), MessageFrameType::Normal));
    Open(data);
    Frames(25);
    m_Chat->Close();
    // Five frames leave the slide-out under way, which the assertion confirms; after a full slide
    // this would be an ordinary reopening.
    Frames(5);
    ASSERT_TRUE(m_Chat->isPlayingAnimation);
    Open(data);
    // Checked before any frame runs: reopening itself has to stop the slide and put the screen
    // back at X 0.
    EXPECT_FALSE(m_Chat->isPlayingAnimation);
    EXPECT_EQ(m_Chat->GetObject().Transform().AnchoredPosition.X, 0);
    // Thirty frames are longer than a whole slide, so if the interrupted slide-out could still
    // finish and hide the screen, it would have done so by now.
    Frames(30);
    EXPECT_TRUE(m_Chat->IsShow());
    EXPECT_EQ(UIController::Instance()->CheckCurrentUI(), m_Chat);
    m_Chat->OnPressBackButton();
    Frames(25);
    EXPECT_FALSE(m_Chat->IsShow()) << "the back key still closes it";
}

} // namespace
} // namespace game
