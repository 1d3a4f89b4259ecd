/*
 * Feeds a drag receiver with hand-made pointer events, first beside a scroll view and then under a
 * scaled canvas. The begin event fixes the direction, later moves of an accepted pointer reach
 * OnDragMoveCallback with that direction, and the end event passes its horizontal distance to
 * OnDragEndCallback. Events therefore have to come in the order begin, move, end.
 */
#include "game/ui/framework/DragFallbackReciever.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scroll/ScrollRect.h"

#include <gtest/gtest.h>
#include <vector>

namespace game {
namespace {

engine::PointerEvent Moved(int pointer, float dx, float dy) {
    engine::PointerEvent event;
    event.PointerId = pointer;
    event.Delta = {dx, dy};
    return event;
}

TEST(DragFallbackRecieverTest, ClassifiesOnceForwardsThePrimaryPointerAndWakesTheScrollView) {
    engine::Scene scene;
    engine::Object& view = scene.Root().AddChild("ChatView");
    auto& scroll = view.AddComponent<engine::ScrollRect>();
    auto& receiver = view.AddComponent<DragFallbackReciever>();
    std::vector<bool> horizontals;
    float ended = 0;
    receiver.OnDragMoveCallback = [&](engine::Vec3 delta, bool horizontal) {
        horizontals.push_back(horizontal);
        EXPECT_EQ(delta.Z, 0);
    };
    receiver.OnDragEndCallback = [&](float dx) { ended = dx; };

    receiver.OnBeginDrag(Moved(0, 6, 5)); // more sideways than up: horizontal for the whole drag
    receiver.OnDrag(Moved(0, 0, 40));
    receiver.OnDrag(Moved(1, 30, 0)); // a second finger is not the screen's
    receiver.OnDrag(Moved(-1, 2, 0));
    scroll.SetEnabled(false); // the screen stopped the scroll view during the sideways drag
    // The end reports the delta of its own event, 12, not the sum of the moves before it, and it
    // also switches the scroll view back on.
    receiver.OnEndDrag(Moved(0, 12, 3));
    // Three moves give two entries, because pointer 1 is dropped while -1 is accepted like 0. The
    // purely vertical move by 40 still reports horizontal.
    EXPECT_EQ(horizontals, (std::vector<bool>{true, true}));
    EXPECT_EQ(ended, 12);
    EXPECT_TRUE(scroll.Enabled());

    receiver.OnBeginDrag(Moved(0, 5, 5)); // a tie is vertical
    EXPECT_FALSE(receiver.IsHorizontal());
}

TEST(DragFallbackRecieverTest, ForwardsMovementsInLayoutUnits) {
    // A 450-pixel-wide window shows the 1080-unit interface at 450/1080: 45 pixels are 108 units.
    engine::Scene scene({450, 800});
    engine::Object& canvas = scene.Root().AddChild("Canvas");
    canvas.Transform().LocalScale = {450.f / 1080.f, 450.f / 1080.f, 1};
    engine::Object& view = canvas.AddChild("ChatView");
    auto& receiver = view.AddComponent<DragFallbackReciever>();
    engine::Vec3 moved;
    float ended = 0;
    receiver.OnDragMoveCallback = [&](engine::Vec3 delta, bool) { moved = delta; };
    receiver.OnDragEndCallback = [&](float dx) { ended = dx; };
    receiver.OnBeginDrag(Moved(0, 45, 0));
    receiver.OnDrag(Moved(0, 45, -9));
    receiver.OnEndDrag(Moved(0, 90, 0));
    // Distances are divided by the canvas scale, a factor of 1080 / 450 = 2.4: 45 gives 108, -9
    // gives -21.6 and the final 90 gives 216.
    EXPECT_NEAR(moved.X, 108, 1e-3);
    EXPECT_NEAR(moved.Y, -21.6, 1e-3);
    EXPECT_NEAR(ended, 216, 1e-3);
    EXPECT_NEAR(DisplayWidthInLayoutUnits(view), 1080, 1e-2);
}

} // namespace
} // namespace game
