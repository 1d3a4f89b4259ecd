/*
 * Runs the layout pass over an object tree and merges the sizes reported by one object's
 * components. RebuildLayout handles the horizontal axis completely before the vertical one, and
 * for each axis collects inputs from the leaves up, then applies controllers from the root down.
 * GetLayoutSizes settles competing reports by priority.
 */
#include "engine/scene/Layout.h"

#include "engine/scene/Object.h"

namespace engine {

namespace {
template <class Call> void ForEach(Object& object, uint32_t capability, Call call) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        // The object's combined bits only say that some component has the ability, so each
        // component is tested again here.
        if ((c->Capabilities() & capability) && c->IsActiveAndEnabled())
            call(c);
    }
}

void Inputs(Object& object, Axis axis) {
    if (!object.ActiveInHierarchy())
        return;
    // Children go first, so a parent's calculation can use sizes its children have already worked
    // out.
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Inputs(*object.Child(i), axis);
    if (object.Capabilities() & CapLayoutElement)
        ForEach(object, CapLayoutElement, [axis](Component* c) {
            // LayoutElement is a separate interface, not a base of Component, hence the
            // dynamic_cast; the capability bit tested in ForEach stands in for a null check.
            auto* element = dynamic_cast<LayoutElement*>(c);
            if (axis == Axis::Horizontal)
                element->CalculateLayoutInputHorizontal();
            else
                element->CalculateLayoutInputVertical();
        });
}

void Controllers(Object& object, Axis axis) {
    if (!object.ActiveInHierarchy())
        return;
    if (object.Capabilities() & CapLayoutController)
        ForEach(object, CapLayoutController, [axis](Component* c) {
            auto* controller = dynamic_cast<LayoutController*>(c);
            if (axis == Axis::Horizontal)
                controller->SetLayoutHorizontal();
            else
                controller->SetLayoutVertical();
        });
    // Children come after their parent, whose controllers may have just resized them.
    for (size_t i = 0; i < object.ChildCount(); ++i)
        Controllers(*object.Child(i), axis);
}
} // namespace

LayoutSizes GetLayoutSizes(const Object& object, Axis axis) {
    LayoutSizes sizes;
    int minPriority = -1000000, preferredPriority = -1000000, flexiblePriority = -1000000;
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        // Only the component's own flag counts here, so an inactive object can still be measured.
        if (!(c->Capabilities() & CapLayoutElement) || !c->Enabled())
            continue;
        auto* element = dynamic_cast<LayoutElement*>(c);
        int priority = element->LayoutPriority();
        bool horizontal = axis == Axis::Horizontal;
        float min = horizontal ? element->MinWidth() : element->MinHeight();
        float preferred = horizontal ? element->PreferredWidth() : element->PreferredHeight();
        float flexible = horizontal ? element->FlexibleWidth() : element->FlexibleHeight();
        // A negative value means no opinion and leaves the slot to others. Otherwise the higher
        // priority wins and equal ones take the larger: 80 at priority 0 and 50 at priority 1 give
        // 50, but both at priority 1 give 80. Each of the three sizes is settled separately.
        auto take = [priority](float value, float& slot, int& slotPriority) {
            if (value < 0)
                return;
            if (priority > slotPriority) {
                slot = value;
                slotPriority = priority;
            } else if (priority == slotPriority) {
                slot = std::max(slot, value);
            }
        };
        take(min, sizes.Min, minPriority);
        take(preferred, sizes.Preferred, preferredPriority);
        take(flexible, sizes.Flexible, flexiblePriority);
    }
    // A minimum of 100 with a preferred size of 60 gives a preferred size of 100.
    sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
    return sizes;
}

void RebuildLayout(Object& root) {
    Inputs(root, Axis::Horizontal);
    Controllers(root, Axis::Horizontal);
    // Vertical inputs wait until widths are set, as a height may depend on the width, as with
    // wrapped text.
    Inputs(root, Axis::Vertical);
    Controllers(root, Axis::Vertical);
}

} // namespace engine
