#include "game/ui/framework/ClickEvent.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateProperties.h"

namespace game {

ClickEvent::ClickEvent(const ClickEvent& other)
    : engine::Component(other), BeginCallBackFunction(other.BeginCallBackFunction),
      CancelCallBackFunction(other.CancelCallBackFunction), EndCallBackFunction(other.EndCallBackFunction),
      moveCancelBound(other.moveCancelBound) {}

void ClickEvent::Configure(engine::TemplateProperties& properties) {
    properties.Read("onBegin", BeginCallBackFunction);
    properties.Read("onCancel", CancelCallBackFunction);
    properties.Read("onEnd", EndCallBackFunction);
    properties.Read("moveCancelBound", moveCancelBound);
}

void ClickEvent::Awake() {
    // The tracker calls the named handlers on this element's object (and up its tree).
    const auto bind = [this](const std::vector<engine::HandlerRef>& handlers,
                             std::vector<std::function<void()>>& out) {
        out.clear();
        for (const engine::HandlerRef& handler : handlers)
            out.push_back([this, handler] { engine::InvokeHandler(GetObject(), handler); });
    };
    bind(BeginCallBackFunction, m_Tracker.BeginCallBackFunction);
    bind(CancelCallBackFunction, m_Tracker.CancelCallBackFunction);
    bind(EndCallBackFunction, m_Tracker.EndCallBackFunction);
    m_Tracker.moveCancelBound = moveCancelBound;
}

std::vector<TouchPoint> ClickEvent::CurrentTouches() const {
    std::vector<TouchPoint> touches;
    if (engine::Scene* scene = GetScene())
        for (const engine::Touch& touch : scene->GetInput().Touches())
            if (touch.Phase != engine::TouchPhase::Ended)
                touches.push_back({{touch.Position.X, touch.Position.Y}, touch.FingerId});
    return touches;
}

bool ClickEvent::FirstTouchOverWidget() const {
    engine::Scene* scene = GetScene();
    if (!scene || scene->GetInput().Touches().empty())
        return false;
    const engine::Object* hit =
        scene->GetInput().WidgetUnderPointer(scene->GetInput().Touches().front().FingerId);
    if (hit == nullptr)
        return false;
    // The element itself is not "a widget over it"; a control on or above it is.
    for (const engine::Object* o = hit; o; o = o->Parent()) {
        if (o == &GetObject())
            return false;
    }
    return true;
}

void ClickEvent::OnPointerDown(const engine::PointerEvent&) {
    m_Tracker.PointerDown(CurrentTouches(), FirstTouchOverWidget());
}

void ClickEvent::OnPointerMove(const engine::PointerEvent&) {
    m_Tracker.PointerDrag(CurrentTouches());
}

void ClickEvent::OnPointerUp(const engine::PointerEvent& event) {
    // A drag that a scroll view (or a swipe) took lets go of this element while the finger is
    // still down: the touch became a scroll, never a tap.
    if (event.Dragging) {
        m_Tracker.touchCanceled = true;
        m_Tracker.PointerUp(CurrentTouches(), false);
        return;
    }
    m_Tracker.PointerUp(CurrentTouches(), FirstTouchOverWidget());
}

} // namespace game
