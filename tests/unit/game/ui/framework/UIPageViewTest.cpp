/*
 * Runs a page view in a live scene. SetMaxPage builds the pages and their dots; a drag is imitated
 * by ClickDown, placing the content by hand, and ClickUp, which picks the page from the distance
 * and the time held. MoveToPage picks one directly, and after either the scene's frames carry the
 * content to its place. Tests call Frames to let time pass, glides finish and destroyed objects
 * disappear.
 */
#include "game/ui/framework/UIPageView.h"

#include "engine/context/EngineContext.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "game/settings/ComfortSettings.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// A 720-wide horizontal page view with a page template and a dot row, as the onboarding has it.
class UIPageViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object& view = m_Scene.Root().AddChild("View");
        view.Transform().Pivot = {0, 1};
        // The width is also the page width, so page n rests at -720 * n, a quick swipe needs 60
        // and a slow drag 180.
        view.Transform().SizeDelta = {720, 720};
        engine::Object& content = view.AddChild("Content");
        engine::Object& prototype = view.AddChild("PageTemplate");
        prototype.SetActive(false);
        engine::Object& dots = m_Scene.Root().AddChild("Dots");
        m_Dots = &dots.AddComponent<UIPageViewDot>();
        // The two sprites differ by name, which is how DotPictures tells the selected dot from the
        // others.
        m_Dots->DotImage = engine::Sprite::FromTexture(engine::Texture::Create(1, 1), "Dot");
        m_Dots->SelectDotImage = engine::Sprite::FromTexture(engine::Texture::Create(1, 1), "Selected");
        m_View = &view.AddComponent<UIPageView>();
        m_View->content = &content;
        m_View->gridPrototype = &prototype;
        m_View->pageDots = m_Dots;
        m_Content = &content;
    }

    // Expects an Image on each child of the dot row and gives the names in page order.
    std::vector<std::string> DotPictures() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < m_Dots->GetObject().ChildCount(); ++i)
            names.push_back(m_Dots->GetObject().Child(i)->GetComponent<engine::Image>()->Picture.Name());
        return names;
    }
    // Sixty frames make one second of scene time.
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            m_Scene.Frame(1.0f / 60.0f);
    }

    engine::Scene m_Scene;
    UIPageView* m_View = nullptr;
    UIPageViewDot* m_Dots = nullptr;
    engine::Object* m_Content = nullptr;
};

TEST_F(UIPageViewTest, TwelvePagesMakeAContentTwelvePagesWideAndTwelveDots) {
    m_View->SetMaxPage(12);
    EXPECT_EQ(m_View->pages.size(), 12u);
    EXPECT_EQ(m_Content->ChildCount(), 12u);
    EXPECT_FLOAT_EQ(m_Content->Transform().SizeDelta.X, 720 * 12);
    const std::vector<std::string> dots = DotPictures();
    ASSERT_EQ(dots.size(), 12u);
    EXPECT_EQ(dots[0], "Selected");
    EXPECT_EQ(std::count(dots.begin(), dots.end(), "Dot"), 11);

    // Fewer pages destroy the surplus at the end of the frame.
    m_View->SetMaxPage(3);
    Frames(1);
    EXPECT_EQ(m_Content->ChildCount(), 3u);
    EXPECT_EQ(DotPictures().size(), 3u);
}

TEST_F(UIPageViewTest, AnItemOnAPageOutsideTheViewIsIgnored) {
    m_View->SetMaxPage(2);
    engine::Object& item = m_Scene.Root().AddChild("Item");
    // Pages count from 0, so with two pages number 2 is already outside and the item keeps its
    // parent.
    m_View->AddItem(2, item);
    EXPECT_EQ(item.Parent(), &m_Scene.Root());
    m_View->AddItem(1, item);
    EXPECT_EQ(item.Parent(), m_View->pages[1].Get());
}

TEST_F(UIPageViewTest, AQuickSwipeFlipsAPageAndTheGlideEndsOnIt) {
    m_View->SetMaxPage(12);
    m_View->MoveToPage(0);
    Frames(30);
    m_View->ClickDown();
    m_Content->Transform().SetLocalPosition({-61, 0, 0}); // a twelfth of 720 is 60
    // Five frames are about 0.08 seconds, well within a quick swipe.
    Frames(5);
    m_View->ClickUp();
    // The page and its dot change on release, before the content has travelled there.
    EXPECT_EQ(m_View->_currentPage, 1);
    EXPECT_EQ(DotPictures()[1], "Selected");
    Frames(60);
    EXPECT_FALSE(m_View->IsGliding());
    EXPECT_FLOAT_EQ(m_Content->Transform().LocalPosition().X, -720);

    // Swiping right from the first page, or left past the last, glides back (clamped).
    m_View->MoveToPage(11);
    Frames(60);
    m_View->ClickDown();
    // The last page rests at -7920, and 200 further left would choose page 12; the clamp keeps it
    // at 11.
    m_Content->Transform().SetLocalPosition({-720 * 11 - 200, 0, 0});
    m_View->ClickUp();
    EXPECT_EQ(m_View->_currentPage, 11);
}

TEST_F(UIPageViewTest, ASlowDragNeedsAQuarterOfThePage) {
    m_View->SetMaxPage(12);
    m_View->ClickDown();
    m_Content->Transform().SetLocalPosition({-150, 0, 0});
    // 70 / 60 is about 1.17 seconds. The 150 pixels would do for a quick swipe but fall short of
    // the 180 a slow drag needs.
    Frames(70); // over a second
    m_View->ClickUp();
    EXPECT_EQ(m_View->_currentPage, 0);
}

TEST_F(UIPageViewTest, WithReducedMotionTheNewPageIsThereInTheNextFrame) {
    m_View->SetMaxPage(12);
    m_View->MoveToPage(2);
    Frames(1);
    EXPECT_TRUE(m_View->IsGliding());
    // After one frame the content is still to the right of -1340, more than 100 short of its
    // target at -1440.
    EXPECT_GT(m_Content->Transform().LocalPosition().X, -720 * 2 + 100) << "a glide starts slowly";
    comfort::SetReducedMotion(true);
    m_View->MoveToPage(5);
    Frames(1);
    // The setting is shared beyond this view, so it is put back before the results are checked.
    comfort::SetReducedMotion(false);
    EXPECT_FALSE(m_View->IsGliding());
    EXPECT_FLOAT_EQ(m_Content->Transform().LocalPosition().X, -720 * 5);
    // Removes the stored key as well, so the preference does not carry over into other tests.
    engine::EngineContext::Current().Preferences().DeleteKey(comfort::kReducedMotionKey);
}

} // namespace
} // namespace game
