#include "game/ui/screens/messaging/UIMessageListComponent.h"

#include "engine/scene/Object.h"
#include "engine/templates/TemplateProperties.h"
#include "engine/text/Text.h"
#include "engine/widgets/Image.h"
#include "game/conversation/MessageData.h"
#include "game/tables/TableController.h"
#include "game/text/ImageLoader.h"
#include "game/ui/screens/messaging/MessagingRules.h"

#include <string>

namespace game {

void UIMessageListComponent::Configure(engine::TemplateProperties& properties) {
    properties.Read("Avatar", Avatar);
    properties.Read("Account", Account);
    properties.Read("PreviewContent", PreviewContent);
    properties.Read("Unread", Unread);
    properties.Read("UnreadCount", UnreadCount);
    properties.Read("Background", Background);
    properties.Read("BackgroundUnreadColor", BackgroundUnreadColor);
}

void UIMessageListComponent::SetMessage(std::shared_ptr<MessageData> messageData) {
    if (!messageData)
        return;
    const TableController* tables = messaging::ActiveTables();
    if (engine::Image* avatar = Avatar.Get())
        avatar->SetSprite(ImageLoader::GetAvatarByID(messageData->AccountID));
    if (engine::Text* account = Account.Get())
        account->SetText(tables ? tables->GetAccountText(messageData->AccountID) : std::string());

    if (engine::Text* preview = PreviewContent.Get()) {
        preview->SetText({});
        const History* last = messageData->GetLastHistory();
        if (last && tables)
            preview->SetText(messaging::PreviewText(*tables, *last));
        // Also for an empty preview: the entry is reused, and the pictures placed over the
        // emoji of its previous preview must go.
        ImageLoader::LoadTextEmoji(preview->GetObject());
    }

    const int unread = messageData->GetUnreadCount();
    if (engine::Image* badge = Unread.Get())
        badge->GetObject().SetActive(unread > 0);
    if (engine::Text* count = UnreadCount.Get()) {
        count->GetObject().SetActive(unread > 0);
        count->SetText(std::to_string(unread));
    }
    if (engine::Image* background = Background.Get())
        background->SetColor(unread > 0 ? BackgroundUnreadColor : engine::Color::White());
    // Not by the tint alone: an unread row's name is bold as well.
    if (engine::Text* account = Account.Get())
        account->SetStyle(unread > 0 ? engine::FontStyle::Bold : engine::FontStyle::Normal);

    messageDataCache = std::move(messageData);
    if (engine::Text* account = Account.Get())
        ImageLoader::LoadTextEmoji(account->GetObject());
}

void UIMessageListComponent::OnClick() {
    if (OnClickCallback)
        OnClickCallback(messageDataCache);
}

} // namespace game
