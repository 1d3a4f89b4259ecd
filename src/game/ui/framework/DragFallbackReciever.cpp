#include "game/ui/framework/DragFallbackReciever.h"

#include "engine/scene/Object.h"
#include "game/ui/framework/InputLogic.h"

namespace game {

void DragFallbackReciever::OnBeginDrag(const engine::PointerEvent& event) {
    isHorizontal = IsHorizontalDrag(event.Delta.X, event.Delta.Y);
}

void DragFallbackReciever::OnDrag(const engine::PointerEvent& event) {
    if (!IsPrimaryPointer(event.PointerId))
        return;
    OnDragMoveCallback(engine::Vec3(event.Delta.X, event.Delta.Y, 0), isHorizontal);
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
    OnDragEndCallback(event.Delta.X);
}

} // namespace game
