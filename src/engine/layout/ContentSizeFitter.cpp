/*
 * Gives an object the minimum or preferred size reported by GetLayoutSizes, one axis at a time.
 * LayoutGroup also calls Fit directly, ahead of placing its children, so Fit may run outside this
 * component's own layout callbacks.
 */
#include "engine/layout/ContentSizeFitter.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

namespace engine {

void ContentSizeFitter::Fit(Axis axis) {
    FitMode mode = axis == Axis::Horizontal ? HorizontalFit : VerticalFit;
    if (mode == FitMode::Unconstrained)
        return;
    LayoutSizes sizes = GetLayoutSizes(GetObject(), axis);
    Transform().SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.Min : sizes.Preferred);
}

void ContentSizeFitter::Configure(TemplateProperties& properties) {
    Component::Configure(properties);
    auto modes = {std::pair<std::string_view, FitMode>{"Unconstrained", FitMode::Unconstrained},
                  std::pair<std::string_view, FitMode>{"MinSize", FitMode::MinSize},
                  std::pair<std::string_view, FitMode>{"PreferredSize", FitMode::PreferredSize}};
    // Both keys share one list, so each axis accepts the same mode names.
    properties.ReadEnum("horizontalFit", HorizontalFit, modes);
    properties.ReadEnum("verticalFit", VerticalFit, modes);
}

} // namespace engine
