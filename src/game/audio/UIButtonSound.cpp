/*
 * Plays the click for a tap, provided the object had a button at Awake and that button can be used
 * now.
 */
#include "game/audio/UIButtonSound.h"

#include "engine/scene/Object.h"
#include "engine/widgets/Button.h"
#include "game/audio/AudioManager.h"

namespace game {

void UIButtonSound::Awake() {
    m_HasButton = GetObject().GetComponent<engine::Button>() != nullptr;
}

void UIButtonSound::OnPointerClick(const engine::PointerEvent&) {
    if (!m_HasButton)
        return;
    const auto* button = GetObject().GetComponent<engine::Button>();
    // Checked at each tap, as the button may change after Awake.
    if (!button || !button->Interactable() || !button->IsActiveAndEnabled())
        return;
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlayButtonSound();
}

} // namespace game
