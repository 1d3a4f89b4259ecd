/*
 * Runs the settings screen: two audio switches, the language flip, and buttons that open other
 * screens or restart the game. The switches write to the active player controller's state, pass
 * the new value to the audio and redraw their image. A reset goes through a confirmation popup
 * before OnConfrimReset removes the record and returns to Init. The language flip changes the
 * stored code and then walks the whole object tree to refresh the labels. Actions that need the
 * player controller do nothing when none is active.
 */
#include "game/ui/screens/settings/UISetting.h"

#include "engine/core/ParseInteger.h"
#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/InputField.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/core/GameController.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/settings/ComfortSettings.h"
#include "game/tables/TableController.h"
#include "game/text/TextAdjustment.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/day/UICredits.h"
#include "game/ui/screens/day/UIEndingTransition.h"
#include "game/ui/screens/popup/UITextPopUp.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace game {
namespace {

constexpr int kEnglish = 10;
constexpr int kTraditionalChinese = 41;

PlayerController* Story() {
    return PlayerController::Active();
}

// Compares with plain ASCII characters, so the result does not depend on the locale and the bytes
// of a multi-byte UTF-8 character do not match.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Walks the tree depth first, adding to one shared count. An inactive object ends its branch, so
// adjusters below it are neither applied nor counted.
void ReEnableUnder(engine::Object& object, int& count) {
    if (!object.ActiveInHierarchy())
        return;
    for (TextAdjustment* adjustment : object.GetComponents<TextAdjustment>()) {
        adjustment->ReEnable();
        ++count;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i)
        if (engine::Object* child = object.Child(i))
            ReEnableUnder(*child, count);
}

} // namespace

namespace {
const engine::FieldTable<UISetting> kUISettingFields = {
    {"Music", &UISetting::Music},       {"Sound", &UISetting::Sound},
    {"ToggleOn", &UISetting::ToggleOn}, {"ToggleOff", &UISetting::ToggleOff},
    {"endingid", &UISetting::endingid},
};
} // namespace

void UISetting::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUISettingFields.Bind(properties, *this);
}

// The image is looked up on the button's own object; a missing button or image leaves the switch
// as drawn.
void UISetting::SetSwitchImage(const engine::Handle<engine::Button>& button, bool on) {
    if (const engine::Button* b = button.Get())
        if (engine::Image* image = b->GetObject().GetComponent<engine::Image>())
            image->SetSprite(on ? ToggleOn : ToggleOff);
}

bool UISetting::EndingTestShown() {
    // Unset, empty and "0" hide the row. The comparison is with the exact text, so "00" or "false"
    // shows it.
    const char* setting = std::getenv("PHONETALE_DEVELOPER");
    return setting && *setting && std::string_view(setting) != "0";
}

void UISetting::Show() {
    const PlayerController* story = Story();
    // Both switches are drawn from the game state before the base class shows the screen. With no
    // active player controller they appear off.
    SetSwitchImage(Sound, story && story->GetSoundEffect());
    SetSwitchImage(Music, story && story->GetMusic());
    // The ending test plays any ending by its number: a tool for authors, not a player's row
    // (it would show every ending before it is earned).
    if (engine::InputField* field = endingid.Get())
        if (engine::Object* row = field->GetObject().Parent())
            row->SetActive(EndingTestShown());
    UIControllerBasic::Show();
}

void UISetting::OnClickSoundEffect() {
    PlayerController* story = Story();
    if (!story)
        return;
    // The old value is read once and its opposite used for the state, the audio and the image, so
    // the three agree.
    const bool old = story->GetSoundEffect();
    story->SetSoundEffect(!old);
    comfort::ApplySoundVolume(!old);
    SetSwitchImage(Sound, !old);
}

void UISetting::OnClickMusic() {
    PlayerController* story = Story();
    if (!story)
        return;
    const bool old = story->GetMusic();
    story->SetMusic(!old);
    // Goes through the comfort settings, as the level steps do, so that switching on brings back
    // the music at its chosen level.
    comfort::ApplyMusicVolume(!old);
    SetSwitchImage(Music, !old);
}

void UISetting::OnClickResetRecord() {
    const PlayerController* story = Story();
    UITextPopUp* popup = Controller().GetController<UITextPopUp>(UITAG::TextPopup);
    if (!story || !popup)
        return;
    popup->Show(
        story->Tables().GetLocaliztionText(kResetQuestionTID), [this] { OnConfrimReset(); }, nullptr, true,
        false, true);
}

// Order matters: the record is removed before the switch to Init, so start-up runs with it already
// gone, and the screens are cleared before the new state begins. After ClearAllUI the method
// touches nothing of this screen.
void UISetting::OnConfrimReset() {
    Close();
    SaveSystem::RemoveRecord();
    Controller().ClearAllUI();
    if (GameController* game = GameController::Instance())
        game->SwitchGameState(GameState::Init);
}

void UISetting::OnClickCredits() {
    if (UICredits* credits = Controller().GetController<UICredits>(UITAG::Credits))
        credits->Show(false);
}

void UISetting::OnClickEndingTest() {
    const engine::InputField* field = endingid.Get();
    if (!field)
        return;
    // Text that is not a number gives no value, and the tap is then ignored. Whether the number
    // names an ending is not checked here.
    const std::optional<int> ending = ParseEndingNumber(field->GetText());
    if (!ending)
        return;
    if (UIEndingTransition* transition =
            Controller().GetController<UIEndingTransition>(UITAG::EndingTransition))
        transition->Show(*ending);
}

void UISetting::OnClickRecrodList() {
    if (UIControllerBasic* screen = Controller().CreateUIController(UITAG::RecorderList))
        screen->Show();
}

void UISetting::OnClickAchievement() {
    if (UIControllerBasic* screen = Controller().CreateUIController(UITAG::AchievementPopup))
        screen->Show();
}

void UISetting::OnClickStoryLog() {
    if (UIControllerBasic* screen = Controller().CreateUIController(UITAG::StoryLog))
        screen->Show();
}

void UISetting::OnClickLanguage() {
    PlayerController* story = Story();
    if (!story)
        return;
    // The code has to change before the labels are refreshed, because they read the current
    // language as they are applied again.
    story->gameData.Language = NextLanguage(story->gameData.Language);
    // Climbs to the topmost object, so that labels of other active screens in the same tree change
    // too, not just those of this one.
    engine::Object* root = &GetObject();
    while (root->Parent())
        root = root->Parent();
    ReEnableTextAdjustments(*root);
}

// Codes 10 and 41 alternate. An unknown code, such as 0, goes to 10, so the switch is back in the
// pair after one tap.
int UISetting::NextLanguage(int code) {
    return code == kEnglish ? kTraditionalChinese : kEnglish;
}

// Trims both ends and leaves the middle alone: " 12\n" becomes "12" and gives 12. The view is
// narrowed without copying the text.
std::optional<int> UISetting::ParseEndingNumber(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return engine::ParseInteger<int>(text);
}

int UISetting::ReEnableTextAdjustments(engine::Object& root) {
    int count = 0;
    ReEnableUnder(root, count);
    return count;
}

} // namespace game
