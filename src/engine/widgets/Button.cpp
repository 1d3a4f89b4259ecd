/*
 * Turns pointer events into a tint on a target graphic and clicks into calls. The event methods
 * update the pressed and inside flags first, then call ApplyTint, which picks the colour from
 * them. Clicks go through Press, which runs OnClick before the configured handler.
 */
#include "engine/widgets/Button.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"

namespace engine {

void Button::Awake() {
    // A target already set is kept; the object's own graphic is only the fallback.
    if (!TargetGraphic)
        TargetGraphic = GetObject().GetComponent<Graphic>();
    ApplyTint();
}

void Button::OnDisable() {
    m_Pressed = false;
    m_Inside = false;
    ApplyTint();
}

void Button::SetInteractable(bool interactable) {
    m_Interactable = interactable;
    // Otherwise re-enabling during a held press would bring the pressed colour back.
    if (!interactable)
        m_Pressed = false;
    ApplyTint();
}

void Button::ApplyTint() {
    Graphic* graphic = TargetGraphic.Get();
    if (!graphic)
        return;
    // Disabled outranks pressed. Dragging off a held button shows the normal colour, and dragging
    // back shows pressed again.
    if (!m_Interactable)
        graphic->SetTint(DisabledColor);
    else if (m_Pressed && m_Inside)
        graphic->SetTint(PressedColor);
    else
        graphic->SetTint(NormalColor);
}

void Button::Press() {
    if (!m_Interactable || !IsActiveAndEnabled())
        return;
    OnClick();
    InvokeHandler(GetObject(), ClickHandler);
}

void Button::OnPointerDown(const PointerEvent&) {
    m_Pressed = true;
    m_Inside = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEvent&) {
    m_Pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent&) {
    Press();
}

void Button::OnPointerEnter(const PointerEvent&) {
    m_Inside = true;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEvent&) {
    m_Inside = false;
    ApplyTint();
}

void Button::Configure(TemplateProperties& properties) {
    properties.Read("onClick", ClickHandler);
    properties.Read("interactable", m_Interactable);
    properties.Read("normalColor", NormalColor);
    properties.Read("pressedColor", PressedColor);
    properties.Read("disabledColor", DisabledColor);
    properties.Read("targetGraphic", TargetGraphic);
}

} // namespace engine
