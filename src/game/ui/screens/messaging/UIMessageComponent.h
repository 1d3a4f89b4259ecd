// UIMessageComponent: one bubble of the chat screen, drawn by the kind of its line: a text in a
// bubble that fits it, a picture, a like heart or a period marker, with the sender's avatar and
// name above it when the chat screen asks for them. Its height is what the chat screen stacks;
// the avatar opens the sender's profile, the picture an enlarged view. Reads the table registry
// and the picture folders; the profile and image pop-ups are reached through their screen tags.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Task.h"
#include "game/conversation/MessageData.h"

#include <string>

namespace engine {
class ContentSizeFitter;
class Image;
class Text;
} // namespace engine

namespace game {

class UIMessageComponent : public engine::Component {
public:
    // The text's wrapping width and its one-line height, and the bubble's margins around it.
    static constexpr float kTextWidth = 713;
    static constexpr float kTextLineHeight = 75;
    static constexpr float kBackgroundExtraWidth = 80;
    static constexpr float kBackgroundExtraHeight = 29;
    static constexpr float kPictureHeight = 512;

    engine::Handle<engine::Image> Avatar;
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Image> TextBackground;
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::ContentSizeFitter> contentSizeFitter;
    engine::Handle<engine::Image> EmojiImage;
    engine::Handle<engine::Image> Picture;
    engine::Handle<engine::Image> PeriodBubble;

    int AccountID = 0;
    MessageFrameType FrameType = MessageFrameType::Empty;

    void SetText(MessageFrameType frame, int account, const std::string& filename, const History& data,
                 bool showName);
    void SetAvatarVisible(bool visible);
    engine::Task DelayFixSize(float rectYoffset);
    void OnClickAvatar();
    void OnClickPicture();

    // The bubble's own height, which the chat screen adds up.
    float Height() const;

    void Configure(engine::TemplateProperties& properties) override;

private:
    void SetHeight(float height);
    void ShowOnly(const engine::Image* shown);
    void SizeText();
    void FitBackground();
};

} // namespace game
