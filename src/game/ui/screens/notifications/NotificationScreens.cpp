/*
 * Connects the notification components to their template names and reports the banner's live state
 * for the driver. Registration ties handler names to member functions. The dump reads the cached
 * banner and the active story without changing either, and turns shared notification pointers into
 * list positions so that the output is plain data.
 */
#include "game/ui/screens/notifications/NotificationScreens.h"

#include "engine/anim/Animator.h"
#include "engine/context/EngineContext.h"
#include "engine/templates/ComponentRegistry.h"
#include "game/core/GameDataJson.h"
#include "game/core/PlayerController.h"
#include "game/ui/framework/UIController.h"
#include "game/ui/screens/notifications/UINotificationList.h"
#include "game/ui/screens/notifications/UIPushNotification.h"

namespace game {

void RegisterNotificationScreens(engine::ComponentRegistry& registry) {
    // The three types are registered together, so finding the first one means that all are there.
    if (registry.Find("UINotificationList"))
        return;
    registry.Register<UINotificationList>("UINotificationList").Handler("Close", &UINotificationList::Close);
    registry.Register<UINotificationComponent>("UINotificationComponent")
        .Handler("OnClick", &UINotificationComponent::OnClick);
    registry.Register<UIPushNotification>("UIPushNotification")
        .Handler("OnClick", &UIPushNotification::OnClick);
}

bool RunBannerCommand(const std::vector<std::string>& words, std::ostream& out) {
    // A false return leaves the stream untouched.
    if (words.size() != 2 || words[0] != "dump" || words[1] != "banner")
        return false;
    const UIController* controller = UIController::Instance();
    // The cast gives null both when no banner is cached and when the cached screen is of another
    // type; the command then prints an empty object and still counts as handled.
    const auto* banner =
        controller ? dynamic_cast<const UIPushNotification*>(controller->Cached(UITAG::PushNotification))
                   : nullptr;
    const PlayerController* story = PlayerController::Active();
    if (!banner || !story) {
        out << "{}\n";
        return true;
    }
    const auto& all = story->gameData.Notifications;
    // Compares pointers, not contents: the third entry gives 2, and a notification outside the
    // list gives -1.
    const auto indexOf = [&all](const std::shared_ptr<NotificationData>& entry) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i] == entry)
                return static_cast<int>(i);
        return -1;
    };
    // The ordered type keeps the keys in the order they are added here.
    nlohmann::ordered_json dump;
    // -1 stands both for nothing popped and for a popped entry that is not in the list.
    dump["Popped"] = banner->Popped() ? indexOf(banner->Popped()) : -1;
    nlohmann::ordered_json queued = nlohmann::ordered_json::array();
    for (const auto& [entry, delay] : banner->NotificationMessage)
        queued.push_back({{"Index", indexOf(entry)}, {"Delay", delay}});
    dump["Queued"] = queued;
    dump["DelayTimer"] = banner->DelayTimer;
    dump["WaitForAnimation"] = banner->WaitForAnimation;
    dump["isSetDelay"] = banner->isSetDelay;
    const engine::Animator* animator = banner->PushAnimator.Get();
    dump["State"] = animator ? animator->CurrentStateName() : std::string();
    out << DumpJsonLine(dump) << '\n';
    return true;
}

} // namespace game
