// The newsfeed's column over a small story: how many cards it shows, the read-more button, the
// read marks and the compose button.
#include "game/ui/screens/newsfeed/UINewsfeed.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Button.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/newsfeed/UINewsfeed_Post.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class UINewsfeedTest : public ::testing::Test {
protected:
    void Build(int postCount) {
        for (int i = 1; i <= postCount; ++i)
            m_Content.Post(100 + i, 30001, "2026/12/01 09:" + std::string(i < 10 ? "0" : "") + std::to_string(i));
        m_Content.Row("Account", "30001,1,2,Work,,10");
        m_Story = std::make_unique<testing::Story>(m_Content);
        for (int i = 1; i <= postCount; ++i)
            m_Story->Player->InsertPost(100 + i);

        UIController::ResetStatus();
        engine::Object& root = m_Scene.Root().AddChild("Newsfeed");
        m_Feed = &root.AddComponent<UINewsfeed>();
        m_Feed->uiType = UIType::StackedNormal;
        engine::Object& column = root.AddChild("PostRoots");
        engine::Object& card = root.AddChild("PostTemplate");
        card.AddComponent<UINewsfeed_Post>();
        card.SetActive(false);
        m_Feed->PostRoots = &column;
        m_Feed->PostTemplate = &card;
        m_Feed->ReadMoreButton = &column.AddChild("ReadMore").AddComponent<engine::Button>();
        m_Feed->PostButton = &root.AddChild("PostButton").AddComponent<engine::Button>();
        root.SetActive(false);
    }

    bool ReadMoreShown() const { return m_Feed->ReadMoreButton->GetObject().ActiveSelf(); }
    int ReadCount() const {
        int read = 0;
        for (const auto& post : m_Story->Data().PostList)
            read += post->IsRead ? 1 : 0;
        return read;
    }

    engine::LogCapture m_Log;
    testing::StoryContent m_Content;
    std::unique_ptr<testing::Story> m_Story;
    UIController m_Controller;
    engine::Scene m_Scene;
    UINewsfeed* m_Feed = nullptr;
};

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
}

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
    m_Feed->Tick(1.f / 60);
    EXPECT_FALSE(m_Feed->PostButton->GetObject().ActiveSelf());
    m_Story->Data().PlayerPost.push_back(std::make_shared<PostData>());
    m_Feed->Tick(1.f / 60);
    EXPECT_TRUE(m_Feed->PostButton->GetObject().ActiveSelf());
    m_Story->Player->ClearPlayerPostData();
    m_Feed->Tick(1.f / 60);
    EXPECT_FALSE(m_Feed->PostButton->GetObject().ActiveSelf());
}

} // namespace
} // namespace game
