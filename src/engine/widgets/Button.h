// Button: a tap target. A tap (press and release over it without a drag) calls OnClick (set in
// code) and the handler named in its template ("onClick"), when the button is interactable.
// Its graphic (the Image on the same object unless set) is tinted by state: normal, pressed,
// disabled.
#pragma once

#include "engine/core/Callback.h"
#include "engine/input/PointerEvents.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Component.h"
#include "engine/templates/ComponentRegistry.h"

namespace engine {

class Button : public Component,
               public PointerDownReceiver,
               public PointerUpReceiver,
               public PointerClickReceiver,
               public PointerExitReceiver,
               public PointerEnterReceiver {
public:
    Callback<void()> OnClick;
    HandlerRef ClickHandler;

    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);

    Handle<Graphic> TargetGraphic;
    Color NormalColor = Color::White();
    Color PressedColor = Color::FromBytes(200, 200, 200);
    Color DisabledColor = Color::FromBytes(200, 200, 200, 128);

    // Performs a tap as if the player had tapped (used by keyboard-less drivers).
    void Press();

    void Configure(TemplateProperties& properties) override;
    void Describe(Description& out) const override {
        out.emplace_back("interactable", m_Interactable ? "true" : "false");
    }
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

protected:
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    void ApplyTint();
    bool m_Interactable = true;
    bool m_Pressed = false;
    bool m_Inside = false;
};

} // namespace engine
