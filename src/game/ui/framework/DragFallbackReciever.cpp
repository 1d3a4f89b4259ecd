/*
 * Forwards drag movements of the primary pointer to callbacks, with a direction that is fixed when
 * the drag begins. When the drag ends, it enables the object's other drag components again and
 * then reports the last horizontal movement.
 */
#include "game/ui/framework/DragFallbackReciever.h"

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/ui/framework/InputLogic.h"

namespace game {

engine::Vec2 DragFallbackReciever::ToLayoutUnits(engine::Vec2 pixels) const {
    // Undoes the object's world scale: at a scale of 2, a movement of 10 pixels becomes 5 layout
    // units.
    return GetObject().Transform().WorldMatrix().Inverse().ApplyVector(pixels);
}

void DragFallbackReciever::OnBeginDrag(const engine::PointerEvent& event) {
    isHorizontal = IsHorizontalDrag(event.Delta.X, event.Delta.Y);
}

void DragFallbackReciever::OnDrag(const engine::PointerEvent& event) {
    if (!IsPrimaryPointer(event.PointerId))
        return;
    const engine::Vec2 delta = ToLayoutUnits(event.Delta);
    OnDragMoveCallback(engine::Vec3(delta.X, delta.Y, 0), isHorizontal);
}

void DragFallbackReciever::OnEndDrag(const engine::PointerEvent& event) {
    // A screen may have stopped the scroll view during a sideways drag: the scroll view is the
    // other drag handler on this object.
    engine::Object& object = GetObject();
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        engine::Component* component = object.ComponentAt(i);
        if (component != this && (component->Capabilities() & engine::CapDrag))
            component->SetEnabled(true);
    }
    // Runs after the loop, so the scroll view is enabled again before the screen reacts to the
    // swipe.
    OnDragEndCallback(ToLayoutUnits(event.Delta).X);
}

float DisplayWidthInLayoutUnits(const engine::Object& object) {
    const engine::Scene* scene = object.GetScene();
    // An object outside a scene gives a width of 0, which callers must be ready for.
    if (!scene)
        return 0;
    const float pixels = scene->GetDisplay().Width;
    return object.Transform().WorldMatrix().Inverse().ApplyVector({pixels, 0}).X;
}

} // namespace game
