// DragFallbackReciever: sits on a scroll view beside its drag handling and forwards every drag
// of the first touch (or the mouse) to its screen, classified once per drag as horizontal or
// vertical; screens use it for swipe-to-close.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace game {

class DragFallbackReciever : public engine::Component,
                             public engine::BeginDragReceiver,
                             public engine::DragReceiver,
                             public engine::EndDragReceiver {
public:
    DragFallbackReciever() = default;
    DragFallbackReciever(const DragFallbackReciever& other) : engine::Component(other) {}

    engine::Callback<void(float)> OnDragEndCallback;
    engine::Callback<void(engine::Vec3, bool)> OnDragMoveCallback;

    void OnBeginDrag(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnEndDrag(const engine::PointerEvent& event) override;
    bool IsHorizontal() const { return isHorizontal; }

private:
    bool isHorizontal = false;
};

} // namespace game
