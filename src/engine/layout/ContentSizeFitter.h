// ContentSizeFitter: sizes its own object, per axis, to the minimum or preferred size of the
// object's layout elements (a text's lines, a group's children), or leaves the axis alone.
// Runs in the layout pass after the elements have computed their sizes, so a rebuild of the
// subtree (RebuildLayout) gives the fitted size at once.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Layout.h"

namespace engine {

class ContentSizeFitter : public Component, public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(Axis::Horizontal); }
    void SetLayoutVertical() override { Fit(Axis::Vertical); }
    void Configure(TemplateProperties& properties) override;
    void Fit(Axis axis);
};

} // namespace engine
