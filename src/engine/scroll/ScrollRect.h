// ScrollRect: a scroll view. Its content (a child of the viewport, usually sized by a layout
// group and a content-size fitter) moves inside the viewport (which clips it with a RectMask)
// when dragged, with inertia after release; with elastic movement the content can be pulled
// past either end against a growing resistance and springs back once released.
//
// The normalized position along an axis says which part of the content shows: vertically 1
// is the top end and 0 the bottom end, horizontally 0 the left end and 1 the right end; past
// an end it goes beyond 0 or 1. A content no longer than the viewport has nothing to scroll:
// it reads 0 at rest and 1 while it is pulled towards the far end (down, or to the left). Drags reach every
// drag receiver of the object, so a drag receiver beside the scroll view sees the same drags; a disabled
// scroll view ignores them.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

class Object;

class ScrollRect : public Component,
                   public InitializeDragReceiver,
                   public BeginDragReceiver,
                   public DragReceiver,
                   public EndDragReceiver,
                   public ScrollReceiver {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Handle<Object> Content;
    // The clipping area; the scroll view's own object when not set.
    Handle<Object> Viewport;
    bool Horizontal = false;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    // Seconds the elastic spring-back takes, roughly.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // The share of the velocity left after one second of gliding.
    float DecelerationRate = 0.135f;
    // Layout units per wheel notch.
    float ScrollSensitivity = 60;

    // Position readers and setters; setting stops the glide along that axis.
    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);

    Vec2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vec2 velocity) { m_Velocity = velocity; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }
    // Moves the content (at once, within its ends) just enough for `child`, an object under
    // the content, to show whole in the viewport (its top, when it is taller than the view).
    void ScrollIntoView(const Object& child);

    void OnInitializeDrag(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    void Configure(TemplateProperties& properties) override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 Min, Max;
        Vec2 Size() const { return Max - Min; }
    };
    Object& ViewportObject() const;
    // The viewport's rectangle and the content's, in the viewport's local space.
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content (moved by delta) is past the ends of the viewport.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 position);
    Vec2 LocalPointer(const PointerEvent& event) const;

    Vec2 m_Velocity;
    bool m_Dragging = false;
    bool m_Scrolling = false;
    Vec2 m_PointerStartLocal;
    Vec2 m_ContentStartPosition;
    Vec2 m_PreviousPosition;
};

} // namespace engine
