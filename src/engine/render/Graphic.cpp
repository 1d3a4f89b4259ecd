/*
 * Supplies the default hit test, against the transform, and reads a graphic's settings from
 * template properties.
 */
#include "engine/render/Graphic.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

namespace engine {

bool Graphic::HitTest(Vec2 screenPoint) const {
    return Transform().ContainsScreenPoint(screenPoint);
}

void Graphic::Configure(TemplateProperties& properties) {
    properties.Read("color", m_Color);
    float alpha;
    // Applied after the colour, so it replaces that colour's alpha.
    if (properties.Read("alpha", alpha))
        m_Color.A = std::clamp(alpha, 0.f, 1.f);
    properties.Read("raycastTarget", RaycastTarget);
}

} // namespace engine
