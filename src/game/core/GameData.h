// The game state record of one play-through (GameData) with its notification entries
// (NotificationData) and newsfeed posts (PostData.h). Owned by the story engine and persisted
// whole by the save system.
#pragma once

#include "game/base/DateTime.h"
#include "game/base/Enums.h"
#include "game/conversation/MessageData.h"
#include "game/core/FlagMap.h"
#include "game/core/PostData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class NotificationData {
public:
    bool IsRead = false;
    bool IsNew = false;
    NotificationType Type = NotificationType::Message;
    int32_t AccountID = 0;
    int32_t TextID = 0;
    std::optional<IdList> Tags = IdList{};
    int32_t PostID = 0;

    NotificationData() = default;
    NotificationData(NotificationType type, int32_t accountID, int32_t textID, std::optional<IdList> tags,
                     int32_t postID)
        : IsNew(true), Type(type), AccountID(accountID), TextID(textID), Tags(std::move(tags)),
          PostID(postID) {}

    bool operator==(const NotificationData&) const = default;
};

// System language codes (the values of the platform's language enumeration).
namespace SystemLanguageCode {
constexpr int32_t Chinese = 6;
constexpr int32_t English = 10;
constexpr int32_t French = 14;
constexpr int32_t ChineseSimplified = 40;
constexpr int32_t ChineseTraditional = 41;
constexpr int32_t Unknown = 42;
} // namespace SystemLanguageCode

// The system language code of a locale name ("zh_TW.UTF-8" -> 41, "zh_Hant" -> 41,
// "fr_FR" -> 14).
int32_t SystemLanguageFromLocale(std::string_view locale);
// The code of the first of the desktop's preferred locales (best first) that the game has texts
// for (any Chinese, any English); else of the first one; English when the list is empty.
int32_t SystemLanguageFromLocales(const std::vector<std::string>& locales);
// The device's language, from the desktop's preferred locales.
int32_t DeviceSystemLanguage();
// A fresh game's display language for a device language: 41 for any Chinese, else 10.
int32_t DefaultLanguageFor(int32_t systemLanguage);

class GameData {
public:
    std::optional<std::string> PlayerName;
    int32_t PlayerAvatarIndex = 0;
    int32_t StroyDay = 1;
    bool NextDay = false;
    DateTime SaveTime = DateTime::Min();
    std::vector<std::shared_ptr<PostData>> PostList;
    std::vector<std::shared_ptr<MessageData>> MessageList;
    std::vector<std::shared_ptr<PostData>> PlayerPost;
    std::vector<std::shared_ptr<NotificationData>> Notifications;
    FlagMap Flags;
    bool Music = true;
    bool SoundEffect = true;
    int32_t Language = DefaultLanguageFor(DeviceSystemLanguage());

    GameData() = default;
    explicit GameData(int32_t language) : Language(language) {}
    // The lists hold shared records, so a copy would alias the original's posts and
    // conversations: copies are made with Clone().
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;
    GameData(GameData&&) = default;
    GameData& operator=(GameData&&) = default;

    // Reorders PostList in place: forward runs oldest first, otherwise unread before read and
    // newest first within each group. The exchange sort's swaps decide the order of ties.
    void SortNewsfeedList(bool forward);

    // A copy that shares no record with this one.
    GameData Clone() const;

    // Leaves only the newest `keep` notifications that are still new marked new. A loaded save
    // may hold weeks of notifications that never went through a banner; they stay in the list
    // (unread as they were) but do not all pop at once.
    void KeepNewestNotificationsNew(std::size_t keep);

    // Compares the persisted content, record by record.
    bool operator==(const GameData& other) const;

private:
    static int32_t PostDataComparer(const PostData& p1, const PostData& p2);
};

} // namespace game
