/*
 * Derives rectangles and matrices from the anchor fields on demand and caches nothing, so a change
 * to a parent shows in the next query. Each query climbs to the root, which is why top-down walks
 * pass the parent's rectangle to the InParent helpers instead.
 */
#include "engine/scene/RectTransform.h"

#include "engine/scene/Object.h"

namespace engine {

Rect RectTransform::ParentRect() const {
    Object* parent = m_Owner->Parent();
    // Without a parent the anchor box is empty, so the root's size is its SizeDelta alone.
    return parent ? parent->Transform().GetRect() : Rect{};
}

// With a parent 800 wide, anchors 0 to 1, SizeDelta -40 and pivot 0.5, the width is 760 and X is
// -380.
Rect RectTransform::RectInParent(const Rect& parentRect) const {
    Vec2 anchorBox = parentRect.Size() * (AnchorMax - AnchorMin);
    Vec2 size = anchorBox + SizeDelta;
    return {-Pivot.X * size.X, -Pivot.Y * size.Y, size.X, size.Y};
}

Rect RectTransform::GetRect() const {
    return RectInParent(ParentRect());
}

Affine2 RectTransform::LocalMatrixInParent(const Rect& parentRect) const {
    Vec2 anchorMin = parentRect.Min() + parentRect.Size() * AnchorMin;
    Vec2 anchorMax = parentRect.Min() + parentRect.Size() * AnchorMax;
    Vec2 position = anchorMin + (anchorMax - anchorMin) * Pivot + AnchoredPosition;
    return Affine2::Trs(position, Rotation, {LocalScale.X, LocalScale.Y});
}

Affine2 RectTransform::LocalMatrix() const {
    return LocalMatrixInParent(ParentRect());
}

Affine2 RectTransform::WorldMatrix() const {
    Affine2 matrix = LocalMatrix();
    for (Object* o = m_Owner->Parent(); o; o = o->Parent())
        matrix = o->Transform().LocalMatrix() * matrix;
    return matrix;
}

void RectTransform::SetOffsetMin(Vec2 offset) {
    Vec2 delta = offset - OffsetMin();
    SizeDelta -= delta;
    AnchoredPosition += delta * (Vec2{1, 1} - Pivot);
}

void RectTransform::SetOffsetMax(Vec2 offset) {
    Vec2 delta = offset - OffsetMax();
    SizeDelta += delta;
    AnchoredPosition += delta * Pivot;
}

void RectTransform::SetStretch(Vec2 offsetMin, Vec2 offsetMax) {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    SetOffsetMin(offsetMin);
    SetOffsetMax(offsetMax);
}

// The pivot stays put, so the rectangle grows around it.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect parent = ParentRect();
    int i = int(axis);
    float anchorBox =
        i == 0 ? parent.Width * (AnchorMax.X - AnchorMin.X) : parent.Height * (AnchorMax.Y - AnchorMin.Y);
    (i == 0 ? SizeDelta.X : SizeDelta.Y) = size - anchorBox;
}

Vec3 RectTransform::LocalPosition() const {
    Affine2 m = LocalMatrix();
    return {m.Tx, m.Ty, PositionZ};
}

void RectTransform::SetLocalPosition(Vec3 position) {
    Vec3 current = LocalPosition();
    AnchoredPosition += Vec2{position.X - current.X, position.Y - current.Y};
    PositionZ = position.Z;
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    Affine2 m = WorldMatrix();
    Rect r = GetRect();
    return {m.Apply({r.X, r.Y}), m.Apply({r.X, r.Y + r.Height}), m.Apply({r.X + r.Width, r.Y + r.Height}),
            m.Apply({r.X + r.Width, r.Y})};
}

Rect RectTransform::ScreenRect() const {
    auto corners = WorldCorners();
    Vec2 min = corners[0], max = corners[0];
    for (const Vec2& c : corners) {
        min = {std::min(min.X, c.X), std::min(min.Y, c.Y)};
        max = {std::max(max.X, c.X), std::max(max.Y, c.Y)};
    }
    return Rect::FromMinMax(min, max);
}

// Testing in local space keeps the answer exact for rotated rectangles, where ScreenRect would be
// too large.
bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    return GetRect().Contains(WorldToLocal(screen));
}

} // namespace engine
