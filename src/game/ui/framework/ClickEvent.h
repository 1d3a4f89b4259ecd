// ClickEvent: a tap detector for a touchable element that is not itself a control (a chat
// picture, a post's body): the start of a touch, then at its end a completed tap or a cancel
// when the finger moved too far. The callbacks are tap handlers named in the template. It only
// listens to the finger's moves and never takes the drag, so a drag that starts on the element
// still scrolls the list around it (and then ends the touch as a cancel).
#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/framework/InputLogic.h"

#include <vector>

namespace game {

class ClickEvent : public engine::Component,
                   public engine::PointerDownReceiver,
                   public engine::PointerMoveReceiver,
                   public engine::PointerUpReceiver {
public:
    ClickEvent() = default;
    ClickEvent(const ClickEvent& other);

    std::vector<engine::HandlerRef> BeginCallBackFunction;
    std::vector<engine::HandlerRef> CancelCallBackFunction;
    std::vector<engine::HandlerRef> EndCallBackFunction;
    float moveCancelBound = 50;

    const TapTracker& Tracker() const { return m_Tracker; }

    void Configure(engine::TemplateProperties& properties) override;
    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnPointerMove(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override;

protected:
    void Awake() override;

private:
    std::vector<TouchPoint> CurrentTouches() const;
    // Whether the first touch is over a control of its own (a button inside this element, or
    // a widget on top), which then has the touch.
    bool FirstTouchOverWidget() const;
    TapTracker m_Tracker;
};

} // namespace game
