// UIMessageListComponent: one entry of the conversation list: the account's avatar and name, a
// one-line preview of the conversation's last line and a badge with the number of unread lines.
// A tap hands the conversation back to the list. Reads the conversation record and the table
// registry; knows nothing of the list around it.
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <memory>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class MessageData;

class UIMessageListComponent : public engine::Component {
public:
    engine::Handle<engine::Image> Avatar;
    engine::Handle<engine::Text> Account;
    engine::Handle<engine::Text> PreviewContent;
    engine::Handle<engine::Image> Unread;
    engine::Handle<engine::Text> UnreadCount;
    engine::Handle<engine::Image> Background;
    engine::Color BackgroundUnreadColor = engine::Color::White();

    engine::Callback<void(std::shared_ptr<MessageData>)> OnClickCallback;
    std::shared_ptr<MessageData> messageDataCache;

    void SetMessage(std::shared_ptr<MessageData> messageData);
    void OnClick();

    void Configure(engine::TemplateProperties& properties) override;
};

} // namespace game
