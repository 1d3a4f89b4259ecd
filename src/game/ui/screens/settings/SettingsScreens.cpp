/*
 * Builds the engine's table of settings screen components, so that templates can create them and
 * bind taps by name. A Register call ties a type to its name, and the Handler calls chained on it
 * tie handler names to member functions. The screens and the rows they copy are registered side by
 * side, because a row template needs its own component type as well. The strings are the link to
 * the templates, so renaming a method is harmless while changing its string breaks the match.
 */
#include "game/ui/screens/settings/SettingsScreens.h"

#include "engine/context/EngineContext.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/screens/settings/UIAchievementPopup.h"
#include "game/ui/screens/settings/UIComfortSettings.h"
#include "game/ui/screens/settings/UIRecorderList.h"
#include "game/ui/screens/settings/UISetting.h"
#include "game/ui/screens/settings/UIStoryLog.h"

namespace game {

void RegisterSettingsScreens(engine::ComponentRegistry& registry) {
    // The presence of UISetting stands for the whole set. A second call returns here before
    // registering anything, so a type added below belongs after this check, along with the others.
    if (registry.Find("UISetting"))
        return;
    registry.Register<UISetting>("UISetting")
        .Handler("OnClickSoundEffect", &UISetting::OnClickSoundEffect)
        .Handler("OnClickMusic", &UISetting::OnClickMusic)
        .Handler("OnClickResetRecord", &UISetting::OnClickResetRecord)
        .Handler("OnClickCredits", &UISetting::OnClickCredits)
        .Handler("OnClickEndingTest", &UISetting::OnClickEndingTest)
        .Handler("OnClickRecrodList", &UISetting::OnClickRecrodList)
        .Handler("OnClickAchievement", &UISetting::OnClickAchievement)
        .Handler("OnClickLanguage", &UISetting::OnClickLanguage)
        .Handler("OnClickStoryLog", &UISetting::OnClickStoryLog)
        .Handler("Close", &UISetting::Close);
    // The plus and minus taps have separate names because a handler carries no argument; the
    // methods supply the step of 1 or -1.
    registry.Register<UIComfortSettings>("UIComfortSettings")
        .Handler("OnClickPacing", &UIComfortSettings::OnClickPacing)
        .Handler("OnClickMusicDown", &UIComfortSettings::OnClickMusicDown)
        .Handler("OnClickMusicUp", &UIComfortSettings::OnClickMusicUp)
        .Handler("OnClickSoundDown", &UIComfortSettings::OnClickSoundDown)
        .Handler("OnClickSoundUp", &UIComfortSettings::OnClickSoundUp)
        .Handler("OnClickReducedMotion", &UIComfortSettings::OnClickReducedMotion)
        .Handler("OnClickTextSize", &UIComfortSettings::OnClickTextSize)
        .Handler("OnClickVoice", &UIComfortSettings::OnClickVoice);
    registry.Register<UIAchievementPopup>("UIAchievementPopup").Handler("Close", &UIAchievementPopup::Close);
    registry.Register<UIAchievementComponent>("UIAchievementComponent");
    registry.Register<UIStoryLog>("UIStoryLog").Handler("Close", &UIStoryLog::Close);
    registry.Register<UIStoryLogRow>("UIStoryLogRow");
    registry.Register<UIRecorderList>("UIRecorderList")
        .Handler("OnClickAddNewRecord", &UIRecorderList::OnClickAddNewRecord)
        .Handler("OnPressBackButton", &UIRecorderList::OnPressBackButton);
    // A row's taps land on the row itself, which passes its slot number on to the list.
    registry.Register<UIRecorderListComponent>("UIRecorderListComponent")
        .Handler("OnClickRemove", &UIRecorderListComponent::OnClickRemove)
        .Handler("OnClickRead", &UIRecorderListComponent::OnClickRead);
}

} // namespace game
