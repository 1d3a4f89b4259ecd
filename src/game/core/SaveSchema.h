// The fields of the records a saved game is made of, each described once: its number on the
// wire, its name (the JSON key), its kind and the member that holds it. The binary codec
// (SaveCodec.cpp) and the JSON form (GameDataJson.cpp) both walk these tables, and a test holds
// them against SaveRecords.proto, so adding a field to a record is one line here.
#pragma once

#include "game/core/GameData.h"
#include "game/core/SaveCodec.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace game::save {

enum class Kind {
    Int32,     // a 32-bit integer (or an enumeration, by its number) as a varint
    Sint64,    // a 64-bit integer as a zigzag varint
    Bool,      // true or false as a varint
    Text,      // an optional text; absent writes nothing, empty writes an empty field
    IntList,   // an optional integer list, one key per element; packed runs are read too
    Record,    // a nested record, or an optional one (absent writes nothing)
    Records,   // a list of nested records, each under its own key
    Timestamp, // a DateTime, as a nested timestamp record (as ticks in JSON)
    Flags,     // the flag map, as a list of flag entry records (as [id, value] pairs in JSON)
};

// When a scalar is written: only when it is not zero or false (the usual rule), or always (a
// reader that finds it absent keeps a fresh value that may differ from zero).
enum class Presence { WhenSet, Always };

template <class R, class T> struct Field {
    using Record = R;
    using Type = T;

    uint32_t Number;
    std::string_view Name;
    save::Kind Kind;
    T R::*Member;
    save::Presence Presence;

    constexpr Field(uint32_t number, std::string_view name, save::Kind kind, T R::*member,
                    save::Presence presence = save::Presence::WhenSet)
        : Number(number), Name(name), Kind(kind), Member(member), Presence(presence) {}
};

// One specialisation per record: its Name (the schema's message name) and its Fields in
// ascending number order (the order the encoder writes and the JSON lists them).
template <class R> struct Schema;

template <> struct Schema<TimestampFields> {
    static constexpr std::string_view Name = "Timestamp";
    static constexpr std::tuple Fields{
        Field{1, "value", Kind::Sint64, &TimestampFields::Value},
        Field{2, "scale", Kind::Int32, &TimestampFields::Scale},
    };
};

template <> struct Schema<FlagMap::Entry> {
    static constexpr std::string_view Name = "FlagEntry";
    static constexpr std::tuple Fields{
        Field{1, "key", Kind::Int32, &FlagMap::Entry::first, Presence::Always},
        Field{2, "value", Kind::Bool, &FlagMap::Entry::second, Presence::Always},
    };
};

template <> struct Schema<PostData> {
    static constexpr std::string_view Name = "PostData";
    static constexpr std::tuple Fields{
        Field{10, "ID", Kind::Int32, &PostData::ID},
        Field{20, "IsLike", Kind::Bool, &PostData::IsLike},
        Field{21, "FirstLike", Kind::Bool, &PostData::FirstLike},
        Field{30, "IsRead", Kind::Bool, &PostData::IsRead},
    };
};

template <> struct Schema<NotificationData> {
    static constexpr std::string_view Name = "NotificationData";
    static constexpr std::tuple Fields{
        Field{1, "IsRead", Kind::Bool, &NotificationData::IsRead},
        Field{2, "IsNew", Kind::Bool, &NotificationData::IsNew},
        Field{3, "Type", Kind::Int32, &NotificationData::Type},
        Field{4, "AccountID", Kind::Int32, &NotificationData::AccountID},
        Field{5, "TextID", Kind::Int32, &NotificationData::TextID},
        Field{6, "Tags", Kind::IntList, &NotificationData::Tags},
        Field{7, "PostID", Kind::Int32, &NotificationData::PostID},
    };
};

template <> struct Schema<History> {
    static constexpr std::string_view Name = "History";
    static constexpr std::tuple Fields{
        Field{1, "AccountID", Kind::Int32, &History::AccountID},
        Field{10, "isPlayer", Kind::Bool, &History::isPlayer},
        Field{20, "MessageContent", Kind::Int32, &History::MessageContent},
        Field{30, "Read", Kind::Bool, &History::Read},
        Field{40, "Frame", Kind::Int32, &History::Frame},
        Field{50, "ImageName", Kind::Text, &History::ImageName},
        Field{60, "Tags", Kind::IntList, &History::Tags},
    };
};

template <> struct Schema<MessageContentData> {
    static constexpr std::string_view Name = "MessageContentData";
    static constexpr std::tuple Fields{
        Field{10, "Account", Kind::Int32, &MessageContentData::Account},
        Field{20, "NodeID", Kind::Int32, &MessageContentData::NodeID},
        Field{30, "TID", Kind::Int32, &MessageContentData::TID},
        Field{40, "Tags", Kind::IntList, &MessageContentData::Tags},
        Field{50, "Links", Kind::IntList, &MessageContentData::Links},
        Field{60, "Frame", Kind::Text, &MessageContentData::Frame},
        Field{70, "ImageName", Kind::Text, &MessageContentData::ImageName},
        Field{80, "IsHead", Kind::Bool, &MessageContentData::IsHead},
    };
};

template <> struct Schema<MessageJson> {
    static constexpr std::string_view Name = "MessageJson";
    static constexpr std::tuple Fields{
        Field{10, "ID", Kind::Int32, &MessageJson::ID},
        Field{20, "Contents", Kind::Records, &MessageJson::Contents},
        Field{30, "Accounts", Kind::IntList, &MessageJson::Accounts},
    };
};

template <> struct Schema<MessageData> {
    static constexpr std::string_view Name = "MessageData";
    static constexpr std::tuple Fields{
        Field{10, "AccountID", Kind::Int32, &MessageData::AccountID},
        Field{20, "HistoryMessage", Kind::Records, &MessageData::HistoryMessage},
        Field{30, "CurrentCID", Kind::Int32, &MessageData::CurrentCID},
        Field{40, "CurrentMessageFile", Kind::Text, &MessageData::CurrentMessageFile},
        Field{50, "messageJson", Kind::Record, &MessageData::messageJson},
    };
};

template <> struct Schema<GameData> {
    static constexpr std::string_view Name = "GameData";
    static constexpr std::tuple Fields{
        Field{1, "PlayerName", Kind::Text, &GameData::PlayerName},
        Field{2, "PlayerAvatarIndex", Kind::Int32, &GameData::PlayerAvatarIndex},
        Field{3, "StroyDay", Kind::Int32, &GameData::StroyDay},
        Field{4, "NextDay", Kind::Bool, &GameData::NextDay},
        Field{5, "SaveTime", Kind::Timestamp, &GameData::SaveTime},
        Field{10, "PostList", Kind::Records, &GameData::PostList},
        Field{20, "MessageList", Kind::Records, &GameData::MessageList},
        Field{30, "PlayerPost", Kind::Records, &GameData::PlayerPost},
        Field{40, "Notifications", Kind::Records, &GameData::Notifications},
        Field{50, "Flags", Kind::Flags, &GameData::Flags},
        // Written also when false, so that a player's sound settings survive a restart; a reader
        // that finds them absent keeps the fresh value, true.
        Field{60, "Music", Kind::Bool, &GameData::Music, Presence::Always},
        Field{61, "SoundEffect", Kind::Bool, &GameData::SoundEffect, Presence::Always},
        Field{71, "Language", Kind::Int32, &GameData::Language},
    };
};

// The I-th field of record R, and how many R has.
template <class R, std::size_t I> constexpr const auto& FieldOf = std::get<I>(Schema<R>::Fields);
template <class R> constexpr std::size_t FieldCount = std::tuple_size_v<decltype(Schema<R>::Fields)>;

// The record type inside a field of kind Record, Records, Timestamp or Flags: R for R,
// std::optional<R>, std::vector<R>, std::vector<std::shared_ptr<R>> and
// std::optional<std::vector<R>>.
template <class T> struct Element { using Type = T; };
template <class T> struct Element<std::optional<T>> : Element<T> {};
template <class T> struct Element<std::vector<T>> : Element<T> {};
template <class T> struct Element<std::shared_ptr<T>> { using Type = T; };
template <> struct Element<DateTime> { using Type = TimestampFields; };
template <> struct Element<FlagMap> { using Type = FlagMap::Entry; };
template <class T> using ElementOf = typename Element<T>::Type;

} // namespace game::save
