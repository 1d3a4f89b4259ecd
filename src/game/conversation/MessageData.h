// The conversation engine: a conversation with one account (MessageData), its shown lines
// (History) and the script it is running (MessageJson, a graph of MessageContentData nodes).
// The walk reports every reached node and every finished script to the story engine through
// ConversationHost; the records themselves are plain data that the save codec persists.
#pragma once

#include "engine/core/Result.h"
#include "game/conversation/ConversationHost.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

using IdList = std::vector<int32_t>;

// The kind of a chat line; stored as its number.
enum class MessageFrameType : int32_t {
    Image = 0,
    Normal = 1,
    Like = 2,
    Period = 3,
    Empty = 4,
};

// A frame kind written in a script: a member name (letter case significant) or its number.
std::optional<MessageFrameType> ParseMessageFrameType(std::string_view text);

// One node of a script.
struct MessageContentData {
    int32_t Account = 0;
    int32_t NodeID = 0;
    int32_t TID = 0;
    std::optional<IdList> Tags;
    std::optional<IdList> Links = IdList{};
    std::optional<std::string> Frame;
    std::optional<std::string> ImageName;
    bool IsHead = false;

    bool HasLinks() const { return Links && !Links->empty(); }
    bool operator==(const MessageContentData&) const = default;
};

// A conversation script: the nodes in the order head and node searches run.
struct MessageJson {
    int32_t ID = 0;
    std::optional<std::vector<MessageContentData>> Contents;
    std::optional<IdList> Accounts;

    // The account of the conversation table's row with this script's ID; 0 (with an information
    // line) when the table has none.
    int32_t GetAccount() const;
    bool operator==(const MessageJson&) const = default;
};

// The script parsed from JSON text: keys matched exactly, missing keys keep their defaults,
// other keys ignored. Fails, naming the first fault, when the text is not JSON or a known key
// holds a value of the wrong kind.
engine::Result<MessageJson> ParseMessageJson(std::string_view text);

// One shown line of a conversation.
struct History {
    int32_t AccountID = 0;
    bool isPlayer = false;
    int32_t MessageContent = 0;
    bool Read = false;
    MessageFrameType Frame = MessageFrameType::Image;
    std::optional<std::string> ImageName;
    std::optional<IdList> Tags = IdList{};

    History() = default;
    // The line a node shows: speaker, text, picture and a copy of the tags.
    History(const MessageContentData& node, MessageFrameType frame);
    bool operator==(const History&) const = default;
};

class MessageData {
public:
    int32_t AccountID = 0;
    std::vector<History> HistoryMessage;
    int32_t CurrentCID = 0;
    std::optional<std::string> CurrentMessageFile = std::string();
    std::optional<MessageJson> messageJson;

    // The script in the resource "MessageJson/" + filename; nothing for an empty name or a
    // missing (or unreadable) resource.
    static std::optional<MessageJson> LoadMessageFromJson(std::string_view filename);

    // Starts the script filename and walks it as far as it goes by itself.
    void MessageStart(std::string_view filename, bool trigger);
    // The nodes the player may answer with now, in link order (copies: the walk that follows
    // a choice may replace the script).
    std::vector<MessageContentData> GetOptions();
    // The player answers with node (one of GetOptions()).
    void SelectOption(const MessageContentData& node);
    const History* GetLastHistory() const;
    int GetUnreadCount() const;
    bool IsMessageUnread() const;
    void SetRead();
    // Marks the first `count` lines of the history read (the lines a chat on screen has shown).
    void SetReadUpTo(std::size_t count);

    // Compares the persisted fields only.
    bool operator==(const MessageData& other) const;

private:
    void UpdateMessage(bool trigger);
    const MessageContentData* FindContentDataByCID(int32_t cid) const;
    void MessageEnd();
    // Appends the line of node unless it is an invisible one.
    void AddToHistory(const MessageContentData& node);

    // Not persisted: counts script starts and ends, so a walk notices that one of its own events
    // replaced the script; and the count at which a script's end event is being handled.
    uint64_t m_Generation = 0;
    uint64_t m_EndingGeneration = ~uint64_t(0);
};

} // namespace game
