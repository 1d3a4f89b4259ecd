/*
 * Translates screen tags to names and back through one table, and reads screen kinds from their
 * names.
 */
#include "game/ui/framework/UITag.h"

#include <array>

namespace game {
namespace {

// The order must follow UITAG, because the index is the tag's value: Newsfeed is 3 and so is its
// index. If an entry is left out, the later names shift and the last one becomes empty.
constexpr std::array<std::string_view, kUITagCount> kNames{
    "None",
    "Main",
    "Loading",
    "Newsfeed",
    "Message",
    "MessageList",
    "PlayerPost",
    "TextPopup",
    "NextDayPopup",
    "NotificationList",
    "PushNotification",
    "Setting",
    "Profile",
    "NextDayTransition",
    "Profile_Popup",
    "PostPopup",
    "DemoEndPopup",
    "EndingTransition",
    "Credits",
    "RecorderList",
    "Newsfeed_SinglePost",
    "ImagePopup",
    "AchievementPopup",
    "StoryLog",
};

} // namespace

// A value outside the table gives an empty name.
std::string_view UITagName(UITAG tag) {
    const int index = static_cast<int>(tag);
    return index >= 0 && index < kUITagCount ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

// The match is exact, including case. "None" is found as UITAG::None, while an unknown name gives
// nullopt.
std::optional<UITAG> UITagFromName(std::string_view name) {
    for (int i = 0; i < kUITagCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name)
            return static_cast<UITAG>(i);
    return std::nullopt;
}

std::optional<UIType> UITypeFromName(std::string_view name) {
    if (name == "Normal")
        return UIType::Normal;
    if (name == "PopUp")
        return UIType::PopUp;
    if (name == "Standalone")
        return UIType::Standalone;
    if (name == "StackedNormal")
        return UIType::StackedNormal;
    return std::nullopt;
}

} // namespace game
