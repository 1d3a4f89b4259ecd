// Layout groups: components that arrange their object's active children in the layout pass.
// A group is a layout element too (its preferred size is what its children need), so groups
// nest and a content-size fitter can size a group's object to fit its children.
//
// Positions follow one convention for every group: padding and cells are measured from the
// group's upper-left corner, rows go down; a child is anchored at that corner (anchors (0, 1))
// and placed by its anchored position, keeping its own pivot.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layout.h"
#include "engine/text/TextLayout.h"

#include <vector>

namespace engine {

class Object;

struct Padding {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
};

// Sizes set by hand for the layout (named "LayoutElement" in templates): a value of 0 or
// more overrides what the object's text or picture reports; IgnoreLayout makes groups skip
// the object (it keeps the place its own rect transform gives it).
class LayoutProperties : public Component, public LayoutElement {
public:
    float Min[2] = {-1, -1};
    float Preferred[2] = {-1, -1};
    float Flexible[2] = {-1, -1};
    bool IgnoreLayout = false;

    float MinWidth() const override { return Min[0]; }
    float PreferredWidth() const override { return Preferred[0]; }
    float FlexibleWidth() const override { return Flexible[0]; }
    float MinHeight() const override { return Min[1]; }
    float PreferredHeight() const override { return Preferred[1]; }
    float FlexibleHeight() const override { return Flexible[1]; }
    int LayoutPriority() const override { return 1; }
    void Configure(TemplateProperties& properties) override;
};

class LayoutGroup : public Component, public LayoutElement, public LayoutController {
public:
    Padding Pad;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    float MinWidth() const override { return m_Total[0].Min; }
    float PreferredWidth() const override { return m_Total[0].Preferred; }
    float FlexibleWidth() const override { return m_Total[0].Flexible; }
    float MinHeight() const override { return m_Total[1].Min; }
    float PreferredHeight() const override { return m_Total[1].Preferred; }
    float FlexibleHeight() const override { return m_Total[1].Flexible; }

    void Configure(TemplateProperties& properties) override;

protected:
    // The active children that take part in the layout, in child order.
    std::vector<Object*> LaidOutChildren() const;
    // 0 for left/upper, 0.5 for centre/middle, 1 for right/lower.
    float AlignmentOnAxis(int axis) const;
    // Where content of this size (padding excluded) starts from the upper-left, with the
    // alignment's share of the surplus.
    float StartOffset(int axis, float requiredWithoutPadding) const;
    // Places a child at `position` from the upper-left along an axis, with or without sizing it.
    static void SetChildAlongAxis(Object& child, int axis, float position, float size);
    static void SetChildAlongAxis(Object& child, int axis, float position);
    void FitSelfFirst(int axis);

    LayoutSizes m_Total[2];
};

// Vertical and horizontal groups: children in a row or column with spacing; optionally the
// group sets their sizes from their layout sizes (control child size) and gives surplus
// room to flexible ones (force expand makes every child flexible).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = false;
    bool ChildForceExpandHeight = false;

    void Configure(TemplateProperties& properties) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_Vertical(vertical) {}
    void CalculateAlongAxis(int axis);
    void SetChildrenAlongAxis(int axis);
    LayoutSizes ChildSizes(Object& child, int axis) const;

    bool m_Vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
    void CalculateLayoutInputHorizontal() override { CalculateAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
    void CalculateLayoutInputHorizontal() override { CalculateAlongAxis(0); }
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(1); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1); }
};

// A grid of equal cells, filled row by row (or column by column) from a start corner; the
// number of columns or rows is fixed or follows from the group's width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize{100, 100};
    Vec2 Spacing{0, 0};
    Corner StartCorner = Corner::UpperLeft;
    StartAxis Axis = StartAxis::Horizontal;
    Constraint Constrain = Constraint::Flexible;
    int ConstraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    void Configure(TemplateProperties& properties) override;

private:
    void SetCellsAlongAxis(int axis);
};

} // namespace engine
