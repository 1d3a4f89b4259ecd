#include "game/ui/screens/messaging/UIMessageList.h"

#include "engine/layout/LayoutGroup.h"
#include "engine/scene/Object.h"
#include "engine/scroll/ScrollRect.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "game/conversation/MessageData.h"
#include "game/core/PlayerController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/messaging/UIMessage.h"
#include "game/ui/screens/messaging/UIMessageListComponent.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

const std::vector<std::shared_ptr<MessageData>>* Conversations() {
    const PlayerController* story = PlayerController::Active();
    return story ? &story->gameData.MessageList : nullptr;
}

} // namespace

namespace {
const engine::FieldTable<UIMessageList> kUIMessageListFields = {
    {"NoMessageText", &UIMessageList::NoMessageText},
    {"TalkLayer", &UIMessageList::TalkLayer},
    {"ListRoot", &UIMessageList::ListRoot},
    {"ComponentTemplate", &UIMessageList::ComponentTemplate},
    {"scrollRect", &UIMessageList::scrollRect},
    {"ReadMoreButton", &UIMessageList::ReadMoreButton},
};
} // namespace

void UIMessageList::Configure(engine::TemplateProperties& properties) {
    UIControllerBasic::Configure(properties);
    kUIMessageListFields.Bind(properties, *this);
}

void UIMessageList::Show() {
    UIControllerBasic::Show();
    UpdateUI();
}

void UIMessageList::UpdatePage() {
    UpdateUI();
}

std::size_t UIMessageList::ConversationCount() const {
    const auto* all = Conversations();
    return all ? all->size() : 0;
}

void UIMessageList::UpdateUI() {
    std::vector<std::shared_ptr<MessageData>> shown;
    if (const auto* all = Conversations()) {
        const std::size_t count =
            std::min(all->size(), static_cast<std::size_t>(std::max(ShowMessageCount, 0)));
        shown.assign(all->begin(), all->begin() + static_cast<std::ptrdiff_t>(count));
    }
    const bool empty = shown.empty();
    if (engine::Text* none = NoMessageText.Get())
        none->GetObject().SetActive(empty);
    if (engine::Object* layer = TalkLayer.Get())
        layer->SetActive(!empty);
    if (!empty)
        UpdateComponentList(shown);
    UpdateReadMoreButton(static_cast<std::size_t>(ShowMessageCount) < ConversationCount());
    ResizeLayout();
}

void UIMessageList::UpdateComponentList(const std::vector<std::shared_ptr<MessageData>>& messagelist) {
    for (auto& [conversation, entry] : componentList)
        if (UIMessageListComponent* component = entry.Get())
            component->GetObject().SetActive(false);
    engine::Object* root = ListRoot.Get();
    const UIMessageListComponent* prototype = ComponentTemplate.Get();
    if (!root || !prototype)
        return;
    for (std::size_t i = 0; i < messagelist.size(); ++i) {
        const std::shared_ptr<MessageData>& conversation = messagelist[i];
        if (!conversation)
            continue;
        UIMessageListComponent* entry = EntryOf(*conversation);
        if (!entry) {
            engine::Object& object = engine::Instantiate(prototype->GetObject(), *root);
            object.SetName("Conversation" + std::to_string(conversation->AccountID));
            entry = object.GetComponent<UIMessageListComponent>();
            entry->OnClickCallback = [this](std::shared_ptr<MessageData> data) {
                OnClickMessageComponent(std::move(data));
            };
            componentList[conversation.get()] = entry;
        }
        entry->GetObject().SetActive(true);
        entry->SetMessage(conversation);
        entry->GetObject().SetSiblingIndex(static_cast<int>(i));
    }
}

UIMessageListComponent* UIMessageList::EntryOf(const MessageData& messageData) const {
    const auto found = componentList.find(&messageData);
    return found == componentList.end() ? nullptr : found->second.Get();
}

void UIMessageList::UpdateReadMoreButton(bool visible) {
    if (engine::Object* button = ReadMoreButton.Get()) {
        button->SetActive(visible);
        button->SetAsLastSibling();
    }
}

void UIMessageList::OnClickReadMore() {
    ShowMessageCount += 10;
    UpdateUI();
}

void UIMessageList::ResizeLayout() {
    engine::Object* root = ListRoot.Get();
    if (!root)
        return;
    float height = 0;
    for (std::size_t i = 0; i < root->ChildCount(); ++i)
        height += root->Child(i)->Transform().Height();
    height += 14.3f * static_cast<float>(componentList.size());
    if (ConversationCount() > static_cast<std::size_t>(ShowMessageCount))
        height += 10;
    if (const auto* group = root->GetComponent<engine::VerticalLayoutGroup>())
        height += group->Pad.Top;
    root->Transform().SetSizeWithCurrentAnchors(engine::Axis::Vertical, height);
}

void UIMessageList::OnClickMessageComponent(std::shared_ptr<MessageData> messageData) {
    UIMessage* chat = Controller().GetController<UIMessage>(UITAG::Message);
    if (!chat)
        return;
    chat->Show();
    chat->SetTalk(std::move(messageData));
}

void UIMessageList::OnUpdate(float deltaTime) {
    (void)deltaTime;
    const engine::ScrollRect* scroll = scrollRect.Get();
    if (!scroll)
        return;
    const float position = scroll->VerticalNormalizedPosition();
    const engine::Object* readMore = ReadMoreButton.Get();
    if (!IsScrollButtom && position < 0 && readMore && readMore->ActiveSelf()) {
        ShowMessageCount += 10;
        UpdateUI();
        IsScrollButtom = true;
    } else if (position >= 0) {
        IsScrollButtom = false;
    }
}

} // namespace game
