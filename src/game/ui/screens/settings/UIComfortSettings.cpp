/*
 * Drives the comfort rows of the settings screen over the stored comfort values and the voice
 * switch. A tap reads the current value, stores the next one, applies it where audio is concerned,
 * and ends in Refresh, which redraws all the rows from the stored values. The component keeps no
 * copy of a setting, so the store stays the single source for what is shown. Refresh also runs on
 * enabling, which picks up changes made elsewhere.
 */
#include "game/ui/screens/settings/UIComfortSettings.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/core/PlayerController.h"
#include "game/settings/ComfortSettings.h"
#include "game/tables/TableController.h"
#include "game/text/TextAdjustment.h"
#include "game/ui/screens/voice/SelfVoicing.h"

#include <string>

namespace game {
namespace {

// Reads the game state's music switch, which is separate from the level. Without an active player
// controller the music counts as off.
bool MusicOn() {
    const PlayerController* story = PlayerController::Active();
    return story && story->GetMusic();
}

bool SoundOn() {
    const PlayerController* story = PlayerController::Active();
    return story && story->GetSoundEffect();
}

} // namespace

namespace {
const engine::FieldTable<UIComfortSettings> kUIComfortSettingsFields = {
    {"PacingValue", &UIComfortSettings::PacingValue},     {"MusicLevel", &UIComfortSettings::MusicLevel},
    {"SoundLevel", &UIComfortSettings::SoundLevel},       {"MotionToggle", &UIComfortSettings::MotionToggle},
    {"ToggleOn", &UIComfortSettings::ToggleOn},           {"ToggleOff", &UIComfortSettings::ToggleOff},
    {"TextSizeValue", &UIComfortSettings::TextSizeValue}, {"VoiceToggle", &UIComfortSettings::VoiceToggle},
};
} // namespace

void UIComfortSettings::Configure(engine::TemplateProperties& properties) {
    kUIComfortSettingsFields.Bind(properties, *this);
}

void UIComfortSettings::Refresh() {
    if (TextAdjustment* pacing = PacingValue.Get()) {
        // The text IDs of the pacing names are consecutive, so the enum value is the offset: a
        // value of 2 selects 10603. The order of the enum and of the texts must therefore stay the
        // same. ReEnable follows the assignment so that the label takes the new ID.
        pacing->m_saver.TextID = kPacingFirstTID + static_cast<int>(comfort::GetPacing());
        pacing->ReEnable();
    }
    if (engine::Text* music = MusicLevel.Get())
        music->SetText(std::to_string(comfort::GetMusicLevel()));
    if (engine::Text* sound = SoundLevel.Get())
        sound->SetText(std::to_string(comfort::GetSoundLevel()));
    ShowSwitch(MotionToggle.Get(), comfort::GetReducedMotion(), ToggleOn, ToggleOff);
    ShowSwitch(VoiceToggle.Get(), voice::IsOn(), ToggleOn, ToggleOff);
    if (engine::Text* size = TextSizeValue.Get())
        size->SetText(std::to_string(comfort::GetTextSize()) + "%");
}

// The sprite sits on the button's own object, so a button without an Image there is left as it is.
void UIComfortSettings::ShowSwitch(const engine::Button* toggle, bool on, const engine::Sprite& onSprite,
                                   const engine::Sprite& offSprite) {
    if (toggle)
        if (engine::Image* image = toggle->GetObject().GetComponent<engine::Image>())
            image->SetSprite(on ? onSprite : offSprite);
}

void UIComfortSettings::OnClickPacing() {
    comfort::SetPacing(comfort::NextPacing(comfort::GetPacing()));
    Refresh();
}

// Stores the new level before applying it. The switch state goes along with the call, so stepping
// the level while the music is off changes the stored number without passing the music as on.
void UIComfortSettings::StepMusic(int steps) {
    comfort::SetMusicLevel(comfort::StepLevel(comfort::GetMusicLevel(), steps));
    comfort::ApplyMusicVolume(MusicOn());
    Refresh();
}

// Same order as StepMusic, with the button sound's own level and switch.
void UIComfortSettings::StepSound(int steps) {
    comfort::SetSoundLevel(comfort::StepLevel(comfort::GetSoundLevel(), steps));
    comfort::ApplySoundVolume(SoundOn());
    Refresh();
}

void UIComfortSettings::OnClickReducedMotion() {
    comfort::SetReducedMotion(!comfort::GetReducedMotion());
    Refresh();
}

void UIComfortSettings::OnClickTextSize() {
    comfort::SetTextSize(comfort::NextTextSize(comfort::GetTextSize()));
    Refresh();
}

void UIComfortSettings::OnClickVoice() {
    const bool on = !voice::IsOn();
    // The switch is set before the confirmation is spoken, so SayText runs with the voice already
    // on.
    voice::SetOn(on);
    // The voice confirms it is there; off is silence at once.
    if (on)
        if (const PlayerController* story = PlayerController::Active())
            voice::SayText(story->Tables().GetLocaliztionText(voice::kSwitchTID));
    Refresh();
}

} // namespace game
