// StoryLog: what has happened so far in the current story day, for a player who stepped away:
// the chat lines with their speakers and the player's answers (once a chat has shown them), the
// posts read and the player's own posts, in the order they came. The log copies no text: it
// keeps only where each event sits in the game state (a conversation's account and line number,
// a post's id), found by looking at the state once per frame, and every entry is read back from
// the state when shown, so it can miss an event but never show one the state does not hold. It
// is kept in the preference store under its own key beside the save, never in the save record.
#pragma once

#include "game/core/GameData.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class PreferenceStore;
}

namespace game {

enum class StoryLogKind : int32_t {
    Line = 0,    // a chat line of another account
    Choice = 1,  // the player's answer in a chat
    Post = 2,    // a post of another account, read in the newsfeed
    OwnPost = 3, // a post the player published
};

struct StoryLogEntry {
    StoryLogKind Kind = StoryLogKind::Line;
    int32_t Account = 0; // the conversation's account (lines and answers)
    int32_t Index = 0;   // the line's place in the conversation's history
    int32_t Id = 0;      // the line's text id (to tell that the line is still the one seen), or the post id

    bool operator==(const StoryLogEntry&) const = default;
};

// One entry read back from the state.
struct StoryLogItem {
    StoryLogKind Kind = StoryLogKind::Line;
    int32_t Conversation = 0;       // the account of the line's conversation
    const History* Line = nullptr;  // lines and answers
    const PostData* Post = nullptr; // posts
};

class StoryLog {
public:
    static constexpr const char* kPreferenceKey = "storyLog";

    // Looks at the state: the lines shown and the posts read since the last look are appended.
    // A later day starts an empty log; a state that does not continue the one seen (another
    // game, a restored record) starts the log over from it: from the first line of a game on
    // day 1, from now on a later day. Returns whether the log changed.
    bool Observe(const GameData& data, int32_t playerAccount);

    // The entries that the state still holds, in order.
    std::vector<StoryLogItem> Items(const GameData& data) const;
    const std::vector<StoryLogEntry>& Entries() const { return m_Entries; }
    // The story day the log is of; 0 before the first look.
    int32_t Day() const { return m_Day; }

    std::string Encode() const;
    // Nothing for a text that is not a log written by Encode.
    static std::optional<StoryLog> Decode(std::string_view text);
    // The log stored in store, or an empty one.
    static StoryLog Load(const engine::PreferenceStore& store);
    void Store(engine::PreferenceStore& store) const;

    bool operator==(const StoryLog&) const = default;

private:
    struct SeenLines {
        int32_t Count = 0;
        int32_t LastId = 0; // the text id of the last line seen
        bool operator==(const SeenLines&) const = default;
    };

    bool Continues(const GameData& data) const;
    void StartOver(const GameData& data, int32_t playerAccount);

    int32_t m_Day = 0;
    std::map<int32_t, SeenLines> m_Lines; // by conversation account
    std::set<int32_t> m_Posts;            // posts already logged or read before the log began
    std::vector<StoryLogEntry> m_Entries;
};

} // namespace game
