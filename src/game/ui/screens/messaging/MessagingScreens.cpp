/*
 * Binds the four messaging component types to the names templates use, and each tap handler's name
 * to the method it runs; a name changed here has to change in the templates too.
 */
#include "game/ui/screens/messaging/MessagingScreens.h"

#include "engine/context/EngineContext.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/ui/screens/messaging/UIMessage.h"
#include "game/ui/screens/messaging/UIMessageComponent.h"
#include "game/ui/screens/messaging/UIMessageList.h"
#include "game/ui/screens/messaging/UIMessageListComponent.h"

namespace game {

void RegisterMessagingScreens(engine::ComponentRegistry& registry) {
    // UIMessageList is the first type registered below, so finding it stands for all four and a
    // repeated call leaves the registry as it is.
    if (registry.Find("UIMessageList"))
        return;
    registry.Register<UIMessageList>("UIMessageList")
        .Handler("OnClickReadMore", &UIMessageList::OnClickReadMore)
        .Handler("Close", &UIMessageList::Close);
    registry.Register<UIMessageListComponent>("UIMessageListComponent")
        .Handler("OnClick", &UIMessageListComponent::OnClick);
    registry.Register<UIMessage>("UIMessage")
        .Handler("OnClickLike", &UIMessage::OnClickLike)
        .Handler("OnPressBackButton", &UIMessage::OnPressBackButton);
    registry.Register<UIMessageComponent>("UIMessageComponent")
        .Handler("OnClickAvatar", &UIMessageComponent::OnClickAvatar)
        .Handler("OnClickPicture", &UIMessageComponent::OnClickPicture);
}

} // namespace game
