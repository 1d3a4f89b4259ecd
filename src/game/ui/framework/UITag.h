// The screen identifiers and screen kinds shared by every screen and the screen stack. A tag's
// name is also its template's resource name under "UIComponent/".
#pragma once

#include <optional>
#include <string_view>

namespace game {

enum class UITAG : int {
    None = 0,
    Main = 1,
    Loading = 2,
    Newsfeed = 3,
    Message = 4,
    MessageList = 5,
    PlayerPost = 6,
    TextPopup = 7,
    NextDayPopup = 8,
    NotificationList = 9,
    PushNotification = 10,
    Setting = 11,
    Profile = 12,
    NextDayTransition = 13,
    Profile_Popup = 14,
    PostPopup = 15,
    DemoEndPopup = 16,
    EndingTransition = 17,
    Credits = 18,
    RecorderList = 19,
    Newsfeed_SinglePost = 20,
    ImagePopup = 21,
    AchievementPopup = 22,
    StoryLog = 23,
};

inline constexpr int kUITagCount = 24;

// What showing and closing a screen does to the stack.
enum class UIType : int {
    Normal = 0,
    PopUp = 1,
    Standalone = 2,
    StackedNormal = 3,
};

enum class GameMode : int { None = 0, Normal = 1, Post = 2 };

std::string_view UITagName(UITAG tag);
std::optional<UITAG> UITagFromName(std::string_view name);
std::optional<UIType> UITypeFromName(std::string_view name);

} // namespace game
