// Fuzzes conversation scripts: any text as a script, started in a conversation and answered
// with its first option until it ends, with the story engine replaced by a host that counts
// events. The walk must end (cycles are stopped) and never touch memory it does not own.
#include "engine/core/Log.h"
#include "game/conversation/MessageData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {
class Host : public game::ConversationHost {
public:
    std::string Script;
    int Events = 0;
    void InvokeTrigger(game::TriggerType, int32_t) override { ++Events; }
    std::optional<int32_t> ConversationAccount(int32_t id) const override {
        return id % 2 ? std::optional<int32_t>(30001) : std::nullopt;
    }
    std::optional<std::string> ReadScript(std::string_view) const override { return Script; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::SetLogToStderr(false), true);
    (void)quiet;
    Host host;
    host.Script.assign(reinterpret_cast<const char*>(data), size);
    game::ScopedConversationHost scope(host);
    game::MessageData chat;
    chat.MessageStart("Fuzz", true);
    for (int turn = 0; turn < 64; ++turn) {
        const auto options = chat.GetOptions();
        if (options.empty())
            break;
        chat.SelectOption(options[turn % options.size()]);
        (void)chat.GetUnreadCount();
        (void)chat.IsMessageUnread();
    }
    // A walk passes each node at most once between answers, so the lines stay bounded.
    if (chat.HistoryMessage.size() > 65 * (size + 1))
        std::abort();
    return 0;
}
