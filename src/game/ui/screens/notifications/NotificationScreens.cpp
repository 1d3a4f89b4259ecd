#include "game/ui/screens/notifications/NotificationScreens.h"

#include "engine/templates/ComponentRegistry.h"
#include "game/ui/screens/notifications/UINotificationList.h"
#include "game/ui/screens/notifications/UIPushNotification.h"

namespace game {

void RegisterNotificationScreens() {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Main();
    if (registry.Find("UINotificationList"))
        return;
    registry.Register<UINotificationList>("UINotificationList").Handler("Close", &UINotificationList::Close);
    registry.Register<UINotificationComponent>("UINotificationComponent")
        .Handler("OnClick", &UINotificationComponent::OnClick);
    registry.Register<UIPushNotification>("UIPushNotification").Handler("OnClick", &UIPushNotification::OnClick);
}

} // namespace game
