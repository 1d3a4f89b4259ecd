/*
 * Checks that the component moves the top and bottom edges of a group in by the display's unsafe
 * margins. It does so when its object becomes active, so each test adds it to an inactive holder,
 * sets the group and both flags, and activates the holder last.
 */
#include "game/ui/framework/NotchAdjustment.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(NotchAdjustmentTest, EdgesMoveInByTheUnsafeMarginsWhenEnabled) {
    engine::Scene scene({1080, 1920});
    engine::Display& display = scene.GetDisplay();
    display.SafeTop = 96;
    display.SafeBottom = 40;
    display.SetSize(1080, 1920);
    engine::Object& group = scene.Root().AddChild("Group");
    group.Transform().SetStretch({12, 0}, {-12, 0});
    engine::Object& holder = scene.Root().AddChild("Holder");
    holder.SetActive(false);
    auto& notch = holder.AddComponent<NotchAdjustment>();
    notch.ShiftGroup = &group;
    notch.TopShift = true;
    notch.BottomShift = true;
    holder.SetActive(true);
    // The top offset is negative because moving that edge inwards means going down, while the
    // bottom edge goes up by a positive 40.
    EXPECT_FLOAT_EQ(group.Transform().OffsetMax().Y, -96);
    EXPECT_FLOAT_EQ(group.Transform().OffsetMin().Y, 40);
    // The horizontal offsets stay.
    EXPECT_FLOAT_EQ(group.Transform().OffsetMin().X, 12);
    EXPECT_FLOAT_EQ(group.Transform().OffsetMax().X, -12);
}

TEST(NotchAdjustmentTest, WithoutUnsafeMarginsTheGroupSitsAtZero) {
    engine::Scene scene({1080, 1920});
    engine::Object& group = scene.Root().AddChild("Group");
    // Both edges start 30 inside, so the zeros below show that old vertical offsets are replaced
    // and not added to.
    group.Transform().SetStretch({0, 30}, {0, -30});
    engine::Object& holder = scene.Root().AddChild("Holder");
    holder.SetActive(false);
    auto& notch = holder.AddComponent<NotchAdjustment>();
    notch.ShiftGroup = &group;
    notch.TopShift = notch.BottomShift = true;
    holder.SetActive(true);
    EXPECT_FLOAT_EQ(group.Transform().OffsetMax().Y, 0);
    EXPECT_FLOAT_EQ(group.Transform().OffsetMin().Y, 0);
}

} // namespace
} // namespace game
