// UIPushNotification: the banner layer over every screen. Whenever its queue is empty it collects
// the notifications the story engine has marked new, and pops them one at a time as a banner
// that slides down from the top (the text with its emoji and a picture), each after a random
// delay of 0.5 to 3 seconds and holding the layer for 2.5 seconds. Tapping the banner opens what
// it is about; a quick upward swipe off it sends it away. The two operations shared with the
// notification list live here too: opening a notification's target and a notification's picture.
// Reads and marks the story engine's game state; reaches the other screens through the stack.
#pragma once

#include "engine/input/PointerEvents.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Handle.h"
#include "game/core/GameData.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>

namespace engine {
class Animator;
class Image;
class Text;
} // namespace engine

namespace game {

class UIPushNotification : public UIControllerBasic,
                           public engine::PointerClickReceiver,
                           public engine::PointerEnterReceiver,
                           public engine::PointerExitReceiver {
public:
    static constexpr float kMinDelay = 0.5f;
    static constexpr float kMaxDelay = 3.0f;
    static constexpr float kBannerSeconds = 2.5f;
    // Upward movement (pixels, since the previous pointer event) that sends the banner away.
    static constexpr float kSwipeOffSpeed = 30.0f;

    engine::Handle<engine::Image> avatar;
    engine::Handle<engine::Text> MessageText;
    engine::Handle<engine::Animator> PushAnimator;

    std::deque<std::pair<std::shared_ptr<NotificationData>, float>> NotificationMessage;
    float DelayTimer = 0;
    bool isSetDelay = false;
    float WaitForAnimation = 0;

    // The delay drawn for each queued notification; the scene's seeded generator unless set.
    std::function<float(float min, float max)> RandomRange;

    // One frame of the queue (the frame tick calls it with the frame's duration).
    void StepQueue(float deltaTime);
    void PopNofitication();
    void OnClick();
    void OnPointerExit(const engine::PointerEvent& event) override;
    // The notification whose banner popped last (what a tap opens), or nothing.
    const std::shared_ptr<NotificationData>& Popped() const { return m_Popped; }

    // Marks nd read and opens its target: the achievement list, the chat with its sender, the
    // single post view of its post (the newsfeed when the post is gone), or nothing.
    static void OnClickPushnotification(NotificationData& nd);
    // The picture of a notification: an achievement's icon, the sender's or the post author's
    // avatar, or none.
    static engine::Sprite GetPushNotificationAvatar(const NotificationData& nd);
    // Shows a picture, or hides the image when there is none (so no blank square shows).
    static void SetPicture(engine::Image* image, const engine::Sprite& picture);

    void OnPointerClick(const engine::PointerEvent& event) override;
    void OnPointerEnter(const engine::PointerEvent& event) override { (void)event; }
    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    float DrawDelay();
    // The popped notification's text in the game's language, its emoji laid over it.
    void ShowPoppedText();
    // The banner grows downwards with the player's text size, by as much as its text's area,
    // so that the larger text keeps the lines it has at the template's size.
    void FitBannerToTextSize();

    std::shared_ptr<NotificationData> m_Popped;
    int32_t m_TextLanguage = 0; // the language the banner's text was written in
    unsigned m_TextSizeGeneration = 0;
    // The template's heights of the banner and of its text's area (read on the first banner).
    float m_BannerHeight = 0;
    float m_TextAreaHeight = 0;
};

} // namespace game
