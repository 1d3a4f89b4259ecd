// The rect transform every object carries: where its rectangle sits inside its parent's
// (anchors, pivot, anchored position, size delta), its scale and rotation, and the conversions
// between its local space, the parent's space and screen pixels.
//
// Coordinates: Y grows upwards everywhere in widget space and screen space (origin at the
// bottom-left of the game viewport), matching the safe-area convention of the display. An
// object's local space has its origin at its pivot; Rect() is its rectangle in that space.
// The scene root covers the viewport in screen pixels, so "world" space is screen space.
#pragma once

#include "engine/core/Math.h"

#include <array>

namespace engine {

class Object;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform {
public:
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    Vec2 Pivot{0.5f, 0.5f};
    // The pivot's offset from the anchor reference point (anchors blended by the pivot).
    Vec2 AnchoredPosition{0, 0};
    // Size minus the size of the anchor box.
    Vec2 SizeDelta{100, 100};
    Vec3 LocalScale{1, 1, 1};
    // Counter-clockwise, degrees, about the pivot.
    float Rotation = 0;
    // Carried for the game's 3D positions; drawing ignores it.
    float PositionZ = 0;

    // The rectangle in local space (origin at the pivot).
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    float Width() const { return Size().X; }
    float Height() const { return Size().Y; }

    Vec2 OffsetMin() const { return AnchoredPosition - SizeDelta * Pivot; }
    Vec2 OffsetMax() const { return AnchoredPosition + SizeDelta * (Vec2{1, 1} - Pivot); }
    void SetOffsetMin(Vec2 offset);
    void SetOffsetMax(Vec2 offset);
    // Stretch to the parent with these margins (anchors 0..1).
    void SetStretch(Vec2 offsetMin = {}, Vec2 offsetMax = {});
    // Makes the size along one axis this value, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The pivot's position in the parent's local space.
    Vec3 LocalPosition() const;
    void SetLocalPosition(Vec3 position);

    // Local space -> parent's local space.
    Affine2 LocalMatrix() const;
    // Local space -> screen pixels.
    Affine2 WorldMatrix() const;
    Vec2 LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    // Lower-left, upper-left, upper-right, lower-right, in screen pixels.
    std::array<Vec2, 4> WorldCorners() const;
    // The axis-aligned screen rectangle that holds the (possibly rotated) rect.
    Rect ScreenRect() const;
    // True if the screen point lies inside the rectangle.
    bool ContainsScreenPoint(Vec2 screen) const;

    // Helpers used by the tree when it walks top-down and already knows the parent's rect.
    Rect RectInParent(const Rect& parentRect) const;
    Affine2 LocalMatrixInParent(const Rect& parentRect) const;

private:
    friend class Object;
    explicit RectTransform(Object& owner) : m_Owner(&owner) {}
    RectTransform(const RectTransform&) = default;
    RectTransform& operator=(const RectTransform&) = default;
    Rect ParentRect() const;
    Object* m_Owner;
};

} // namespace engine
