// UIComfortSettings: the comfort section of the settings screen, under its other rows. A row
// that steps the chat's typing speed (Relaxed, Normal, Quick, Instant), two rows of level steps
// (minus, the level, plus) for the music and the button sounds, a switch for reduced motion, a
// row that steps the story's text size (100%, 115%, 130%) and a switch for reading the game aloud.
// Every change is stored at once through the comfort settings and applied (the levels to the
// audio, with the game state's switches still the mute).
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Button;
class Text;
} // namespace engine

namespace game {

class TextAdjustment;

class UIComfortSettings : public engine::Component {
public:
    static constexpr int kPacingFirstTID = 10601; // Relaxed; Normal, Quick and Instant follow

    engine::Handle<TextAdjustment> PacingValue;
    engine::Handle<engine::Text> MusicLevel;
    engine::Handle<engine::Text> SoundLevel;
    engine::Handle<engine::Button> MotionToggle;
    engine::Handle<engine::Text> TextSizeValue;
    engine::Handle<engine::Button> VoiceToggle;
    engine::Sprite ToggleOn;
    engine::Sprite ToggleOff;

    void OnClickPacing();
    void OnClickMusicDown() { StepMusic(-1); }
    void OnClickMusicUp() { StepMusic(1); }
    void OnClickSoundDown() { StepSound(-1); }
    void OnClickSoundUp() { StepSound(1); }
    void OnClickReducedMotion();
    void OnClickTextSize();
    void OnClickVoice();
    // Shows the stored values.
    void Refresh();

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnEnable() override { Refresh(); }

private:
    static void ShowSwitch(const engine::Button* toggle, bool on, const engine::Sprite& onSprite,
                           const engine::Sprite& offSprite);
    void StepMusic(int steps);
    void StepSound(int steps);
};

} // namespace game
