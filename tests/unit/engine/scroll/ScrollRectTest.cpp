// The scroll view driven by real pointer events: normalized positions (1 top, 0 bottom,
// beyond while pulled), the elastic return, inertia, setting the position, disabling it in
// the middle of a drag and a drag receiver beside it on the same object.
#include "engine/scroll/ScrollRect.h"

#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectMask.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class DragCounter : public Component, public DragReceiver, public EndDragReceiver {
public:
    int Drags = 0, Ends = 0;
    ScrollRect* DisableWhileDragging = nullptr;
    void OnDrag(const PointerEvent&) override {
        ++Drags;
        if (DisableWhileDragging)
            DisableWhileDragging->SetEnabled(false);
    }
    void OnEndDrag(const PointerEvent&) override {
        ++Ends;
        if (DisableWhileDragging)
            DisableWhileDragging->SetEnabled(true);
    }
};

struct ScrollFixture : ::testing::Test {
    Scene scene{{400, 800}};
    Object* view = nullptr;
    Object* content = nullptr;
    ScrollRect* scroll = nullptr;

    void SetUp() override {
        view = &scene.Root().AddChild("Scroll");
        view->Transform().SizeDelta = {400, 600};
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        content = &view->AddChild("Content");
        RectTransform& t = content->Transform();
        t.AnchorMin = {0, 1};
        t.AnchorMax = {1, 1};
        t.Pivot = {0.5f, 1};
        t.SizeDelta = {0, 1200};
        scroll = &view->AddComponent<ScrollRect>();
        scroll->Content = content;
        scene.Frame(1 / 60.f);
    }
    // Drags from the middle of the view by `dy` screen pixels in steps, without releasing.
    void Drag(float dy, int steps = 10) {
        Input& input = scene.GetInput();
        Vec2 start{200, 400};
        input.PointerDown(0, start);
        scene.Frame(1 / 60.f);
        for (int i = 1; i <= steps; ++i) {
            input.PointerMove(0, start + Vec2{0, dy * static_cast<float>(i) / static_cast<float>(steps)});
            scene.Frame(1 / 60.f);
        }
    }
    void Release() {
        scene.GetInput().PointerUp(0, scene.GetInput().PointerPosition(0));
        scene.Frame(1 / 60.f);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            scene.Frame(1 / 60.f);
    }
};

TEST_F(ScrollFixture, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition.Y, 600);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-5);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(content->Transform().AnchoredPosition.Y, 300);
    // Divided by 1.2 every frame, as the chat screen does, it approaches the bottom.
    for (int i = 0; i < 40; ++i)
        scroll->SetVerticalNormalizedPosition(scroll->VerticalNormalizedPosition() / 1.2f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 0.01);
}

TEST_F(ScrollFixture, PullingPastTheBottomGoesBelowZeroAndSpringsBack) {
    scroll->SetVerticalNormalizedPosition(0);
    Drag(300); // content follows the finger upwards, past its bottom end
    const float pulled = scroll->VerticalNormalizedPosition();
    EXPECT_LT(pulled, 0);
    // The rubber band: the content moved less than the finger did.
    EXPECT_GT(pulled, -290.f / 600);
    Release();
    EXPECT_LT(scroll->VerticalNormalizedPosition(), 0) << "springing back takes a few frames";
    Frames(60);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0, 1e-3);
}

TEST_F(ScrollFixture, PullingPastTheTopGoesAboveOne) {
    Drag(-200);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 1);
    Release();
    Frames(60);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-3);
}

TEST_F(ScrollFixture, AFlickGlidesOnAndSlowsDown) {
    scroll->SetVerticalNormalizedPosition(0.8f);
    Drag(120, 4);
    Release();
    const float afterRelease = content->Transform().AnchoredPosition.Y;
    EXPECT_GT(scroll->Velocity().Y, 0);
    Frames(5);
    const float glided = content->Transform().AnchoredPosition.Y;
    EXPECT_GT(glided, afterRelease);
    Frames(600);
    EXPECT_EQ(scroll->Velocity(), Vec2{});
    // Stopped inside the content (or came back to its end).
    EXPECT_GE(scroll->VerticalNormalizedPosition(), -1e-3);
    EXPECT_LE(scroll->VerticalNormalizedPosition(), 1 + 1e-3);
}

TEST_F(ScrollFixture, ADragReceiverBesideItGetsTheSameDragsAndCanDisableIt) {
    auto& counter = view->AddComponent<DragCounter>();
    Drag(100);
    EXPECT_GT(counter.Drags, 0);
    const float moved = content->Transform().AnchoredPosition.Y;
    EXPECT_GT(moved, 0) << "both receivers got the drag";
    Release();
    EXPECT_EQ(counter.Ends, 1);
    Frames(60);

    // Disabled on its first movement (a sideways swipe), the view no longer follows.
    counter.DisableWhileDragging = scroll;
    const float before = content->Transform().AnchoredPosition.Y;
    Drag(200);
    EXPECT_FALSE(scroll->Enabled());
    EXPECT_LT(std::abs(content->Transform().AnchoredPosition.Y - before), 40);
    Release();
    EXPECT_TRUE(scroll->Enabled()) << "enabled again at the end of the drag";
}

TEST_F(ScrollFixture, HorizontalViewReadsZeroAtTheLeft) {
    scroll->Vertical = false;
    scroll->Horizontal = true;
    RectTransform& t = content->Transform();
    t.AnchorMin = {0, 0};
    t.AnchorMax = {0, 1};
    t.Pivot = {0, 0.5f};
    t.SizeDelta = {1600, 0};
    t.AnchoredPosition = {0, 0};
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0, 1e-5);
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_FLOAT_EQ(t.AnchoredPosition.X, -1200);
    // A content no longer than the view has nothing to scroll.
    t.SizeDelta = {300, 0};
    t.AnchoredPosition = {0, 0};
    EXPECT_EQ(scroll->HorizontalNormalizedPosition(), 0);
}

TEST_F(ScrollFixture, TheWheelScrollsTheWayItTurns) {
    // Turned towards the player (negative notches) a list shows what is further down; turned
    // away, what is above. A sideways list takes the wheel as left (away) and right.
    struct Case {
        const char* Name;
        bool Horizontal;
        Vec2 Notches;
        float (*Position)(const ScrollRect&);
        float Change; // sign of the normalized position's change
    };
    const Case cases[] = {
        {"down in a column",
         false,
         {0, -2},
         [](const ScrollRect& s) { return s.VerticalNormalizedPosition(); },
         -1},
        {"up in a column",
         false,
         {0, 2},
         [](const ScrollRect& s) { return s.VerticalNormalizedPosition(); },
         1},
        {"towards you in a row",
         true,
         {0, -2},
         [](const ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
         1},
        {"tilted right in a row",
         true,
         {2, 0},
         [](const ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
         1},
        {"away in a row",
         true,
         {0, 2},
         [](const ScrollRect& s) { return s.HorizontalNormalizedPosition(); },
         -1},
    };
    for (const Case& c : cases) {
        scroll->Vertical = !c.Horizontal;
        scroll->Horizontal = c.Horizontal;
        RectTransform& t = content->Transform();
        if (c.Horizontal) {
            t.AnchorMin = {0, 0};
            t.AnchorMax = {0, 1};
            t.Pivot = {0, 0.5f};
            t.SizeDelta = {1600, 0};
        }
        scroll->SetNormalizedPosition(0.5f, c.Horizontal ? 0 : 1);
        Frames(2);
        const float before = c.Position(*scroll);
        scene.GetInput().Wheel({200, 400}, c.Notches);
        Frames(1);
        EXPECT_GT((c.Position(*scroll) - before) * c.Change, 0.05f) << c.Name;
    }
}

} // namespace
} // namespace engine
