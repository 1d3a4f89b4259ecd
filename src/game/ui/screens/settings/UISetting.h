// UISetting: the settings screen opened from home. Two switches turn the music and the button
// sounds on and off (at once on the audio, in the game state for the next save), a button flips
// the language between traditional Chinese and English, and others open the credits, the
// achievement list, the story so far today and the save slot list, reset the current game, or
// play an ending by number.
// Reads and writes the story engine's game state; reaches the audio, the screen stack, the save
// system and the start-up state machine through their single instances.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <optional>
#include <string_view>

namespace engine {
class Button;
class InputField;
class Object;
} // namespace engine

namespace game {

class UISetting : public UIControllerBasic {
public:
    static constexpr int kResetQuestionTID = 10006;

    engine::Handle<engine::Button> Music;
    engine::Handle<engine::Button> Sound;
    engine::Sprite ToggleOn;
    engine::Sprite ToggleOff;
    engine::Handle<engine::InputField> endingid;

    void Show() override;
    // Whether the ending test row shows: only when PHONETALE_DEVELOPER is set (and not "0").
    static bool EndingTestShown();
    void OnClickSoundEffect();
    void OnClickMusic();
    void OnClickResetRecord();
    void OnConfrimReset();
    void OnClickCredits();
    void OnClickEndingTest();
    void OnClickRecrodList();
    void OnClickAchievement();
    void OnClickStoryLog();
    void OnClickLanguage();

    // The language that follows code on the switch: 10 (English) becomes 41 (traditional
    // Chinese), every other code becomes 10.
    static int NextLanguage(int code);
    // A decimal whole number with surrounding blanks and an optional sign, or nothing.
    static std::optional<int> ParseEndingNumber(std::string_view text);
    // Applies every text-size adjuster that is active under root again, so that its label takes
    // the current language; returns how many there were.
    static int ReEnableTextAdjustments(engine::Object& root);

    void Configure(engine::TemplateProperties& properties) override;

private:
    void SetSwitchImage(const engine::Handle<engine::Button>& button, bool on);
};

} // namespace game
