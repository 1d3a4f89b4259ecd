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
    receiver.OnEndDrag(Moved(0, 12, 3));
    EXPECT_EQ(horizontals, (std::vector<bool>{true, true}));
    EXPECT_EQ(ended, 12);
    EXPECT_TRUE(scroll.Enabled());

    receiver.OnBeginDrag(Moved(0, 5, 5)); // a tie is vertical
    EXPECT_FALSE(receiver.IsHorizontal());
}

} // namespace
} // namespace game
