// UIMain: the home screen of the simulated phone, the root of the screen stack for the whole
// game. Five buttons open the newsfeed, the conversation list, the notification list, the
// settings and the player's profile; three red dots tell where something unread waits. Once it
// has been active for more than a second it refreshes its buttons and dots and saves the game
// on every frame. Two cues above the dock say where the story stands: the day is over (the
// next-day pop-up waits behind the newsfeed) or the story has ended. It also keeps the story
// log of the day up to date on every frame. Reads the story engine's queries and state; writes
// through the save system.
#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "game/core/StoryLog.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <optional>

namespace engine {
class Button;
class Image;
class Object;
} // namespace engine

namespace game {

class UIMain : public UIControllerBasic {
public:
    engine::Handle<engine::Object> NotificationReddot;
    engine::Handle<engine::Object> MessageReddot;
    engine::Handle<engine::Object> NewsfeedReddot;
    engine::Handle<engine::Button> NotificationButton;
    engine::Handle<engine::Button> SettingButton;
    engine::Handle<engine::Button> MessageButton;
    engine::Handle<engine::Button> NewsfeedButton;
    engine::Handle<engine::Button> ProfileButton;
    engine::Handle<engine::Image> PlayerAvatar;
    engine::Handle<engine::Image> Logo;
    engine::Sprite LogoSpriteEN;
    engine::Sprite LogoSpriteZH;
    engine::Handle<engine::Object> DayEndCue;
    engine::Handle<engine::Object> StoryEndCue;

    void Show() override;
    // Home shows again under a closed screen: the logo follows a language switched meanwhile.
    void UpdatePage() override;
    void UpdateButtonState();
    void UpdateReddot();
    // The label of a dock dot for this many unread items: the number, "9+" above nine, "!" for none.
    static std::string DotLabel(int count);
    void OnClickNotification();
    void OnClickSetting();
    void OnClickMessage();
    void OnClickNewsfeed();
    void OnClickProfile();
    // Shows or hides the two cues for the state of the story and the screens on the stack.
    void UpdateCues();
    // The day-end cue opens the newsfeed, where the next-day pop-up waits.
    void OnClickDayEndCue();
    // The story-end cue plays the credits again; closing them asks whether to start over.
    void OnClickStoryEndCue();

    float UpdateTimerValue() const { return UpdateTimer; }
    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    void ShowScreen(UITAG tag);
    void UpdateLogo();
    float UpdateTimer = 0;
    // The red dots are right from the home screen's first frame; the buttons and the save wait
    // for the timer.
    bool m_ReddotsShown = false;
    // The story so far today, looked at on every frame and stored beside the save when it grows;
    // read from the preference store on the first frame.
    std::optional<StoryLog> m_StoryLog;
};

} // namespace game
