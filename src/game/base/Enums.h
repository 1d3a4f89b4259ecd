// The enumerations shared by the game state, the story engine and the content tables: event
// kinds, special event ids, notification kinds, account kinds and the system language codes.
// Header only, no dependencies, so every subsystem can include it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game {

// The kind of a story event, and of what a trigger row does with its target.
enum class TriggerType : std::int32_t {
    SPECIAL = 0,
    POST = 1,
    MESSAGEOPTION = 2,
    MESSAGE = 3,
    FLAG = 4,
    LIKE = 5
};

// Named marks of the special event id ranges; the story engine compares plain numbers.
enum class SpecialTrigger : std::int32_t {
    PRIFIX = 60000,
    SP1_DAY1 = 60001,
    SP21_DAY1_NOPOST = 60021,
    SP21_DAY1_NEXTDAY = 60041,
    SP101_ENDING_START = 60101,
    SP199_ENDING_END = 60199,
};

enum class NotificationType : std::int32_t { Message = 0, Post = 1, Battery = 2, Achievement = 3 };

// The account that stands for the player, unless the game state configures another.
inline constexpr std::int32_t kDefaultPlayerAccountID = 20101;

// The kind of an account; it decides whether its profile shows posts or a lock panel.
enum class AccountType : std::int32_t { Main = 0, Group = 1, Friend = 2, Work = 3, FanPage = 4, Random = 5 };

// System language codes. A running game only uses ChineseTraditional and English; the other two
// matter when a fresh game picks its language from the device's.
enum class SystemLanguage : std::int32_t {
    Chinese = 6,
    English = 10,
    ChineseSimplified = 40,
    ChineseTraditional = 41
};

// Member names in value order, as the content files and the tool write them. Enumerations with
// contiguous values from 0 only.
template <class E> struct EnumNames;
template <> struct EnumNames<TriggerType> {
    static constexpr std::string_view TypeName = "TriggerType";
    static constexpr std::array<std::string_view, 6> Names = {"SPECIAL", "POST", "MESSAGEOPTION",
                                                              "MESSAGE", "FLAG", "LIKE"};
};
template <> struct EnumNames<NotificationType> {
    static constexpr std::string_view TypeName = "NotificationType";
    static constexpr std::array<std::string_view, 4> Names = {"Message", "Post", "Battery", "Achievement"};
};
template <> struct EnumNames<AccountType> {
    static constexpr std::string_view TypeName = "AccountType";
    static constexpr std::array<std::string_view, 6> Names = {"Main", "Group",   "Friend",
                                                              "Work", "FanPage", "Random"};
};

// The member's name, or an empty view for a value outside the enumeration.
template <class E> constexpr std::string_view EnumName(E value) {
    const auto index = static_cast<std::int64_t>(value);
    const auto& names = EnumNames<E>::Names;
    return index >= 0 && index < std::int64_t(names.size()) ? names[std::size_t(index)] : std::string_view();
}

// The member with exactly this name (letter case significant), or nothing.
template <class E> constexpr std::optional<E> EnumFromName(std::string_view name) {
    const auto& names = EnumNames<E>::Names;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name)
            return static_cast<E>(i);
    return std::nullopt;
}

// The member with this value, or nothing.
template <class E> constexpr std::optional<E> EnumFromValue(std::int64_t value) {
    if (value < 0 || value >= std::int64_t(EnumNames<E>::Names.size()))
        return std::nullopt;
    return static_cast<E>(value);
}

} // namespace game
