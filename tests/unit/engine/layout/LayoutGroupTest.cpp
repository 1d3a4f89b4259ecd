// Layout groups and the content-size fitter in the scene's layout pass: positions measured
// from the group's upper-left corner, sizes from children's preferred sizes, and a text
// whose fitter gives it the height of its lines.
#include "engine/layout/LayoutGroup.h"

#include "engine/context/EngineContext.h"
#include "engine/layout/ContentSizeFitter.h"
#include "engine/scene/Scene.h"
#include "engine/text/Text.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The object gets a size but no component, so it has no preferred size of its own to offer a
// layout group.
Object& Box(Object& parent, const char* name, Vec2 size) {
    Object& object = parent.AddChild(name);
    object.Transform().SizeDelta = size;
    return object;
}

// The child's rectangle in its parent's space, as (left, top) from the parent's upper-left.
Vec2 TopLeftInParent(Object& child) {
    // LocalPosition is where the child's pivot lies, and GetRect is measured from the pivot, so
    // their sum gives the edges whatever the pivot is.
    Rect parent = child.Parent()->Transform().GetRect();
    Vec3 position = child.Transform().LocalPosition();
    Rect rect = child.Transform().GetRect();
    // Y grows upwards, so the top distance is the parent's upper edge minus the child's. With
    // centre pivots, a 100 by 50 child at (-190, 445) in a 500 by 1000 parent gives -190 - 50 +
    // 250 = 10 and 500 - (445 - 25 + 50) = 30.
    return {position.X + rect.X - parent.X, (parent.Y + parent.Height) - (position.Y + rect.Y + rect.Height)};
}

TEST(LayoutGroupTest, VerticalGroupStacksChildrenWithPaddingAndSpacing) {
    Scene scene({1080, 1920});
    Object& list = Box(scene.Root(), "List", {500, 1000});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected sums below show: 10 and 20 enter the
    // width, 30 and 40 the height.
    group.Pad = {10, 20, 30, 40};
    group.Spacing = 5;
    Object& a = Box(list, "A", {100, 50});
    Object& hidden = Box(list, "Hidden", {100, 70});
    hidden.SetActive(false);
    Object& b = Box(list, "B", {200, 60});
    b.Transform().Pivot = {0, 0}; // any pivot: the group places the rectangle
    scene.Frame(1 / 60.f);
    EXPECT_EQ(TopLeftInParent(a), (Vec2{10, 30}));
    // B starts at 30 + 50 + 5 = 85. The inactive child adds neither its height of 70 nor a second
    // spacing.
    EXPECT_EQ(TopLeftInParent(b), (Vec2{10, 85}));
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 30 + 50 + 5 + 60 + 40);
    // Across the stacking direction the widest child counts, not the sum: B's 200 plus the side
    // padding.
    EXPECT_FLOAT_EQ(group.PreferredWidth(), 10 + 200 + 20);
    // Centred children share the surplus of the inner width.
    group.ChildAlignment = TextAnchor::UpperCenter;
    scene.Frame(1 / 60.f);
    // The inner width is 500 - 10 - 20 = 470, so A, 100 wide, moves in by 185 and its left edge
    // lies at 195.
    EXPECT_FLOAT_EQ(TopLeftInParent(a).X, 10 + (470 - 100) / 2.f);
}

TEST(LayoutGroupTest, HorizontalGroupControlsAndExpandsChildren) {
    Scene scene({1080, 1920});
    Object& dock = Box(scene.Root(), "Dock", {1000, 260});
    auto& group = dock.AddComponent<HorizontalLayoutGroup>();
    group.Pad = {40, 40, 20, 20};
    group.Spacing = 20;
    Object& a = Box(dock, "A", {160, 160});
    Object& b = Box(dock, "B", {160, 160});
    scene.Frame(1 / 60.f);
    // Without child control the boxes keep their own size of 160, so B starts at 40 + 160 + 20 =
    // 220.
    EXPECT_EQ(TopLeftInParent(a), (Vec2{40, 20}));
    EXPECT_EQ(TopLeftInParent(b), (Vec2{220, 20}));
    // From here the group sets the sizes. The boxes have no preferred size, so what they get comes
    // from the forced expansion alone.
    group.ChildControlWidth = group.ChildControlHeight = true;
    group.ChildForceExpandWidth = group.ChildForceExpandHeight = true;
    scene.Frame(1 / 60.f);
    // Two empty children share the inner width (920 minus the spacing) and take the height.
    EXPECT_FLOAT_EQ(a.Transform().Width(), 450);
    EXPECT_FLOAT_EQ(b.Transform().Width(), 450);
    // The height is the inner height, 260 - 20 - 20 = 220; B then starts at 40 + 450 + 20 = 510.
    EXPECT_FLOAT_EQ(a.Transform().Height(), 220);
    EXPECT_FLOAT_EQ(TopLeftInParent(b).X, 510);
}

TEST(LayoutGroupTest, GridFillsRowsFromTheStartCorner) {
    Scene scene({1080, 1920});
    Object& grid = Box(scene.Root(), "Grid", {330, 1000});
    auto& group = grid.AddComponent<GridLayoutGroup>();
    group.CellSize = {100, 80};
    group.Spacing = {10, 20};
    std::vector<Object*> cells;
    // The cells start at 1 by 1, so the size checked further down can come only from CellSize.
    for (int i = 0; i < 7; ++i)
        cells.push_back(&Box(grid, "Cell", {1, 1}));
    scene.Frame(1 / 60.f);
    // Three columns fit into 330.
    EXPECT_EQ(TopLeftInParent(*cells[0]), (Vec2{0, 0}));
    // Three columns need 3 * 100 + 2 * 10 = 320 and a fourth would need 430. Columns are 110 apart
    // and rows 100, so cell 2 lies at 220 and cell 3 opens the second row.
    EXPECT_EQ(TopLeftInParent(*cells[2]), (Vec2{220, 0}));
    EXPECT_EQ(TopLeftInParent(*cells[3]), (Vec2{0, 100}));
    EXPECT_EQ(TopLeftInParent(*cells[6]), (Vec2{0, 200}));
    EXPECT_EQ(cells[6]->Transform().Size(), (Vec2{100, 80}));
    // Seven cells in rows of three make three rows, the last holding one cell.
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 3 * 80 + 2 * 20);
    group.Constrain = GridLayoutGroup::Constraint::FixedColumnCount;
    group.ConstraintCount = 2;
    // Two columns turn the seven cells into four rows, and starting at the upper right fills each
    // row from right to left.
    group.StartCorner = GridLayoutGroup::Corner::UpperRight;
    scene.Frame(1 / 60.f);
    // The sum comes to 110, one column step: the first cell takes the right column and the second
    // the left one at 0.
    EXPECT_EQ(TopLeftInParent(*cells[0]), (Vec2{110 + 110 / 2.f - 110 / 2.f, 0}));
    EXPECT_EQ(TopLeftInParent(*cells[1]), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(group.PreferredHeight(), 4 * 80 + 3 * 20);
}

TEST(ContentSizeFitterTest, ListRootGrowsWithItsChildren) {
    Scene scene({1080, 1920});
    Object& root = Box(scene.Root(), "ListRoot", {600, 10});
    // With the pivot on the top edge, the growing height extends downwards and the top stays where
    // it is.
    root.Transform().Pivot = {0.5f, 1};
    root.AddComponent<VerticalLayoutGroup>().Spacing = 10;
    auto& fitter = root.AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    Box(root, "A", {600, 100});
    Box(root, "B", {600, 150});
    // RebuildLayout runs the layout on this object at once, without a scene frame. The height goes
    // from 10 to 100 + 10 + 150 = 260.
    RebuildLayout(root);
    EXPECT_FLOAT_EQ(root.Transform().Height(), 260);
    EXPECT_FLOAT_EQ(root.Transform().Width(), 600) << "the unconstrained axis is left alone";
}

// The chat bubble's sizing: wrap at 713 and take the lines' height; a single line then
// keeps the height 75 and takes its own width.
TEST(ContentSizeFitterTest, TextTakesTheHeightOfItsLinesOrTheWidthOfOneLine) {
    Scene scene({1080, 1920});
    Object& object = Box(scene.Root(), "Text", {713, 75});
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(40);
    auto& fitter = object.AddComponent<ContentSizeFitter>();
    fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;

    text.SetText(
        "今天天氣很好，我們一起去公園散步吧！真的嗎？那我們明天早上八點在車站見面，記得帶水和帽子。");
    RebuildLayout(object);
    // The line height is taken from the same fonts the text uses, so the expected height holds
    // whichever font is loaded.
    const float lineHeight = TextLayout(*EngineContext::Current().Fonts()).LineHeight(40);
    // At size 40 the 45 full-width characters come to about 1800 units, which need three lines of
    // 713.
    EXPECT_EQ(text.LineCount(), 3u);
    EXPECT_NEAR(object.Transform().Height(), 3 * lineHeight, 0.01);
    EXPECT_GE(object.Transform().Height(), 100);
    EXPECT_FLOAT_EQ(object.Transform().Width(), 713);

    text.SetText("好的<color=#0c85a8>Amy</color>!");
    // The rebuild above changed the height, so the box is put back to its starting size before the
    // next one; the same is done again below.
    object.Transform().SizeDelta = {713, 75};
    RebuildLayout(object);
    EXPECT_LT(object.Transform().Height(), 100);
    object.Transform().SizeDelta = {713, 75};
    // The fitted axis is swapped: the height must now stay at the 75 just set, while the width
    // shrinks to the text.
    fitter.VerticalFit = ContentSizeFitter::FitMode::Unconstrained;
    fitter.HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    RebuildLayout(object);
    EXPECT_FLOAT_EQ(object.Transform().Height(), 75);
    EXPECT_NEAR(object.Transform().Width(), text.PreferredWidth(), 1e-3);
    // Six characters are visible. A width under 300 shows that the colour tags are read as markup
    // and take no room in the line.
    EXPECT_LT(object.Transform().Width(), 300);
    EXPECT_EQ(text.LineCount(), 1u);
}

} // namespace
} // namespace engine
