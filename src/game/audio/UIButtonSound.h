// UIButtonSound: placed beside a button in a template, makes each tap of that button play the
// click of AudioManager (silently while sound effects are off: the click source's volume is 0).
// It hears the tap alongside the button; without a button on its object it does nothing.
#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace game {

class UIButtonSound : public engine::Component, public engine::PointerClickReceiver {
public:
    void OnPointerClick(const engine::PointerEvent& event) override;

protected:
    void Awake() override;

private:
    bool m_HasButton = false;
};

} // namespace game
