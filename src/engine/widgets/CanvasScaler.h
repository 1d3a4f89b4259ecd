// CanvasScaler: scales the interface designed at a reference resolution (1080x1920) to the
// viewport. Its object fills its parent (the scene root); the scale blends between matching
// the reference width (MatchWidthOrHeight 0) and height (1) on a logarithmic scale, so 0.5
// weighs both equally.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layout.h"

namespace engine {

class CanvasScaler : public Component, public LayoutController {
public:
    Vec2 ReferenceResolution{1080, 1920};
    float MatchWidthOrHeight = 0;

    // Interface units -> pixels for a viewport of this size.
    float ScaleFor(Vec2 viewport) const;
    float ScaleFactor() const { return m_Scale; }

    void SetLayoutHorizontal() override { Apply(); }
    void SetLayoutVertical() override { Apply(); }
    void Configure(TemplateProperties& properties) override;

protected:
    void OnEnable() override { Apply(); }

private:
    void Apply();
    float m_Scale = 1;
};

} // namespace engine
