// The newsfeed's column over a small story: how many cards it shows, the read-more button, the
// read marks, the refill that drops surplus cards from the front, and the compose button.
#include "game/ui/screens/newsfeed/UINewsfeed.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/newsfeed/NewsfeedScreens.h"
#include "game/ui/screens/newsfeed/UINewsfeed_Post.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Members are destroyed in reverse order, so the scene with its feed and cards goes before the
// controller, the story, the content and the engine context that it was built over.
class UINewsfeedTest : public ::testing::Test {
protected:
    // Makes posts 101 to 100 + postCount, builds the story from them, then wires a feed by hand.
    // The root is left inactive, so a test starts from a hidden screen and has to call Show()
    // itself.
    void Build(int postCount, bool withLikeTrigger = false) {
        if (withLikeTrigger) {
            // The first like of post 101 publishes post 900.
            m_Content.Post(900, 30001);
            // The trigger and its target post are written before the Story is constructed from the
            // content below.
            m_Content.Trigger("LIKE", 101, "POST", 900);
        }
        // The minute is padded to two digits, so post 103 gets 09:03 and post 111 gets 09:11, and
        // a later ID also has a later time, as text and as a number. This holds up to 59 posts.
        for (int i = 1; i <= postCount; ++i)
            m_Content.Post(100 + i, 30001,
                           "2026/12/01 09:" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        m_Content.Row("Account", "30001,1,2,Work,,10");
        m_Story = std::make_unique<testing::Story>(m_Content);
        // Only the numbered posts are inserted. Post 900 stays out of the list, so finding it
        // there later shows that the trigger fired.
        for (int i = 1; i <= postCount; ++i)
            m_Story->Player->InsertPost(100 + i);

        // Cards are cloned from the template, which copies registered components only.
        RegisterNewsfeedScreens(m_Context.Components());
        UIController::ResetStatus();
        engine::Object& root = m_Scene.Root().AddChild("Newsfeed");
        m_Feed = &root.AddComponent<UINewsfeed>();
        m_Feed->uiType = UIType::StackedNormal;
        engine::Object& column = root.AddChild("PostRoots");
        engine::Object& card = root.AddChild("PostTemplate");
        card.AddComponent<UINewsfeed_Post>();
        // The template is a child of the root and not of the column, and it is switched off, so it
        // never counts as a card itself.
        card.SetActive(false);
        m_Feed->PostRoots = &column;
        m_Feed->PostTemplate = &card;
        // The button shares its parent with the cards, so its place among the children matters:
        // cards added later must not end up below it.
        m_Feed->ReadMoreButton = &column.AddChild("ReadMore").AddComponent<engine::Button>();
        m_Feed->PostButton = &root.AddChild("PostButton").AddComponent<engine::Button>();
        root.SetActive(false);
    }

    bool ReadMoreShown() const { return m_Feed->ReadMoreButton->GetObject().ActiveSelf(); }
    // Counts over the story's posts and not over the cards, so it also shows that a post without a
    // card has stayed unread.
    int ReadCount() const {
        int read = 0;
        for (const auto& post : m_Story->Data().PostList)
            read += post->IsRead ? 1 : 0;
        return read;
    }

    engine::LogCapture m_Log;
    engine::EngineContext m_Context;
    testing::StoryContent m_Content;
    std::unique_ptr<testing::Story> m_Story;
    UIController m_Controller;
    engine::Scene m_Scene;
    UINewsfeed* m_Feed = nullptr;
};

// The first fill is limited to 10 of the 11 posts, and just those 10 become read. Reading more
// raises the limit by 5 to 15, which is past the 11 available, so the list stops at 11 cards and
// the button goes.
TEST_F(UINewsfeedTest, ElevenPostsShowTenThenAllAfterOneReadMore) {
    Build(11);
    m_Feed->Show();
    EXPECT_EQ(m_Feed->PostList.size(), 10u);
    EXPECT_TRUE(ReadMoreShown());
    EXPECT_EQ(ReadCount(), 10);
    // The button stays after the cards.
    EXPECT_EQ(m_Feed->PostRoots->LastChild(), &m_Feed->ReadMoreButton->GetObject());

    m_Feed->OnClickReadMorePost();
    EXPECT_EQ(m_Feed->ShowPostCount, 15);
    EXPECT_EQ(m_Feed->PostList.size(), 11u);
    EXPECT_FALSE(ReadMoreShown());
    EXPECT_EQ(ReadCount(), 11);
    // Card i shows post i of the sorted list.
    for (std::size_t i = 0; i < 11; ++i) {
        ASSERT_NE(m_Feed->PostList[i].Get(), nullptr) << i;
        EXPECT_EQ(m_Feed->PostList[i]->PostDataCache, m_Story->Data().PostList[i]) << i;
    }
}

TEST_F(UINewsfeedTest, ShowingAgainWhileVisibleRefillsTenDroppingCardsFromTheFront) {
    Build(11);
    m_Feed->Show();
    m_Feed->OnClickReadMorePost();
    // Remembers the second card by address. When 11 cards shrink to 10 from the front, this same
    // object has to move from index 1 to index 0, which proves that cards are reused and not
    // rebuilt.
    const UINewsfeed_Post* second = m_Feed->PostList[1].Get();
    ASSERT_NE(second, nullptr);
    m_Feed->Show();
    EXPECT_EQ(m_Feed->ShowPostCount, 10);
    ASSERT_EQ(m_Feed->PostList.size(), 10u);
    EXPECT_EQ(m_Feed->PostList[0].Get(), second);
    EXPECT_TRUE(ReadMoreShown());
    // The dropped first card is hidden now and destroyed at the end of the frame.
    EXPECT_FALSE(m_Feed->PostRoots->Child(0)->ActiveSelf());
}

// The boundary case: ten posts fill the first page exactly, so nothing is left to read.
TEST_F(UINewsfeedTest, TenPostsHideTheReadMoreButton) {
    Build(10);
    m_Feed->Show();
    EXPECT_EQ(m_Feed->PostList.size(), 10u);
    EXPECT_FALSE(ReadMoreShown());
}

TEST_F(UINewsfeedTest, AnEmptyFeedShowsNoCardAndNoReadMore) {
    Build(0);
    m_Feed->Show();
    EXPECT_TRUE(m_Feed->PostList.empty());
    EXPECT_FALSE(ReadMoreShown());
}

TEST_F(UINewsfeedTest, TheComposeButtonFollowsThePreparedPostsEveryFrame) {
    Build(2);
    m_Feed->Show();
    // The button is compared only after a Tick, because a change to PlayerPost reaches it through
    // the frame update and not through the list itself.
    m_Feed->Tick(1.f / 60);
    EXPECT_FALSE(m_Feed->PostButton->GetObject().ActiveSelf());
    m_Story->Data().PlayerPost.push_back(std::make_shared<PostData>());
    m_Feed->Tick(1.f / 60);
    EXPECT_TRUE(m_Feed->PostButton->GetObject().ActiveSelf());
    m_Story->Player->ClearPlayerPostData();
    m_Feed->Tick(1.f / 60);
    EXPECT_FALSE(m_Feed->PostButton->GetObject().ActiveSelf());
}

// Returns a count and not a yes or no, so a post published twice would be noticed.
int CountOf(const GameData& data, int id) {
    int count = 0;
    for (const auto& post : data.PostList)
        count += post->ID == id ? 1 : 0;
    return count;
}

TEST_F(UINewsfeedTest, OnlyTheFirstLikeOfAPostEverFiresItsTrigger) {
    Build(1, true);
    m_Feed->Show();
    ASSERT_EQ(m_Feed->PostList.size(), 1u);
    UINewsfeed_Post& card = *m_Feed->PostList[0];
    PostData& post = *card.PostDataCache;
    ASSERT_EQ(post.ID, 101);

    card.OnClickLike();
    EXPECT_TRUE(post.IsLike);
    EXPECT_TRUE(post.FirstLike);
    EXPECT_EQ(CountOf(m_Story->Data(), 900), 1);
    // These two calls unlike the post and like it again. FirstLike was set by the first call, so
    // the second like publishes nothing and the count of post 900 stays at 1.
    card.OnClickLike();
    card.OnClickLike();
    EXPECT_TRUE(post.IsLike);
    EXPECT_EQ(CountOf(m_Story->Data(), 900), 1);

    // A double tap on the picture keeps a liked post liked and fires nothing; taps further
    // apart than the timer only restart it.
    card.OnClickImage();
    card.OnClickImage();
    EXPECT_TRUE(post.IsLike);
    EXPECT_EQ(CountOf(m_Story->Data(), 900), 1);
    card.OnClickLike();
    EXPECT_FALSE(post.IsLike);
    // Zero stands for a double-tap window that has run out. The next tap then only starts a new
    // window, and the one after it likes the post, since no frame passes between them to run the
    // timer down.
    card.DoubleClickTimer = 0;
    card.OnClickImage();
    EXPECT_FALSE(post.IsLike);
    EXPECT_FLOAT_EQ(card.DoubleClickTimer, UINewsfeed_Post::kDoubleClickTime);
    card.OnClickImage();
    EXPECT_TRUE(post.IsLike);
}

} // namespace
} // namespace game
