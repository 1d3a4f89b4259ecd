// DragFallbackReciever: sits on a scroll view beside its drag handling and forwards every drag
// of the first touch (or the mouse) to its screen, classified once per drag as horizontal or
// vertical; screens use it for swipe-to-close. The movements it forwards are in layout units
// (the units of the screens' positions), not the pointer's pixels, so a swiped screen stays
// under the finger whatever the window's size.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
}

namespace game {

class DragFallbackReciever : public engine::Component,
                             public engine::BeginDragReceiver,
                             public engine::DragReceiver,
                             public engine::EndDragReceiver {
public:
    DragFallbackReciever() = default;
    DragFallbackReciever(const DragFallbackReciever& other) : engine::Component(other) {}

    // The last horizontal movement of the drag (layout units), at its end.
    engine::Callback<void(float)> OnDragEndCallback;
    engine::Callback<void(engine::Vec3, bool)> OnDragMoveCallback;

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    bool IsHorizontal() const { return isHorizontal; }

private:
    engine::Vec2 ToLayoutUnits(engine::Vec2 pixels) const;
    bool isHorizontal = false;
};

// The display's width in the layout units of `object` (its pixels over the interface's scale).
float DisplayWidthInLayoutUnits(const engine::Object& object);

} // namespace game
