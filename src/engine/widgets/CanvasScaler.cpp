/*
 * Fits the object's rectangle to its parent by choosing one uniform scale, then sizing the
 * rectangle in interface units so that size times scale gives the parent's size back. Both layout
 * passes and enabling run the same Apply, which overwrites the whole placement.
 */
#include "engine/widgets/CanvasScaler.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(Vec2 viewport) const {
    if (viewport.X <= 0 || viewport.Y <= 0 || ReferenceResolution.X <= 0 || ReferenceResolution.Y <= 0)
        return 1;
    float logWidth = std::log2(viewport.X / ReferenceResolution.X);
    float logHeight = std::log2(viewport.Y / ReferenceResolution.Y);
    float match = std::clamp(MatchWidthOrHeight, 0.f, 1.f);
    // Averaging logarithms keeps the blend proportional: 1080x2400 against 1080x1920 at match 0.5
    // gives 2^(0.5 * log2 1.25), about 1.118.
    return std::exp2(Lerp(logWidth, logHeight, match));
}

void CanvasScaler::Apply() {
    Object* parent = GetObject().Parent();
    if (!parent)
        return;
    Vec2 viewport = parent->Transform().Size();
    m_Scale = ScaleFor(viewport);
    RectTransform& t = Transform();
    t.AnchorMin = t.AnchorMax = {0, 0};
    t.Pivot = {0, 0};
    t.AnchoredPosition = {0, 0};
    t.Rotation = 0;
    t.SizeDelta = viewport / m_Scale;
    t.LocalScale = {m_Scale, m_Scale, 1};
}

void CanvasScaler::Configure(TemplateProperties& properties) {
    properties.Read("referenceResolution", ReferenceResolution);
    properties.Read("matchWidthOrHeight", MatchWidthOrHeight);
}

} // namespace engine
