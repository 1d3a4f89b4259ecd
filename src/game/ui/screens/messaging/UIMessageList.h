// UIMessageList: the conversation list, one entry per conversation of the game state in its
// order (the most recently active first). The first ten are shown; a read-more button, or a
// pull past the end of the list, reveals ten more. Tapping an entry opens the chat screen on it.
// Reads the game state of the story engine; entries come from the entry template of the screen.
#pragma once

#include "engine/scene/Handle.h"
#include "game/ui/framework/UIControllerBasic.h"

#include <map>
#include <memory>
#include <vector>

namespace engine {
class Object;
class ScrollRect;
class Text;
} // namespace engine

namespace game {

class MessageData;
class UIMessageListComponent;

class UIMessageList : public UIControllerBasic {
public:
    engine::Handle<engine::Text> NoMessageText;
    engine::Handle<engine::Object> TalkLayer;
    engine::Handle<engine::Object> ListRoot;
    // An inactive entry of the screen template, copied for each conversation.
    engine::Handle<UIMessageListComponent> ComponentTemplate;
    engine::Handle<engine::ScrollRect> scrollRect;
    engine::Handle<engine::Object> ReadMoreButton;

    int ShowMessageCount = 10;
    bool IsScrollButtom = false;

    void Show() override;
    void UpdatePage() override;
    void UpdateComponentList(const std::vector<std::shared_ptr<MessageData>>& messagelist);
    void OnClickReadMore();
    void ResizeLayout();
    void OnClickMessageComponent(std::shared_ptr<MessageData> messageData);

    // The entry of a conversation, or null when it has none yet.
    UIMessageListComponent* EntryOf(const MessageData& messageData) const;
    std::size_t EntryCount() const { return componentList.size(); }

    void Configure(engine::TemplateProperties& properties) override;

protected:
    void OnUpdate(float deltaTime) override;

private:
    void UpdateUI();
    void UpdateReadMoreButton(bool visible);
    std::size_t ConversationCount() const;

    // By the conversation's identity; an entry keeps its conversation alive, so an address is
    // never reused while it is a key here.
    std::map<const MessageData*, engine::Handle<UIMessageListComponent>> componentList;
};

} // namespace game
