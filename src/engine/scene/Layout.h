// The layout pass's two interfaces and the helpers layout groups use.
//
// Each frame (and on demand through RebuildLayout) the scene runs, over the active tree:
//   1. CalculateLayoutInputHorizontal on every LayoutElement, children before parents;
//   2. SetLayoutHorizontal on every LayoutController, parents before children;
//   3. and 4. the same for the vertical axis.
// So a layout group can read its children's preferred widths in step 1, place them in step 2,
// and a content-size fitter can size its own object from its preferred size.
#pragma once

#include "engine/scene/RectTransform.h"

namespace engine {

class Object;

// A component that knows its object's minimum, preferred and flexible sizes (Text, Image,
// layout groups). Negative values mean "no opinion".
class LayoutElement {
public:
    virtual ~LayoutElement() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Higher priority wins when several elements on one object have an opinion.
    virtual int LayoutPriority() const { return 1; }
};

// A component that sets rect transforms: of its children (layout groups) or of its own
// object (content-size fitters, the canvas scaler).
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() {}
    virtual void SetLayoutVertical() {}
};

struct LayoutSizes {
    float Min = 0, Preferred = 0, Flexible = 0;
};

// The object's sizes along an axis from its layout elements (highest priority wins; preferred
// is at least min). An object without elements has zeros, as an empty cell.
LayoutSizes GetLayoutSizes(const Object& object, Axis axis);

// Runs the four layout steps over this subtree now (the frame does it for the whole tree after
// the ticks); screens call it to read laid-out sizes in the same frame.
void RebuildLayout(Object& root);

} // namespace engine
