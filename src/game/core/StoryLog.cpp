/*
 * Keeps a running list of references to story events by comparing each look at the game state with
 * marks of what was seen before. Observe is the entry point: it checks that the state follows on
 * from the marks, rebuilds them if it does not, drops the entries when the day changes, then
 * appends what is newly read. The marks outlive a day change while the entries do not, so
 * yesterday's lines are not logged again today. Items resolves the entries against a state, and
 * Encode and Decode carry marks and entries through JSON.
 */
#include "game/core/StoryLog.h"

#include "engine/prefs/PreferenceStore.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace game {
namespace {

// The pointer is borrowed from data and holds only while data keeps that conversation.
const MessageData* FindConversation(const GameData& data, int32_t account) {
    for (const std::shared_ptr<MessageData>& message : data.MessageList)
        if (message && message->AccountID == account)
            return message.get();
    return nullptr;
}

// Separators and empty lines are part of the history but tell nothing.
bool Tells(const History& line) {
    return line.Frame != MessageFrameType::Period && line.Frame != MessageFrameType::Empty;
}

// The end of the run of read lines that starts at from: a chat marks its lines read as it shows
// them, in order, so a line is logged once the player has had it on screen.
std::size_t ReadPrefix(const std::vector<History>& history, std::size_t from) {
    // Stops at the first unread line even if later ones are read: flags read, read, unread, read
    // give 2 from 0. The fourth line is taken once the gap is closed.
    while (from < history.size() && history[from].Read)
        ++from;
    return from;
}

bool IsInt(const nlohmann::json& value) {
    // The type test must come first, because get throws on a value that is not a number. Reading
    // 64 bits lets 3000000000 be refused instead of narrowed.
    return value.is_number_integer() && value.get<int64_t>() >= INT32_MIN &&
           value.get<int64_t>() <= INT32_MAX;
}

bool IsIntRow(const nlohmann::json& row, std::size_t size) {
    return row.is_array() && row.size() == size && std::all_of(row.begin(), row.end(), IsInt);
}

} // namespace

// Compares only the last counted line of each conversation, so new lines do not break the match.
// With Count 5 and LastId 70, the history needs at least five lines and text id 70 at index 4.
bool StoryLog::Continues(const GameData& data) const {
    if (data.StroyDay < m_Day)
        return false;
    for (const auto& [account, seen] : m_Lines) {
        // Observe leaves a zero mark for a conversation with nothing read yet. It has no last
        // line, and Count - 1 would index out of range.
        if (seen.Count == 0)
            continue;
        const MessageData* message = FindConversation(data, account);
        if (!message || message->HistoryMessage.size() < static_cast<std::size_t>(seen.Count) ||
            message->HistoryMessage[static_cast<std::size_t>(seen.Count) - 1].MessageContent != seen.LastId)
            return false;
    }
    return true;
}

// Rebuilds the marks but adds no entries; Observe's loops run right after it. With the marks left
// empty on day 1 they log everything read so far, while on a later day what is already read counts
// as seen.
void StoryLog::StartOver(const GameData& data, int32_t playerAccount) {
    m_Day = data.StroyDay;
    m_Lines.clear();
    m_Posts.clear();
    m_Entries.clear();
    // Day 1 began with the game itself, so all of it is the day's; of a later day the part
    // before now cannot be told from the days before it.
    if (data.StroyDay <= 1)
        return;
    for (const std::shared_ptr<MessageData>& message : data.MessageList) {
        if (!message)
            continue;
        const std::size_t read = ReadPrefix(message->HistoryMessage, 0);
        if (read > 0)
            m_Lines[message->AccountID] = {static_cast<int32_t>(read),
                                           message->HistoryMessage[read - 1].MessageContent};
    }
    for (const std::shared_ptr<PostData>& post : data.PostList)
        if (post && (post->IsRead || post->AccountID() == playerAccount))
            m_Posts.insert(post->ID);
}

bool StoryLog::Observe(const GameData& data, int32_t playerAccount) {
    bool changed = false;
    // An empty log has no marks to contradict, so Continues would accept it; the zero test is what
    // sends a first look through StartOver.
    if (m_Day == 0 || !Continues(data)) {
        StartOver(data, playerAccount);
        changed = true;
    }
    if (data.StroyDay != m_Day) {
        m_Day = data.StroyDay;
        m_Entries.clear();
        changed = true;
    }
    // A conversation that goes on moves to the front of the list, so from the back the
    // conversations come in the order they last moved.
    for (auto it = data.MessageList.rbegin(); it != data.MessageList.rend(); ++it) {
        const MessageData* message = it->get();
        if (!message)
            continue;
        const std::vector<History>& history = message->HistoryMessage;
        SeenLines& seen = m_Lines[message->AccountID];
        const std::size_t from = static_cast<std::size_t>(seen.Count);
        const std::size_t read = ReadPrefix(history, from);
        if (read == from)
            continue;
        for (std::size_t i = from; i < read; ++i)
            if (Tells(history[i]))
                m_Entries.push_back({history[i].isPlayer ? StoryLogKind::Choice : StoryLogKind::Line,
                                     message->AccountID, static_cast<int32_t>(i), history[i].MessageContent});
        seen = {static_cast<int32_t>(read), history[read - 1].MessageContent};
        changed = true;
    }
    // Posts in the feed's order, which is the order the newsfeed showed them in.
    for (const std::shared_ptr<PostData>& post : data.PostList) {
        if (!post || m_Posts.count(post->ID))
            continue;
        const bool own = post->AccountID() == playerAccount;
        // An unread post is left out of m_Posts, so a later look can still log it once it is read.
        // The player's own post needs no read flag.
        if (!own && !post->IsRead)
            continue;
        m_Entries.push_back({own ? StoryLogKind::OwnPost : StoryLogKind::Post, 0, 0, post->ID});
        m_Posts.insert(post->ID);
        changed = true;
    }
    return changed;
}

// The items point into data, so they must not outlive it or a change to its histories. Entries
// that no longer match are skipped, so the result can be shorter than Entries().
std::vector<StoryLogItem> StoryLog::Items(const GameData& data) const {
    std::vector<StoryLogItem> items;
    for (const StoryLogEntry& entry : m_Entries) {
        if (entry.Kind == StoryLogKind::Line || entry.Kind == StoryLogKind::Choice) {
            const MessageData* message = FindConversation(data, entry.Account);
            const std::size_t index = static_cast<std::size_t>(entry.Index);
            // Decode accepts any 32-bit Index, so the range is checked here before the history is
            // touched.
            if (message && entry.Index >= 0 && index < message->HistoryMessage.size() &&
                message->HistoryMessage[index].MessageContent == entry.Id)
                items.push_back({entry.Kind, entry.Account, &message->HistoryMessage[index], nullptr});
            continue;
        }
        const auto post = std::find_if(data.PostList.begin(), data.PostList.end(),
                                       [&](const auto& p) { return p && p->ID == entry.Id; });
        if (post != data.PostList.end())
            items.push_back({entry.Kind, 0, nullptr, post->get()});
    }
    return items;
}

// Rows are plain integer arrays whose order Decode relies on, for example
// {"day":3,"entries":[[0,7,5,70]],"lines":[[7,6,70]],"posts":[12]}.
std::string StoryLog::Encode() const {
    nlohmann::json lines = nlohmann::json::array();
    for (const auto& [account, seen] : m_Lines)
        lines.push_back({account, seen.Count, seen.LastId});
    nlohmann::json entries = nlohmann::json::array();
    for (const StoryLogEntry& entry : m_Entries)
        entries.push_back({static_cast<int32_t>(entry.Kind), entry.Account, entry.Index, entry.Id});
    return nlohmann::json{{"day", m_Day}, {"lines", lines}, {"posts", m_Posts}, {"entries", entries}}.dump();
}

// All or nothing: a missing list reads as empty, but one malformed row rejects the whole text.
std::optional<StoryLog> StoryLog::Decode(std::string_view text) {
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // With exceptions switched off, a parse error yields a discarded value, which is not an object
    // and so ends here.
    if (!json.is_object() || !json.contains("day") || !IsInt(json["day"]))
        return std::nullopt;
    StoryLog log;
    log.m_Day = json["day"].get<int32_t>();
    const nlohmann::json& lines = json.value("lines", nlohmann::json::array());
    const nlohmann::json& posts = json.value("posts", nlohmann::json::array());
    const nlohmann::json& entries = json.value("entries", nlohmann::json::array());
    if (log.m_Day < 0 || !lines.is_array() || !posts.is_array() || !entries.is_array())
        return std::nullopt;
    for (const nlohmann::json& row : lines) {
        // A negative count is refused because Continues and Observe cast it to an unsigned index.
        if (!IsIntRow(row, 3) || row[1].get<int32_t>() < 0)
            return std::nullopt;
        log.m_Lines[row[0].get<int32_t>()] = {row[1].get<int32_t>(), row[2].get<int32_t>()};
    }
    for (const nlohmann::json& id : posts) {
        if (!IsInt(id))
            return std::nullopt;
        log.m_Posts.insert(id.get<int32_t>());
    }
    for (const nlohmann::json& row : entries) {
        // The kind is checked before the cast to the enum. OwnPost serves as the upper bound, so a
        // kind added after it must move this limit.
        if (!IsIntRow(row, 4) || row[0].get<int32_t>() < 0 ||
            row[0].get<int32_t>() > static_cast<int32_t>(StoryLogKind::OwnPost))
            return std::nullopt;
        log.m_Entries.push_back({static_cast<StoryLogKind>(row[0].get<int32_t>()), row[1].get<int32_t>(),
                                 row[2].get<int32_t>(), row[3].get<int32_t>()});
    }
    return log;
}

StoryLog StoryLog::Load(const engine::PreferenceStore& store) {
    const std::optional<std::string> text = store.GetString(kPreferenceKey);
    if (!text)
        return {};
    // Unreadable text gives a log of day 0, which the next Observe starts over from the state.
    return Decode(*text).value_or(StoryLog{});
}

void StoryLog::Store(engine::PreferenceStore& store) const {
    store.SetString(kPreferenceKey, Encode());
}

} // namespace game
