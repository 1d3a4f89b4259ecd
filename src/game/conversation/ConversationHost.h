// What a conversation needs from the rest of the game while it walks: the story engine that
// receives its trigger events, the conversation table (a script's account) and the script
// resources. The story engine installs itself as the current host; tests install a fake.
#pragma once

#include "game/base/Enums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ConversationHost {
public:
    virtual ~ConversationHost() = default;

    virtual void InvokeTrigger(TriggerType kind, int32_t id) = 0;
    // AccountID of the conversation table's row conversationId, or nothing without such a row.
    virtual std::optional<int32_t> ConversationAccount(int32_t conversationId) const = 0;
    // The text of the script resource "MessageJson/" + filename, or nothing when it is missing.
    virtual std::optional<std::string> ReadScript(std::string_view filename) const;
    // The account id that stands for the player.
    virtual int32_t PlayerAccountID() const { return kDefaultPlayerAccountID; }

    // The host conversations report to; null when none is installed (the walk then fires
    // nothing and every script's account is 0).
    static ConversationHost* Current();
    static void SetCurrent(ConversationHost* host);
};

// Installs a host for the lifetime of the scope and restores the previous one after it.
class ScopedConversationHost {
public:
    explicit ScopedConversationHost(ConversationHost& host) : m_Previous(ConversationHost::Current()) {
        ConversationHost::SetCurrent(&host);
    }
    ~ScopedConversationHost() { ConversationHost::SetCurrent(m_Previous); }
    ScopedConversationHost(const ScopedConversationHost&) = delete;
    ScopedConversationHost& operator=(const ScopedConversationHost&) = delete;

private:
    ConversationHost* m_Previous;
};

} // namespace game
