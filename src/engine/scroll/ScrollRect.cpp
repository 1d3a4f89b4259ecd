// The movement follows a spring-and-friction model: while dragged, the content follows the
// pointer (against a rubber-band resistance past the ends); released, it glides with its
// drag velocity decaying by DecelerationRate per second, and an end pulled past is reached
// again with a critically damped spring of about Elasticity seconds.
#include "engine/scroll/ScrollRect.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

#include <cmath>
#include <limits>

namespace engine {

namespace {

float& At(Vec2& v, int axis) {
    return axis == 0 ? v.X : v.Y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.X : v.Y;
}

// The resistance of a pull past an end: the further, the less the content follows.
float RubberDelta(float overStretching, float viewSize) {
    // Returning 0 holds the content at its end and avoids a division by zero.
    if (viewSize <= 0)
        return 0;
    float sign = overStretching < 0 ? -1.f : 1.f;
    // The result grows ever more slowly and stays below viewSize: in a view of 1000, a pull of 100
    // gives about 52 and one of 1000 about 355.
    return (1 - (1 / ((std::abs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * sign;
}

// A critically damped spring towards target (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The floor keeps the division below valid when Elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * deltaTime;
    // A polynomial approximation of exp(-x), which stays between 0 and 1 even for a long frame.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step has reached or passed the target, from either side; stopping there
    // prevents swinging around the end.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

} // namespace

// Without a viewport set, the object that carries this component serves as the view.
Object& ScrollRect::ViewportObject() const {
    if (Object* viewport = Viewport.Get())
        return *viewport;
    return GetObject();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect rect = ViewportObject().Transform().GetRect();
    return {rect.Min(), rect.Max()};
}

// Gives the content's box in the viewport's local space, so that it can be compared directly with
// ViewBounds. It is recomputed on each call and therefore follows the current AnchoredPosition.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
    Object* content = Content.Get();
    if (!content)
        return {};
    const Affine2 toView =
        ViewportObject().Transform().WorldMatrix().Inverse() * content->Transform().WorldMatrix();
    const Rect rect = content->Transform().GetRect();
    // Starts from one corner and widens over the other three, because a rotated content can have
    // its extremes at any corner.
    Bounds bounds{toView.Apply(rect.Min()), toView.Apply(rect.Min())};
    for (Vec2 corner : {Vec2{rect.X, rect.Y + rect.Height}, Vec2{rect.X + rect.Width, rect.Y}, rect.Max()}) {
        Vec2 p = toView.Apply(corner);
        bounds.Min = {std::min(bounds.Min.X, p.X), std::min(bounds.Min.Y, p.Y)};
        bounds.Max = {std::max(bounds.Max.X, p.X), std::max(bounds.Max.Y, p.Y)};
    }
    // A content smaller than the viewport counts as viewport-sized, grown around its pivot, so
    // that it rests at the end its pivot is on.
    const Bounds view = ViewBounds();
    const Vec2 pivot = content->Transform().Pivot;
    for (int axis = 0; axis < 2; ++axis) {
        // For a view of -500..500 and a content of 100..500 with pivot 1, excess is 600 and the
        // center moves from 300 to 0, giving -500..500: a short content at the top counts as in
        // place.
        float excess = At(view.Size(), axis) - At(bounds.Size(), axis);
        if (excess > 0) {
            float center =
                (At(bounds.Min, axis) + At(bounds.Max, axis)) / 2 - excess * (At(pivot, axis) - 0.5f);
            At(bounds.Min, axis) = center - At(view.Size(), axis) / 2;
            At(bounds.Max, axis) = center + At(view.Size(), axis) / 2;
        }
    }
    return bounds;
}

// Returns the correction that brings the content back to its ends after a move by delta, or zero
// if it still covers the view. Callers add it to the moved position; Update passes a zero delta to
// test where the content is now.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (Movement == MovementType::Unrestricted || !Content)
        return offset;
    const Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    content.Min += delta;
    content.Max += delta;
    if (Horizontal) {
        // With a view of 0..1000 and a content starting at 0, a move of +50 leaves a gap on the
        // left: minOffset is -50 and becomes the correction. ContentBounds is at least as large as
        // the view, so there is a gap on one side at most.
        float maxOffset = view.Max.X - content.Max.X, minOffset = view.Min.X - content.Min.X;
        if (minOffset < -0.001f)
            offset.X = minOffset;
        else if (maxOffset > 0.001f)
            offset.X = maxOffset;
    }
    if (Vertical) {
        float maxOffset = view.Max.Y - content.Max.Y, minOffset = view.Min.Y - content.Min.Y;
        if (maxOffset > 0.001f)
            offset.Y = maxOffset;
        else if (minOffset < -0.001f)
            offset.Y = minOffset;
    }
    return offset;
}

// 0 means the content's left or bottom edge lies on the view's, 1 the right or top edges. A
// content of -500..1500 in a view of 0..1000 hides 1000 and gives 0.5. Pulled past an end, the
// value leaves 0..1.
float ScrollRect::NormalizedPosition(int axis) const {
    if (!Content)
        return 0;
    const Bounds view = ViewBounds(), content = ContentBounds();
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    // Nothing is hidden, so there is no range to divide by; only the side the content is displaced
    // to decides between 0 and 1.
    if (hidden <= 0.001f)
        return At(view.Min, axis) > At(content.Min, axis) + 0.001f ? 1.f : 0.f;
    return (At(view.Min, axis) - At(content.Min, axis)) / hidden;
}

// The value is not clamped, so one outside 0..1 places the content past an end. AnchoredPosition
// is written directly, which also works on an axis that Horizontal or Vertical switches off.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    Object* content = Content.Get();
    if (!content)
        return;
    const Bounds view = ViewBounds(), bounds = ContentBounds();
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    // Where the content's lower edge has to be: with a view from 0, 2000 hidden and a value of
    // 0.25, it is -500. The anchored position then shifts by the difference from the present edge.
    const float contentMin = At(view.Min, axis) - value * hidden;
    Vec2 position = content->Transform().AnchoredPosition;
    const float target = At(position, axis) + contentMin - At(bounds.Min, axis);
    // Tiny differences are skipped, which also leaves a running glide on this axis alone.
    if (std::abs(At(position, axis) - target) > 0.01f) {
        At(position, axis) = target;
        content->Transform().AnchoredPosition = position;
        At(m_Velocity, axis) = 0;
    }
}

void ScrollRect::ScrollIntoView(const Object& child) {
    Object* content = Content.Get();
    if (!content || !content->Parent())
        return;
    const Rect view = ViewportObject().Transform().ScreenRect();
    const Rect target = child.Transform().ScreenRect();
    // How far the content must move on screen, per axis: a target past the far end comes back
    // to it, one past the near end (or larger than the view) to the near end.
    Vec2 shift;
    if (Vertical) {
        // The top is tested first, so a target taller than the view shows its top. With a view of
        // 0..800 and a target of 900..1000, the shift is -200.
        if (target.Y + target.Height > view.Y + view.Height || target.Height > view.Height)
            shift.Y = (view.Y + view.Height) - (target.Y + target.Height);
        else if (target.Y < view.Y)
            shift.Y = view.Y - target.Y;
    }
    if (Horizontal) {
        if (target.X < view.X || target.Width > view.Width)
            shift.X = view.X - target.X;
        else if (target.X + target.Width > view.X + view.Width)
            shift.X = (view.X + view.Width) - (target.X + target.Width);
    }
    if (shift == Vec2{})
        return;
    // The shift is in screen pixels, while AnchoredPosition is in the parent's units: under a
    // parent scaled by 2, 100 pixels become 50.
    const Vec2 delta = content->Parent()->Transform().WorldMatrix().Inverse().ApplyVector(shift);
    const Vec2 current = content->Transform().AnchoredPosition;
    Vec2 position = current + delta;
    // Keeps the content within its ends, even if the target then does not line up with the view's
    // edge.
    if (Movement != MovementType::Unrestricted)
        position += CalculateOffset(position - current);
    SetContentAnchoredPosition(position);
    // Otherwise a glide still running would carry the target away again.
    m_Velocity = {};
}

// The axes that are switched off keep their current value, so callers may pass a full two-axis
// position.
void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    Object* content = Content.Get();
    if (!content)
        return;
    Vec2 current = content->Transform().AnchoredPosition;
    if (!Horizontal)
        position.X = current.X;
    if (!Vertical)
        position.Y = current.Y;
    content->Transform().AnchoredPosition = position;
}

Vec2 ScrollRect::LocalPointer(const PointerEvent& event) const {
    return ViewportObject().Transform().WorldToLocal(event.Position);
}

// Stops a running glide; a content past its end is still pulled back by Update.
void ScrollRect::OnInitializeDrag(const PointerEvent&) {
    if (IsActiveAndEnabled())
        m_Velocity = {};
}

void ScrollRect::OnBeginDrag(const PointerEvent& event) {
    if (!IsActiveAndEnabled() || !Content)
        return;
    // OnDrag measures from these two start values instead of adding up steps, so the content stays
    // under the pointer without accumulating error.
    m_PointerStartLocal = LocalPointer(event);
    m_ContentStartPosition = Content->Transform().AnchoredPosition;
    m_Dragging = true;
}

void ScrollRect::OnDrag(const PointerEvent& event) {
    if (!m_Dragging || !IsActiveAndEnabled() || !Content)
        return;
    const Vec2 delta = LocalPointer(event) - m_PointerStartLocal;
    Vec2 position = m_ContentStartPosition + delta;
    // CalculateOffset expects a move from the current position, not from the start of the drag.
    const Vec2 offset = CalculateOffset(position - Content->Transform().AnchoredPosition);
    position += offset;
    if (Movement == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        // The offset has put the content exactly at its end; this gives back part of the pull. In
        // a view of 1000, an offset of -100 leaves the content about 52 past the end.
        for (int axis = 0; axis < 2; ++axis)
            if (At(offset, axis) != 0)
                At(position, axis) -= RubberDelta(At(offset, axis), At(view.Size(), axis));
    }
    SetContentAnchoredPosition(position);
}

// The velocity gathered by Update during the drag is kept, and the glide starts from it.
void ScrollRect::OnEndDrag(const PointerEvent&) {
    m_Dragging = false;
}

void ScrollRect::OnScroll(const PointerEvent& event) {
    if (!IsActiveAndEnabled() || !Content)
        return;
    // How far the content moves: the wheel turned away shows what is above, so the content
    // goes down; to the right shows what is to the right, so the content goes left.
    Vec2 delta = {-event.ScrollDelta.X, -event.ScrollDelta.Y};
    // One-axis views take either wheel axis: right counts as down, away as left.
    if (Vertical && !Horizontal) {
        // A wheel delta of (3, 1) gives delta (-3, -1); the sideways part is larger, so delta.Y
        // becomes 3 and the content goes up.
        if (std::abs(delta.X) > std::abs(delta.Y))
            delta.Y = -delta.X;
        delta.X = 0;
    }
    if (Horizontal && !Vertical) {
        if (std::abs(delta.Y) > std::abs(delta.X))
            delta.X = -delta.Y;
        delta.Y = 0;
    }
    // Lets the next Update use a softer spring.
    m_Scrolling = true;
    Vec2 position = Content->Transform().AnchoredPosition + delta * ScrollSensitivity;
    // Only Clamped stops at the end here; an Elastic content may go past it and is pulled back by
    // Update.
    if (Movement == MovementType::Clamped)
        position += CalculateOffset(position - Content->Transform().AnchoredPosition);
    SetContentAnchoredPosition(position);
}

void ScrollRect::Update() {
    Object* content = Content.Get();
    // A frame without duration is skipped, since the drag velocity below is divided by dt.
    const float dt = DeltaTime();
    if (!content || dt <= 0)
        return;
    const Vec2 offset = CalculateOffset({});
    // While dragging, OnDrag alone places the content; the spring and the glide wait for the
    // release.
    if (!m_Dragging && (offset != Vec2{} || m_Velocity != Vec2{})) {
        Vec2 position = content->Transform().AnchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // Each axis is handled separately, so one can spring back while the other still
            // glides.
            if (Movement == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(m_Velocity, axis);
                float smoothTime = m_Scrolling ? Elasticity * 3 : Elasticity;
                At(position, axis) = SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis),
                                                speed, smoothTime, dt);
                // Cuts off the long tail of the movement, so that the content comes to rest.
                if (std::abs(speed) < 1)
                    speed = 0;
                At(m_Velocity, axis) = speed;
            } else if (Inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 drops to 100 in a second, in 60 steps or 30.
                At(m_Velocity, axis) *= std::pow(DecelerationRate, dt);
                if (std::abs(At(m_Velocity, axis)) < 1)
                    At(m_Velocity, axis) = 0;
                At(position, axis) += At(m_Velocity, axis) * dt;
            } else {
                At(m_Velocity, axis) = 0;
            }
        }
        // Stops a glide at the end in the same frame, before the position is stored.
        if (Movement == MovementType::Clamped)
            position += CalculateOffset(position - content->Transform().AnchoredPosition);
        SetContentAnchoredPosition(position);
    }
    if (m_Dragging && Inertia) {
        const Vec2 velocity = (content->Transform().AnchoredPosition - m_PreviousPosition) / dt;
        // Blends in the latest speed to smooth out uneven pointer movement: at 1/60 s it counts
        // for about a sixth, and from 0.1 s on it replaces the old value.
        m_Velocity = Lerp(m_Velocity, velocity, std::min(1.f, dt * 10));
    }
    // Recorded outside drags too, so that the first frame of a drag measures only its own
    // movement.
    m_PreviousPosition = content->Transform().AnchoredPosition;
    m_Scrolling = false;
}

// Drops the drag and the glide, so that neither continues when the component is enabled again.
void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Scrolling = false;
    m_Velocity = {};
}

void ScrollRect::Configure(TemplateProperties& properties) {
    Component::Configure(properties);
    properties.Read("content", Content);
    properties.Read("viewport", Viewport);
    properties.Read("horizontal", Horizontal);
    properties.Read("vertical", Vertical);
    properties.ReadEnum("movementType", Movement,
                        {{"Unrestricted", MovementType::Unrestricted},
                         {"Elastic", MovementType::Elastic},
                         {"Clamped", MovementType::Clamped}});
    properties.Read("elasticity", Elasticity);
    properties.Read("inertia", Inertia);
    // Used as a base raised to the frame time: 1 keeps the speed constant, and smaller values stop
    // the glide sooner.
    properties.Read("decelerationRate", DecelerationRate);
    properties.Read("scrollSensitivity", ScrollSensitivity);
}

} // namespace engine
