/*
 * Runs the banner queue from the frame tick and holds the helpers that open a notification and
 * find its picture. OnUpdate first rewrites a visible banner whose language or text size is out of
 * date, then StepQueue counts down the front entry's delay and lets PopNofitication move that
 * entry into m_Popped. The text, the spoken line, the picture and a tap all work from m_Popped, so
 * they agree after the entry has left the queue. WaitForAnimation holds back the next pop until
 * the current banner's time is over.
 */
#include "game/ui/screens/notifications/UIPushNotification.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/core/GlobalDefine.h"
#include "game/core/PlayerController.h"
#include "game/settings/ComfortSettings.h"
#include "game/settings/StoryTextSize.h"
#include "game/text/EmojiConverter.h"
#include "game/text/ImageLoader.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/messaging/UIMessage.h"
#include "game/ui/screens/newsfeed/UINewsfeed_SinglePost.h"
#include "game/ui/screens/voice/SelfVoicing.h"

#include <cmath>
#include <string>

namespace game {
namespace {

void ShowScreen(UIController& controller, UITAG tag) {
    if (UIControllerBasic* screen = controller.CreateUIController(tag))
        screen->Show();
}

} // namespace

namespace {
const engine::FieldTable<UIPushNotification> kUIPushNotificationFields = {
    {"avatar", &UIPushNotification::avatar},
    {"MessageText", &UIPushNotification::MessageText},
    {"PushAnimator", &UIPushNotification::PushAnimator},
};
} // namespace

void UIPushNotification::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIPushNotificationFields.Bind(properties, *this);
}

// Without a RandomRange function and without a scene the shortest delay is used, so a queued entry
// still waits before it pops.
float UIPushNotification::DrawDelay() {
    if (RandomRange)
        return RandomRange(kMinDelay, kMaxDelay);
    if (engine::Scene* scene = GetScene())
        return scene->RandomRange(kMinDelay, kMaxDelay);
    return kMinDelay;
}

void UIPushNotification::StepQueue(float deltaTime) {
    // isSetDelay makes sure the front entry's delay is loaded once and not again on each frame,
    // which would keep the countdown from ever ending.
    if (!isSetDelay && !NotificationMessage.empty()) {
        DelayTimer = NotificationMessage.front().second;
        isSetDelay = true;
    }
    DelayTimer -= deltaTime;
    // Collecting only into an empty queue leaves later arrivals marked new until the queue has
    // drained. Entries are appended in list order and popped from the front, so the earliest in
    // the list shows first.
    if (NotificationMessage.empty()) {
        // A notification is new until it is queued: one queued but not yet shown when the game
        // is saved does not pop again after a reload.
        if (PlayerController* story = PlayerController::Active())
            for (const std::shared_ptr<NotificationData>& entry : story->gameData.Notifications)
                if (entry && entry->IsNew) {
                    entry->IsNew = false;
                    NotificationMessage.emplace_back(entry, DrawDelay());
                }
    } else if (DelayTimer <= 0 && WaitForAnimation <= 0) {
        PopNofitication();
    }
    WaitForAnimation -= deltaTime;
    // The latch opens only when both timers have run out, so the next delay starts after the
    // banner's hold. An entry with a delay of 1 second therefore pops about 3.5 seconds after the
    // one before it (2.5 + 1).
    if (WaitForAnimation <= 0 && DelayTimer <= 0)
        isSetDelay = false;
}

void UIPushNotification::PopNofitication() {
    if (NotificationMessage.empty())
        return;
    GetObject().SetAsLastSibling();
    if (engine::Animator* animator = PushAnimator.Get()) {
        // With reduced motion the banner shows and goes in place instead of sliding.
        if (animator->HasParameter("ReducedMotion"))
            animator->SetBool("ReducedMotion", comfort::GetReducedMotion());
        animator->SetTrigger("Push");
        // A tap or a swipe leaves End set to true; it is cleared here so that the next banner does
        // not start with it.
        animator->SetBool("End", false);
    }
    // The shared pointer is taken before the entry leaves the queue, and before ShowPoppedText,
    // which dereferences m_Popped without a check.
    m_Popped = NotificationMessage.front().first;
    NotificationMessage.pop_front();
    ShowPoppedText();
    voice::SayBanner(GlobalDefine::GenerateNotificationText(*m_Popped));
    SetPicture(avatar.Get(), GetPushNotificationAvatar(*m_Popped));
    WaitForAnimation = kBannerSeconds;
}

void UIPushNotification::ShowPoppedText() {
    const PlayerController* story = PlayerController::Active();
    // The language and text size generation stored here are what OnUpdate compares against, so one
    // change causes one rewrite.
    m_TextLanguage = story ? story->gameData.Language : 0;
    m_TextSizeGeneration = comfort::TextSizeGeneration();
    FitBannerToTextSize();
    if (engine::Text* label = MessageText.Get()) {
        label->SetText(GlobalDefine::GenerateNotificationText(*m_Popped));
        if (EmojiConverter* emoji = label->GetObject().GetComponent<EmojiConverter>())
            emoji->ReplaceEmoji(*label);
    }
}

void UIPushNotification::FitBannerToTextSize() {
    engine::Text* label = MessageText.Get();
    engine::Object* banner = label ? label->GetObject().Parent() : nullptr;
    if (!banner)
        return;
    engine::RectTransform& rect = banner->Transform();
    // The heights are read once, before the first resize, and later calls start from them, so
    // repeated fits do not add up. With a banner of 200, a text area of 80 and a scale of 1.25,
    // the result is 200 + 80 * 0.25 = 220, however often it runs.
    if (m_BannerHeight <= 0) {
        m_BannerHeight = rect.Height();
        m_TextAreaHeight = label->GetObject().Transform().Height();
    }
    // Sizes are applied first, because the height below uses the label's SizeScale as it stands
    // afterwards.
    ApplyStoryTextSizes(*banner);
    rect.SetSizeWithCurrentAnchors(engine::Axis::Vertical,
                                   std::round(m_BannerHeight + m_TextAreaHeight * (label->SizeScale() - 1)));
}

void UIPushNotification::OnUpdate(float deltaTime) {
    // A banner on screen while the player switches the language speaks the new one at once,
    // and one on screen while the text size changes takes the new size.
    const PlayerController* story = PlayerController::Active();
    // m_Popped outlives its banner, so the remaining hold time decides whether there is still a
    // banner to rewrite.
    if (m_Popped && WaitForAnimation > 0 && story &&
        (story->gameData.Language != m_TextLanguage || m_TextSizeGeneration != comfort::TextSizeGeneration()))
        ShowPoppedText();
    StepQueue(deltaTime);
}

void UIPushNotification::OnPointerClick(const engine::PointerEvent& event) {
    (void)event;
    OnClick();
}

void UIPushNotification::OnClick() {
    // The banner opens the notification it shows. Counting back from the end of the list would
    // name a newer one whenever a notification arrived while this banner was up.
    if (!m_Popped)
        return;
    // This local pointer keeps the notification alive for the whole call, even if m_Popped changes
    // while the target opens.
    const std::shared_ptr<NotificationData> shown = m_Popped;
    // The banner goes up as its target opens, as a phone's does.
    if (engine::Animator* animator = PushAnimator.Get())
        animator->SetBool("End", true);
    OnClickPushnotification(*shown);
}

// Upward movement counts as positive Y: a step of 29 is ignored and one of 30 sends the banner
// off. Only the animator is told; WaitForAnimation runs on, so the next banner does not come
// sooner.
void UIPushNotification::OnPointerExit(const engine::PointerEvent& event) {
    // Only a finger or a held button swipes: a mouse merely passing over the banner on its way
    // up leaves it alone.
    if (event.Pressed == nullptr || event.Delta.Y < kSwipeOffSpeed)
        return;
    engine::LogInfo("Trigger");
    if (engine::Animator* animator = PushAnimator.Get())
        animator->SetBool("End", true);
}

void UIPushNotification::OnClickPushnotification(NotificationData& nd) {
    // Set before the checks below, so the notification counts as read even when no screen can be
    // opened.
    nd.IsRead = true;
    UIController* controller = UIController::Instance();
    PlayerController* story = PlayerController::Active();
    if (!controller || !story)
        return;
    switch (nd.Type) {
    case NotificationType::Achievement:
        ShowScreen(*controller, UITAG::AchievementPopup);
        break;
    case NotificationType::Message:
        // Each account has one conversation.
        for (const std::shared_ptr<MessageData>& conversation : story->gameData.MessageList)
            if (conversation && conversation->AccountID == nd.AccountID) {
                if (UIMessage* chat = controller->GetController<UIMessage>(UITAG::Message))
                    chat->ShowTalk(conversation);
                break;
            }
        break;
    case NotificationType::Post:
        if (std::shared_ptr<PostData> post = story->GetPostByID(nd.PostID)) {
            if (auto* single = controller->GetController<UINewsfeed_SinglePost>(UITAG::Newsfeed_SinglePost))
                single->Show(std::move(post));
        } else {
            ShowScreen(*controller, UITAG::Newsfeed);
        }
        break;
    case NotificationType::Battery:
        break;
    }
}

engine::Sprite UIPushNotification::GetPushNotificationAvatar(const NotificationData& nd) {
    switch (nd.Type) {
    case NotificationType::Achievement:
        // For an achievement, AccountID carries the achievement's ID and not that of an account.
        return ImageLoader::GetAchievementByID(nd.AccountID);
    case NotificationType::Message:
        return ImageLoader::GetAvatarByID(nd.AccountID);
    case NotificationType::Post: {
        const PlayerController* story = PlayerController::Active();
        const std::shared_ptr<PostData> post = story ? story->GetPostByID(nd.PostID) : nullptr;
        // A post that cannot be found gives an empty sprite, which SetPicture turns into a hidden
        // image.
        if (!post) {
            engine::LogError("pData not exist : " + std::to_string(nd.PostID));
            return {};
        }
        return ImageLoader::GetAvatarByID(post->AccountID());
    }
    case NotificationType::Battery:
        break;
    }
    return {};
}

void UIPushNotification::SetPicture(engine::Image* image, const engine::Sprite& picture) {
    if (!image)
        return;
    image->SetSprite(picture);
    // Set on both outcomes, so an image hidden for one notification comes back when it is reused
    // for another that has a picture.
    image->SetEnabled(picture.IsValid());
}

} // namespace game
