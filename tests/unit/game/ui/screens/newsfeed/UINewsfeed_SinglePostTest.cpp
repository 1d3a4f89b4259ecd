// The single post view from its real template, swiped by a finger through the engine's input in
// an interface scaled to a 450-pixel window: the view stays under the finger, a slow short drag
// glides back, a quick flick whose last movement is 100 layout units closes it.
#include "game/ui/screens/newsfeed/UINewsfeed_SinglePost.h"

#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"
#include "game/settings/ComfortSettings.h"
#include "game/ui/framework/UIController.h"
#include "support/ScreenFixture.h"
#include "support/StoryFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

constexpr float kScale = 450.f / 1080.f;

class UINewsfeed_SinglePostTest : public testing::ScreenFixture<UINewsfeed_SinglePost> {
protected:
    UINewsfeed_SinglePostTest() : ScreenFixture({450, 800}) {}

    void SetUp() override {
        m_Content.Post(101, 30001);
        m_Content.Row("Account", "30001,1,2,Work,,10");
        m_Story = std::make_unique<testing::Story>(m_Content);
        m_Story->Player->InsertPost(101);
        engine::Object& canvas = m_Scene.Root().AddChild("Canvas");
        canvas.Transform().AnchorMin = canvas.Transform().AnchorMax = {0, 0};
        canvas.Transform().Pivot = {0, 0};
        canvas.Transform().SizeDelta = {1080, 1920};
        canvas.Transform().LocalScale = {kScale, kScale, 1};
        ASSERT_NO_FATAL_FAILURE(Build("UIComponent/Newsfeed_SinglePost", &canvas));
        m_View = &Screen();
        Frames(1);
        m_View->Show(m_Story->Data().PostList.front());
        Frames(25);
        ASSERT_FALSE(m_View->Swipe.IsSliding());
    }
    // A sideways drag of `pixels` in `steps` frames, released in the frame after the last move.
    void Swipe(float pixels, int steps, bool release = true) {
        engine::Input& input = m_Scene.GetInput();
        const engine::Vec2 start = m_View->MainScrollView->GetObject().Transform().ScreenRect().Center();
        input.PointerDown(0, start);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(0, start + engine::Vec2{pixels * float(i) / float(steps), 0});
            Frames(1);
        }
        if (release) {
            input.PointerUp(0, start + engine::Vec2{pixels, 0});
            Frames(1);
        }
    }
    bool Open() const {
        for (const UIControllerBasic* screen : UIController::Instance()->StackFromBottom())
            if (screen == m_View)
                return !m_View->Swipe.IsSliding();
        return false;
    }

    testing::StoryContent m_Content;
    std::unique_ptr<testing::Story> m_Story;
    UINewsfeed_SinglePost* m_View = nullptr;
};

TEST_F(UINewsfeed_SinglePostTest, TheViewFollowsTheFingerAndAQuickFlickClosesIt) {
    ASSERT_TRUE(Open());
    Swipe(60, 6, false);
    EXPECT_NEAR(m_View->GetObject().Transform().ScreenRect().X, 60, 1) << "under the finger";
    m_Scene.GetInput().PointerUp(0, m_Scene.GetInput().PointerPosition(0));
    Frames(60);
    EXPECT_TRUE(Open()) << "a slow short drag glides back";
    EXPECT_NEAR(m_View->GetObject().Transform().LocalPosition().X, 0, 1e-3);

    // 41 pixels in the last frame are 98 layout units: no flick; 42 are 101: a flick.
    Swipe(82, 2);
    Frames(60);
    EXPECT_TRUE(Open()) << "a last movement of 98 units glides back";
    Swipe(84, 2);
    Frames(30);
    EXPECT_FALSE(Open()) << "a last movement of 101 units closes the view";
}

TEST_F(UINewsfeed_SinglePostTest, WithReducedMotionALetGoViewIsBackAtOnce) {
    for (const bool reduced : {false, true}) {
        comfort::SetReducedMotion(reduced);
        Swipe(60, 6); // slow and short: it does not close
        const float x = m_View->GetObject().Transform().LocalPosition().X;
        if (reduced)
            EXPECT_NEAR(x, 0, 1e-3) << "it glided with reduced motion on";
        else
            EXPECT_GT(x, 50) << "it was back without a glide";
        Frames(60);
        ASSERT_TRUE(Open());
    }
    engine::EngineContext::Current().Preferences().DeleteKey(comfort::kReducedMotionKey);
}

} // namespace
} // namespace game
