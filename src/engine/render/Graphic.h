// Graphic: the base of every drawing component (Image here; Text in engine/text). A graphic
// has a colour with alpha, a tint multiplied in (a button's state colours) and a raycast
// flag; it draws by adding quads to the DrawContext in OnDraw, called in tree order (parents
// beneath children). ClipRegion marks a component (RectMask) whose object's rectangle clips
// the drawing and raycasts of everything below it.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic : public Component {
public:
    const engine::Color& GetColor() const { return m_Color; }
    void SetColor(const engine::Color& color) { m_Color = color; }
    void SetAlpha(float alpha) { m_Color.A = alpha; }
    const engine::Color& GetTint() const { return m_Tint; }
    void SetTint(const engine::Color& tint) { m_Tint = tint; }
    // The colour quads are drawn with.
    engine::Color DrawColor() const { return m_Color * m_Tint; }

    // Whether pointer raycasts stop at this graphic.
    bool RaycastTarget = true;
    // True if the screen point hits this graphic (default: inside its object's rectangle).
    virtual bool HitTest(Vec2 screenPoint) const;
    virtual void OnDraw(DrawContext& context) = 0;
    // Whether everything OnDraw draws lies inside the object's rectangle, so that a graphic
    // whose rectangle cannot be seen (outside its mask or the screen) need not be drawn at all.
    virtual bool DrawsInsideRect() const { return true; }

    void Configure(TemplateProperties& properties) override;

private:
    engine::Color m_Color = engine::Color::White();
    engine::Color m_Tint = engine::Color::White();
};

class ClipRegion {
public:
    virtual ~ClipRegion() = default;
    virtual bool IsClipping() const = 0;
};

} // namespace engine
