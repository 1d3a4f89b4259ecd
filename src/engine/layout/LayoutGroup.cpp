/*
 * Measures and places the children of row, column and grid groups, one axis at a time, with axis 0
 * for width and 1 for height. The calculate methods gather child sizes into m_Total, which the
 * size getters report; the set methods then read the group's actual size and write the children's
 * rect transforms. An axis has to be calculated before it is placed, because rows and columns
 * share out room from the stored totals. A flexible grid also needs its width settled before its
 * vertical passes, since its column count follows from that width.
 */
#include "engine/layout/LayoutGroup.h"

#include "engine/layout/ContentSizeFitter.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

Axis AxisOf(int axis) {
    return axis == 0 ? Axis::Horizontal : Axis::Vertical;
}

float Component2(Vec2 v, int axis) {
    return axis == 0 ? v.X : v.Y;
}
// The conditional yields a reference to the chosen member, so the assignment changes v itself.
void SetComponent(Vec2& v, int axis, float value) {
    (axis == 0 ? v.X : v.Y) = value;
}

bool ReadAlignment(TemplateProperties& properties, const char* key, TextAnchor& out) {
    return properties.ReadEnum(key, out,
                               {{"UpperLeft", TextAnchor::UpperLeft},
                                {"UpperCenter", TextAnchor::UpperCenter},
                                {"UpperRight", TextAnchor::UpperRight},
                                {"MiddleLeft", TextAnchor::MiddleLeft},
                                {"MiddleCenter", TextAnchor::MiddleCenter},
                                {"MiddleRight", TextAnchor::MiddleRight},
                                {"LowerLeft", TextAnchor::LowerLeft},
                                {"LowerCenter", TextAnchor::LowerCenter},
                                {"LowerRight", TextAnchor::LowerRight}});
}

} // namespace

// Index 0 holds the width and 1 the height, the same split the getters in the header rely on.
void LayoutProperties::Configure(TemplateProperties& properties) {
    Component::Configure(properties);
    properties.Read("ignoreLayout", IgnoreLayout);
    properties.Read("minWidth", Min[0]);
    properties.Read("minHeight", Min[1]);
    properties.Read("preferredWidth", Preferred[0]);
    properties.Read("preferredHeight", Preferred[1]);
    properties.Read("flexibleWidth", Flexible[0]);
    properties.Read("flexibleHeight", Flexible[1]);
}

void LayoutGroup::Configure(TemplateProperties& properties) {
    Component::Configure(properties);
    std::vector<float> padding;
    if (properties.Read("padding", padding)) {
        // The four values fill Padding in its declaration order, so reordering its fields would
        // silently change what templates mean. A list of another length leaves Pad as it was.
        if (padding.size() != 4)
            properties.Fail("padding", "expected [left, right, top, bottom]");
        else
            Pad = {padding[0], padding[1], padding[2], padding[3]};
    }
    ReadAlignment(properties, "childAlignment", ChildAlignment);
}

// The list is built afresh on each call, so the calculate and set passes each see the children as
// they are at that moment. A disabled LayoutProperties has no say here: its IgnoreLayout does not
// exclude the child.
std::vector<Object*> LayoutGroup::LaidOutChildren() const {
    std::vector<Object*> children;
    Object& self = GetObject();
    for (size_t i = 0; i < self.ChildCount(); ++i) {
        Object* child = self.Child(i);
        if (!child->ActiveSelf() || child->IsDestroying())
            continue;
        if (auto* element = child->GetComponent<LayoutProperties>();
            element && element->Enabled() && element->IgnoreLayout)
            continue;
        children.push_back(child);
    }
    return children;
}

// Relies on TextAnchor running row by row with three anchors to a row: the remainder is the column
// and the quotient the row. Value 5 gives 1 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    int anchor = static_cast<int>(ChildAlignment);
    return axis == 0 ? static_cast<float>(anchor % 3) * 0.5f : static_cast<float>(anchor / 3) * 0.5f;
}

// For a width of 300, left and right padding of 10 and content of 180, the surplus is 100, so
// centred content starts at 10 + 50 = 60. The surplus may be negative; centred content then
// overhangs both ends by equal shares.
float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
    float required = requiredWithoutPadding + (axis == 0 ? Pad.Horizontal() : Pad.Vertical());
    float available = Component2(Transform().Size(), axis);
    float surplus = available - required;
    return (axis == 0 ? Pad.Left : Pad.Top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(Object& child, int axis, float position, float size) {
    RectTransform& rect = child.Transform();
    // With both anchors on one point, SizeDelta is the size itself rather than a difference from
    // the parent's size. It has to be written before the call below, which reads it back to allow
    // for the pivot.
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {0, 1};
    SetComponent(rect.SizeDelta, axis, size);
    SetChildAlongAxis(child, axis, position);
}

void LayoutGroup::SetChildAlongAxis(Object& child, int axis, float position) {
    RectTransform& rect = child.Transform();
    rect.AnchorMin = {0, 1};
    rect.AnchorMax = {0, 1};
    const float size = Component2(rect.SizeDelta, axis);
    const float pivot = Component2(rect.Pivot, axis);
    // The anchored position locates the pivot, so the child's near edge must be shifted by part of
    // its size. For position 10, size 40 and pivot 0.5 this gives x = 30, or y = -30 because y
    // grows upwards.
    SetComponent(rect.AnchoredPosition, axis,
                 axis == 0 ? position + size * pivot : -position - size * (1 - pivot));
}

void HorizontalOrVerticalLayoutGroup::Configure(TemplateProperties& properties) {
    LayoutGroup::Configure(properties);
    properties.Read("spacing", Spacing);
    properties.Read("childControlWidth", ChildControlWidth);
    properties.Read("childControlHeight", ChildControlHeight);
    properties.Read("childForceExpandWidth", ChildForceExpandWidth);
    properties.Read("childForceExpandHeight", ChildForceExpandHeight);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(Object& child, int axis) const {
    const bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const bool expand = axis == 0 ? ChildForceExpandWidth : ChildForceExpandHeight;
    LayoutSizes sizes;
    if (!control) {
        // The child keeps its own size; a stretched child counts with its current size.
        sizes.Min = sizes.Preferred = Component2(child.Transform().Size(), axis);
        sizes.Flexible = 0;
    } else {
        sizes = GetLayoutSizes(child, AxisOf(axis));
    }
    // Force expand works without size control too: the child's slot grows while the child keeps
    // its size and is aligned within the slot.
    if (expand)
        sizes.Flexible = std::max(sizes.Flexible, 1.f);
    return sizes;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(int axis) {
    const float padding = axis == 0 ? Pad.Horizontal() : Pad.Vertical();
    // True when measuring across the direction the children run in, such as the width (axis 0) of
    // a vertical group. Across, the largest child decides the total; along, the children add up.
    const bool alongOtherAxis = m_Vertical != (axis == 1);
    LayoutSizes total{padding, padding, 0};
    std::vector<Object*> children = LaidOutChildren();
    for (Object* child : children) {
        LayoutSizes sizes = ChildSizes(*child, axis);
        if (alongOtherAxis) {
            total.Min = std::max(sizes.Min + padding, total.Min);
            total.Preferred = std::max(sizes.Preferred + padding, total.Preferred);
            total.Flexible = std::max(sizes.Flexible, total.Flexible);
        } else {
            total.Min += sizes.Min + Spacing;
            total.Preferred += sizes.Preferred + Spacing;
            total.Flexible += sizes.Flexible;
        }
    }
    // The loop added one spacing per child, but gaps lie only between children. With padding 20,
    // spacing 10 and children of 50 and 70, the total is 20 + 60 + 80 - 10 = 150. An empty group
    // keeps just its padding.
    if (!alongOtherAxis && !children.empty()) {
        total.Min -= Spacing;
        total.Preferred -= Spacing;
    }
    total.Preferred = std::max(total.Min, total.Preferred);
    m_Total[axis] = total;
}

// Has to precede any read of Transform().Size() in a set pass, or children would be placed against
// the size from before fitting.
void LayoutGroup::FitSelfFirst(int axis) {
    // A fitter on the group's own object sizes it before the children are placed in it,
    // whatever the order of the two components.
    if (auto* fitter = GetObject().GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled())
        fitter->Fit(axis == 0 ? Axis::Horizontal : Axis::Vertical);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
    FitSelfFirst(axis);
    const float size = Component2(Transform().Size(), axis);
    const bool control = axis == 0 ? ChildControlWidth : ChildControlHeight;
    const float alignment = AlignmentOnAxis(axis);
    const bool alongOtherAxis = m_Vertical != (axis == 1);
    const float padding = axis == 0 ? Pad.Horizontal() : Pad.Vertical();
    std::vector<Object*> children = LaidOutChildren();
    if (alongOtherAxis) {
        const float inner = size - padding;
        for (Object* child : children) {
            LayoutSizes sizes = ChildSizes(*child, axis);
            // A flexible child fills the inner room, others stop at their preferred size, and none
            // goes below its minimum even if it overflows. With size 200 and padding 20, a child
            // preferring 120 gets 120, or 180 when flexible.
            float required = std::clamp(inner, sizes.Min, sizes.Flexible > 0 ? size : sizes.Preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size, so alignment shares out what is left of its slot: a 40
                // wide child in a slot of 100, centred, moves by 30.
                float offset = (required - Component2(child->Transform().SizeDelta, axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offset);
            }
        }
        return;
    }
    const LayoutSizes& total = m_Total[axis];
    float position = axis == 0 ? Pad.Left : Pad.Top;
    float flexibleMultiplier = 0;
    const float surplus = size - total.Preferred;
    // Room beyond the preferred total either shifts the whole run by the alignment, when no child
    // is flexible, or is split by flexible weight. A surplus of 100 over weights 1 and 3 gives 25
    // and 75. StartOffset adds the padding itself, hence the subtraction.
    if (surplus > 0) {
        if (total.Flexible == 0)
            position = StartOffset(axis, total.Preferred - padding);
        else
            flexibleMultiplier = surplus / total.Flexible;
    }
    float minMaxLerp = 0;
    // Below the preferred total, the children shrink towards their minimum by the same fraction:
    // with minimum 100, preferred 200 and size 150, each sits halfway. The check avoids dividing
    // by zero when the totals are equal.
    if (total.Min != total.Preferred)
        minMaxLerp = std::clamp((size - total.Min) / (total.Preferred - total.Min), 0.f, 1.f);
    for (Object* child : children) {
        LayoutSizes sizes = ChildSizes(*child, axis);
        float childSize = Lerp(sizes.Min, sizes.Preferred, minMaxLerp) + sizes.Flexible * flexibleMultiplier;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize);
        } else {
            float offset = (childSize - Component2(child->Transform().SizeDelta, axis)) * alignment;
            SetChildAlongAxis(*child, axis, position + offset);
        }
        position += childSize + Spacing;
    }
}

void GridLayoutGroup::Configure(TemplateProperties& properties) {
    LayoutGroup::Configure(properties);
    properties.Read("cellSize", CellSize);
    properties.Read("spacing", Spacing);
    properties.ReadEnum("startCorner", StartCorner,
                        {{"UpperLeft", Corner::UpperLeft},
                         {"UpperRight", Corner::UpperRight},
                         {"LowerLeft", Corner::LowerLeft},
                         {"LowerRight", Corner::LowerRight}});
    properties.ReadEnum("startAxis", Axis,
                        {{"Horizontal", StartAxis::Horizontal}, {"Vertical", StartAxis::Vertical}});
    properties.ReadEnum("constraint", Constrain,
                        {{"Flexible", Constraint::Flexible},
                         {"FixedColumnCount", Constraint::FixedColumnCount},
                         {"FixedRowCount", Constraint::FixedRowCount}});
    properties.Read("constraintCount", ConstraintCount);
    // The fixed row and column modes divide by this count.
    if (ConstraintCount < 1)
        properties.Fail("constraintCount", "must be at least 1");
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    const int count = static_cast<int>(LaidOutChildren().size());
    int minColumns = 1, preferredColumns = 1;
    if (Constrain == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = ConstraintCount;
    } else if (Constrain == Constraint::FixedRowCount) {
        // Integer division rounded up: 7 children in 2 rows need 4 columns.
        minColumns = preferredColumns = (count + ConstraintCount - 1) / ConstraintCount;
    } else {
        // Prefers a roughly square grid, so 10 children ask for 4 columns, while the minimum stays
        // at one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    auto width = [&](int columns) {
        return Pad.Horizontal() + (CellSize.X + Spacing.X) * static_cast<float>(columns) - Spacing.X;
    };
    // Each column brings a spacing and the last one is taken off: three columns of 100 with
    // spacing 10 come to 320, plus padding. The -1 matches the default LayoutProperties uses for a
    // flexible size not set.
    m_Total[0] = {width(minColumns), std::max(width(minColumns), width(preferredColumns)), -1};
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(LaidOutChildren().size());
    int rows = 1;
    if (Constrain == Constraint::FixedColumnCount) {
        rows = (count + ConstraintCount - 1) / ConstraintCount;
    } else if (Constrain == Constraint::FixedRowCount) {
        rows = ConstraintCount;
    } else {
        const float width = Transform().Size().X;
        // Adding one spacing makes up for the last column having none after it: 320 of inner width
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps rounding error
        // from losing a column that fits exactly.
        int columns =
            std::max(1, static_cast<int>(std::floor((width - Pad.Horizontal() + Spacing.X + 0.001f) /
                                                    (CellSize.X + Spacing.X))));
        rows = (count + columns - 1) / columns;
    }
    float height = Pad.Vertical() + (CellSize.Y + Spacing.Y) * static_cast<float>(rows) - Spacing.Y;
    m_Total[1] = {height, height, -1};
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    FitSelfFirst(axis);
    std::vector<Object*> children = LaidOutChildren();
    const int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions need both axes and are set with the vertical pass.
        for (Object* child : children) {
            RectTransform& rect = child->Transform();
            rect.AnchorMin = rect.AnchorMax = {0, 1};
            rect.SizeDelta = CellSize;
        }
        return;
    }
    const Vec2 size = Transform().Size();
    int cellsX = 1, cellsY = 1;
    if (Constrain == Constraint::FixedColumnCount) {
        cellsX = ConstraintCount;
        if (count > cellsX)
            cellsY = (count + cellsX - 1) / cellsX;
    } else if (Constrain == Constraint::FixedRowCount) {
        cellsY = ConstraintCount;
        if (count > cellsY)
            cellsX = (count + cellsY - 1) / cellsY;
    } else {
        cellsX =
            CellSize.X + Spacing.X <= 0
                ? std::numeric_limits<int>::max()
                : std::max(1, static_cast<int>(std::floor((size.X - Pad.Horizontal() + Spacing.X + 0.001f) /
                                                          (CellSize.X + Spacing.X))));
        cellsY =
            CellSize.Y + Spacing.Y <= 0
                ? std::numeric_limits<int>::max()
                : std::max(1, static_cast<int>(std::floor((size.Y - Pad.Vertical() + Spacing.Y + 0.001f) /
                                                          (CellSize.Y + Spacing.Y))));
    }
    // The clamps below need an upper bound of at least 1, which an empty group could not give.
    if (count == 0)
        return;
    // Follows the order of Corner: odd values are on the right, values from 2 up are at the
    // bottom.
    const int cornerX = static_cast<int>(StartCorner) % 2, cornerY = static_cast<int>(StartCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (Axis == StartAxis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only the cells in use, so alignment acts on the filled block: two children in a
        // three-column grid are centred as two columns.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, (count + perMainAxis - 1) / perMainAxis);
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, (count + perMainAxis - 1) / perMainAxis);
    }
    const Vec2 required{
        static_cast<float>(actualX) * CellSize.X + static_cast<float>(actualX - 1) * Spacing.X,
        static_cast<float>(actualY) * CellSize.Y + static_cast<float>(actualY - 1) * Spacing.Y};
    const Vec2 start{StartOffset(0, required.X), StartOffset(1, required.Y)};
    for (int i = 0; i < count; ++i) {
        int x = Axis == StartAxis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = Axis == StartAxis::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors the index within the used block; with three columns in use, column 0 becomes 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 0,
                          start.X + (CellSize.X + Spacing.X) * static_cast<float>(x), CellSize.X);
        SetChildAlongAxis(*children[static_cast<size_t>(i)], 1,
                          start.Y + (CellSize.Y + Spacing.Y) * static_cast<float>(y), CellSize.Y);
    }
}

} // namespace engine
