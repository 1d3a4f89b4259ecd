#include "game/ui/screens/home/UIMain.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "game/core/GlobalDefine.h"
#include "game/core/PlayerController.h"
#include "game/core/SaveSystem.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/AccountScreen.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/day/UICredits.h"
#include "game/ui/screens/home/UIStoryCue.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr int kTraditionalChinese = 41;

PlayerController* Story() {
    return PlayerController::Active();
}

// The day is over and the next-day pop-up waits; a finished story has no next day to offer.
bool DayEndWaits(const PlayerController& story) {
    return story.gameData.NextDay && !story.IsStoryFinished();
}

} // namespace

namespace {
const engine::FieldTable<UIMain> kUIMainFields = {
    {"NotificationReddot", &UIMain::NotificationReddot},
    {"MessageReddot", &UIMain::MessageReddot},
    {"NewsfeedReddot", &UIMain::NewsfeedReddot},
    {"NotificationButton", &UIMain::NotificationButton},
    {"SettingButton", &UIMain::SettingButton},
    {"MessageButton", &UIMain::MessageButton},
    {"NewsfeedButton", &UIMain::NewsfeedButton},
    {"ProfileButton", &UIMain::ProfileButton},
    {"PlayerAvatar", &UIMain::PlayerAvatar},
    {"Logo", &UIMain::Logo},
    {"LogoSpriteEN", &UIMain::LogoSpriteEN},
    {"LogoSpriteZH", &UIMain::LogoSpriteZH},
    {"DayEndCue", &UIMain::DayEndCue},
    {"StoryEndCue", &UIMain::StoryEndCue},
};
} // namespace

void UIMain::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIMainFields.Bind(properties, *this);
}

void UIMain::Show() {
    if (engine::Image* avatar = PlayerAvatar.Get())
        avatar->SetSprite(ImageLoader::GetPlayerAvatar());
    UIControllerBasic::Show();
    UpdateLogo();
}

void UIMain::UpdatePage() {
    UpdateLogo();
}

void UIMain::UpdateLogo() {
    if (engine::Image* logo = Logo.Get()) {
        const bool chinese = Story() && Story()->gameData.Language == kTraditionalChinese;
        logo->SetSprite(chinese ? LogoSpriteZH : LogoSpriteEN);
    }
}

void UIMain::UpdateButtonState() {
    const UIController& controller = Controller();
    const auto enable = [&controller](const engine::Handle<engine::Button>& button, UITAG tag) {
        if (engine::Button* b = button.Get())
            b->SetInteractable(!controller.StackContain(tag));
    };
    enable(NotificationButton, UITAG::NotificationList);
    enable(SettingButton, UITAG::Setting);
    enable(MessageButton, UITAG::MessageList);
    enable(NewsfeedButton, UITAG::Newsfeed);
    enable(ProfileButton, UITAG::Profile);
}

std::string UIMain::DotLabel(int count) {
    if (count <= 0)
        return "!";
    return count > 9 ? "9+" : std::to_string(count);
}

void UIMain::UpdateReddot() {
    const PlayerController* story = Story();
    // Not by colour alone: a dot shows how many items wait.
    const auto show = [](const engine::Handle<engine::Object>& dot, bool visible, int count) {
        engine::Object* object = dot.Get();
        if (!object)
            return;
        object->SetActive(visible);
        if (engine::Text* label = object->GetComponentInChildren<engine::Text>())
            label->SetText(DotLabel(count));
    };
    const auto unread = [](const auto& list, const auto& isUnread) {
        return static_cast<int>(std::count_if(list.begin(), list.end(), isUnread));
    };
    if (!story) {
        show(NotificationReddot, false, 0);
        show(MessageReddot, false, 0);
        show(NewsfeedReddot, false, 0);
        return;
    }
    const GameData& data = story->gameData;
    show(NotificationReddot, story->IsNotificationUnread(),
         unread(data.Notifications, [](const auto& n) { return !n->IsRead; }));
    show(MessageReddot, story->IsMessageUnread(),
         unread(data.MessageList, [](const auto& m) { return m->IsMessageUnread(); }));
    // A finished day waiting behind the newsfeed also marks it (with "!" when no post waits).
    show(NewsfeedReddot, story->IsNewsfeedUnread() || DayEndWaits(*story),
         unread(data.PostList, [](const auto& p) { return !p->IsRead; }));
}

void UIMain::UpdateCues() {
    const PlayerController* story = Story();
    const UIController& controller = Controller();
    const auto show = [](const engine::Handle<engine::Object>& cue, bool visible) {
        if (engine::Object* object = cue.Get(); object && object->ActiveSelf() != visible)
            object->SetActive(visible);
    };
    show(DayEndCue, UIStoryCue::Shows(StoryCueKind::DayEnd, story, controller));
    show(StoryEndCue, UIStoryCue::Shows(StoryCueKind::StoryEnd, story, controller));
}

void UIMain::OnClickDayEndCue() {
    OnClickNewsfeed();
}

void UIMain::OnClickStoryEndCue() {
    if (auto* credits = Controller().GetController<UICredits>(UITAG::Credits))
        credits->Show(true);
    UpdateCues();
}

void UIMain::ShowScreen(UITAG tag) {
    if (UIControllerBasic* screen = Controller().CreateUIController(tag))
        screen->Show();
}

void UIMain::OnClickNotification() {
    ShowScreen(UITAG::NotificationList);
    UpdateReddot();
}

void UIMain::OnClickSetting() {
    ShowScreen(UITAG::Setting);
    UpdateReddot();
}

void UIMain::OnClickMessage() {
    ShowScreen(UITAG::MessageList);
    UpdateReddot();
}

void UIMain::OnClickNewsfeed() {
    const bool wasUnread = Story() && Story()->IsNewsfeedUnread();
    ShowScreen(UITAG::Newsfeed);
    // A finished day offers the next one over the feed, unless the feed had news to read.
    if (Story() && Story()->gameData.NextDay && !wasUnread)
        ShowScreen(UITAG::NextDayPopup);
    UpdateReddot();
}

void UIMain::OnClickProfile() {
    if (UIControllerBasic* screen = Controller().CreateUIController(UITAG::Profile)) {
        if (auto* profile = dynamic_cast<AccountScreen*>(screen))
            profile->Show(GlobalDefine::Main().PlayerAccountID);
        else
            engine::LogError("UIMain: the Profile screen does not open on an account");
    }
    UpdateReddot();
}

void UIMain::OnUpdate(float deltaTime) {
    UpdateTimer += deltaTime;
    if (PlayerController* story = Story()) {
        if (!m_StoryLog)
            m_StoryLog = StoryLog::Load(story->Preferences());
        if (m_StoryLog->Observe(story->gameData, story->PlayerAccountID()))
            m_StoryLog->Store(story->Preferences());
    }
    if (!m_ReddotsShown) {
        m_ReddotsShown = true;
        UpdateReddot();
    }
    if (UpdateTimer <= 1.0f)
        return;
    // Never reset: from the first second on, the refresh and the save run on every frame.
    UpdateButtonState();
    UpdateReddot();
    UpdateCues();
    if (Story())
        SaveSystem::SaveGame(Story()->gameData);
}

} // namespace game
