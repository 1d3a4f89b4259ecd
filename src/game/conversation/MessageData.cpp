/*
 * Reads scripts from JSON and walks them node by node, adding the reached lines to a history and
 * reporting events to the installed host. MessageStart loads a script and shows its head, then
 * UpdateMessage follows first links until the script ends, the player must answer or the chain
 * cannot go on. GetOptions lists the possible answers and SelectOption resumes the same walk. An
 * event handler may start another script in the middle of a walk, so code that fires an event must
 * take what it needs from the script beforehand. The generation counter tells the walk afterwards
 * whether its script was replaced.
 */
#include "game/conversation/MessageData.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/core/ParseInteger.h"
#include "engine/resources/ResourceStore.h"
#include "game/base/Analytics.h"
#include "game/base/Enums.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {
// Not owned: whoever installs a host keeps it alive until another pointer, or null, takes its
// place.
ConversationHost* g_Host = nullptr;

// The handler may call back into the MessageData that is firing and replace or end its script.
// References to nodes must not be used after this call, and callers pass ids by value.
void Fire(TriggerType kind, int32_t id) {
    if (ConversationHost* host = ConversationHost::Current())
        host->InvokeTrigger(kind, id);
}

// The node ids one walk has passed: a few dozen at most in real scripts, kept without an
// allocation until they outgrow the inline part.
class PassedNodes {
public:
    explicit PassedNodes(int32_t first) { Add(first); }
    // The first 32 ids go to the inline array and later ones to the vector. m_Count counts both,
    // so it also tells Contains how much of the array is filled. Duplicates are not filtered here;
    // the walk asks Contains first.
    void Add(int32_t id) {
        if (m_Count < m_Inline.size())
            m_Inline[m_Count] = id;
        else
            m_More.push_back(id);
        ++m_Count;
    }
    bool Contains(int32_t id) const {
        const size_t inlineCount = std::min(m_Count, m_Inline.size());
        for (size_t i = 0; i < inlineCount; ++i)
            if (m_Inline[i] == id)
                return true;
        return std::find(m_More.begin(), m_More.end(), id) != m_More.end();
    }

private:
    std::array<int32_t, 32> m_Inline{};
    size_t m_Count = 0;
    std::vector<int32_t> m_More;
};

int32_t PlayerAccount() {
    ConversationHost* host = ConversationHost::Current();
    return host ? host->PlayerAccountID() : kDefaultPlayerAccountID;
}

// JSON mapping with the few conversions a script may use; each failure names the path.
bool ReadInt(const nlohmann::json& value, int32_t& out, const std::string& path, std::string& error) {
    if (value.is_null())
        return true;
    if (value.is_number_integer()) {
        // Non-negative numbers are stored as unsigned by the JSON library, so they are compared as
        // uint64_t; read as int64_t, a huge one could turn negative and pass. 3000000000 exceeds
        // 2147483647 and falls through to the error. A number with a fraction part, even 5.0, is
        // no integer here and fails too.
        if (value.is_number_unsigned()) {
            const auto v = value.get<uint64_t>();
            if (v <= uint64_t(std::numeric_limits<int32_t>::max())) {
                out = int32_t(v);
                return true;
            }
        } else {
            const auto v = value.get<int64_t>();
            if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
                out = int32_t(v);
                return true;
            }
        }
    }
    error = path + " is not a 32-bit integer: " + value.dump();
    return false;
}

// Null clears the list, while a missing key leaves the default in place. The list is built aside
// and moved into out at the end, so a bad element leaves out untouched.
bool ReadIntList(const nlohmann::json& value, std::optional<IdList>& out, const std::string& path,
                 std::string& error) {
    if (value.is_null()) {
        out.reset();
        return true;
    }
    if (!value.is_array()) {
        error = path + " is not an array of integers: " + value.dump();
        return false;
    }
    IdList list;
    list.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        int32_t item = 0;
        // ReadInt would accept a null element and leave 0, which would pass for a real id, so null
        // is refused here first. In that case ReadInt has not run and error is still empty, which
        // is how the next step knows that it must write the message itself.
        if (value[i].is_null() || !ReadInt(value[i], item, path + "[" + std::to_string(i) + "]", error)) {
            if (error.empty())
                error = path + "[" + std::to_string(i) + "] is not a 32-bit integer: null";
            return false;
        }
        list.push_back(item);
    }
    out = std::move(list);
    return true;
}

// A whole number is kept as its digits, so a Frame of 2 becomes the text "2", which
// ParseMessageFrameType later reads as Like.
bool ReadText(const nlohmann::json& value, std::optional<std::string>& out, const std::string& path,
              std::string& error) {
    if (value.is_null())
        out.reset();
    else if (value.is_string())
        out = value.get<std::string>();
    else if (value.is_number_integer())
        out = value.dump(); // a frame given by its number
    else {
        error = path + " is not a text: " + value.dump();
        return false;
    }
    return true;
}

// Fills node key by key and stops at the first bad value. Its path, such as Contents[3].Links[0],
// is handed down so that the message points at the exact spot.
bool ReadNode(const nlohmann::json& object, MessageContentData& node, const std::string& path,
              std::string& error) {
    if (!object.is_object()) {
        error = path + " is not an object";
        return false;
    }
    for (const auto& [key, value] : object.items()) {
        const std::string at = path + "." + key;
        bool ok = true;
        if (key == "Account")
            ok = ReadInt(value, node.Account, at, error);
        else if (key == "NodeID")
            ok = ReadInt(value, node.NodeID, at, error);
        else if (key == "TID")
            ok = ReadInt(value, node.TID, at, error);
        else if (key == "Tags")
            ok = ReadIntList(value, node.Tags, at, error);
        else if (key == "Links")
            ok = ReadIntList(value, node.Links, at, error);
        else if (key == "Frame")
            ok = ReadText(value, node.Frame, at, error);
        else if (key == "ImageName")
            ok = ReadText(value, node.ImageName, at, error);
        else if (key == "IsHead") {
            // Unlike the other fields this one has no helper; null again means that the default,
            // false, stays.
            if (value.is_boolean())
                node.IsHead = value.get<bool>();
            else if (!value.is_null()) {
                error = at + " is not true or false: " + value.dump();
                ok = false;
            }
        }
        if (!ok)
            return false;
    }
    return true;
}
} // namespace

ConversationHost* ConversationHost::Current() {
    return g_Host;
}
void ConversationHost::SetCurrent(ConversationHost* host) {
    g_Host = host;
}

std::optional<std::string> ConversationHost::ReadScript(std::string_view filename) const {
    return engine::EngineContext::Current().Resources().ReadText("MessageJson/" + std::string(filename),
                                                                 "json");
}

// Names are tried first and without trimming, so "Like" matches but " Like " does not. The blanks
// are removed for the number form alone.
std::optional<MessageFrameType> ParseMessageFrameType(std::string_view text) {
    // The position in this list becomes the enumeration value, so the order must follow
    // MessageFrameType.
    static constexpr std::string_view kNames[] = {"Image", "Normal", "Like", "Period", "Empty"};
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (text == kNames[i])
            return MessageFrameType(i);
    // A number, as an enumeration's text form may be; surrounding blanks allowed.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    const std::optional<int> value = engine::ParseInteger<int>(text);
    // Refuses numbers outside the enumerators, so the cast below cannot produce a kind that does
    // not exist.
    if (!value || *value < 0 || *value > 4)
        return std::nullopt;
    return MessageFrameType(*value);
}

engine::Result<MessageJson> ParseMessageJson(std::string_view text) {
    std::string error;
    auto fail = [](std::string message) -> engine::Result<MessageJson> {
        return engine::Fail(std::move(message));
    };
    // The JSON reader would skip a byte order mark; the content's files are written without one.
    if (text.starts_with("\xEF\xBB\xBF"))
        return fail("line 1 column 1: the file starts with a byte order mark; save it as UTF-8 without one");
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The reader names the byte; an author looks for a line and a column.
        const size_t at = std::min(text.size(), e.byte > 0 ? size_t(e.byte - 1) : size_t(0));
        const size_t lineStart = text.rfind('\n', at == 0 ? 0 : at - 1);
        const size_t line = 1 + size_t(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
        const size_t column = lineStart == std::string_view::npos || at == 0 ? at + 1 : at - lineStart;
        return fail("line " + std::to_string(line) + " column " + std::to_string(column) +
                    ": not valid JSON");
    } catch (const nlohmann::json::exception& e) {
        // A number too large for any number type, and the like.
        return fail(std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object())
        return fail("the script is not a JSON object");
    MessageJson script;
    if (auto it = root.find("ID"); it != root.end() && !ReadInt(*it, script.ID, "ID", error))
        return fail(error);
    if (auto it = root.find("Accounts");
        it != root.end() && !ReadIntList(*it, script.Accounts, "Accounts", error))
        return fail(error);
    // A missing or null Contents leaves the optional empty, while an empty array gives an empty
    // list. Neither has a node to start from.
    if (auto it = root.find("Contents"); it != root.end() && !it->is_null()) {
        if (!it->is_array())
            return fail("Contents is not an array of nodes");
        // Sized up front, so each node begins with its defaults and is filled in place. The list
        // reaches the script after every node has been read, and a failure returns no partial
        // script.
        std::vector<MessageContentData> nodes(it->size());
        for (size_t i = 0; i < it->size(); ++i)
            if (!ReadNode((*it)[i], nodes[i], "Contents[" + std::to_string(i) + "]", error))
                return fail(error);
        script.Contents = std::move(nodes);
    }
    return script;
}

// No host and no matching row end the same way, with the log line and 0.
int32_t MessageJson::GetAccount() const {
    ConversationHost* host = ConversationHost::Current();
    if (host)
        if (const std::optional<int32_t> account = host->ConversationAccount(ID))
            return *account;
    engine::LogInfo("Account " + std::to_string(ID) + " is not found!");
    return 0;
}

// The speaker is compared with the player's account once, here, and the result is stored, so a
// host installed later does not change lines already shown. Read keeps its default, so a new line
// starts unread.
History::History(const MessageContentData& node, MessageFrameType frame)
    : AccountID(node.Account), isPlayer(node.Account == PlayerAccount()), MessageContent(node.TID),
      Frame(frame), ImageName(node.ImageName), Tags(node.Tags) {}

// Without a host the text comes from the same resource path that the default ReadScript uses, so
// scripts load either way. A script that fails to parse is logged and gives nothing, like a
// missing one.
std::optional<MessageJson> MessageData::LoadMessageFromJson(std::string_view filename) {
    if (filename.empty())
        return std::nullopt;
    ConversationHost* host = ConversationHost::Current();
    const std::optional<std::string> text = host ? host->ReadScript(filename)
                                                 : engine::EngineContext::Current().Resources().ReadText(
                                                       "MessageJson/" + std::string(filename), "json");
    if (!text) {
        engine::LogError("File not exist : " + std::string(filename));
        return std::nullopt;
    }
    engine::Result<MessageJson> script = ParseMessageJson(*text);
    if (!script) {
        engine::LogError("Script MessageJson/" + std::string(filename) + ".json: " + script.Error());
        return std::nullopt;
    }
    return std::move(script).Value();
}

// Searches in script order, so the first of several nodes with the same id wins. The pointer
// refers into messageJson and dies when the script is replaced or ended, which any fired event may
// cause.
const MessageContentData* MessageData::FindContentDataByCID(int32_t cid) const {
    if (!messageJson || !messageJson->Contents)
        return nullptr;
    for (const MessageContentData& node : *messageJson->Contents)
        if (node.NodeID == cid)
            return &node;
    return nullptr;
}

// Closes the running script but keeps the account and the history. Raising the generation lets a
// walk further up the call stack see that its script is gone.
void MessageData::MessageEnd() {
    CurrentCID = 0;
    CurrentMessageFile = std::string();
    messageJson.reset();
    ++m_Generation;
}

// Adds at most one line. A node without a usable frame, or with Empty, leaves no line, but the
// callers still make it the current node and may fire its event.
void MessageData::AddToHistory(const MessageContentData& node) {
    const std::optional<MessageFrameType> frame =
        node.Frame ? ParseMessageFrameType(*node.Frame) : std::nullopt;
    if (!frame) {
        // Content must not hold such a node; it is walked through like an invisible one.
        engine::LogError("Script " + CurrentMessageFile.value_or("") + ", node " +
                         std::to_string(node.NodeID) + ": frame " +
                         (node.Frame ? "\"" + *node.Frame + "\"" : std::string("(none)")) +
                         " is not Image, Normal, Like, Period or Empty; the line is not shown");
        return;
    }
    if (*frame == MessageFrameType::Empty)
        return;
    HistoryMessage.emplace_back(node, *frame);
}

void MessageData::MessageStart(std::string_view filename, bool trigger) {
    // A script resting on its last node is finished, so its end is reported before the new one
    // takes its place. This happens when the handler of the last node's MESSAGEOPTION event starts
    // the next script: the walk has not yet reached the point where it fires the end. A script
    // stopped at a node with links is replaced without an end event.
    if (messageJson && trigger) {
        const MessageContentData* current = FindContentDataByCID(CurrentCID);
        if (current && !current->HasLinks()) {
            // Copied because MessageEnd destroys messageJson, and the event is fired after the
            // script is closed.
            const int32_t finishedId = messageJson->ID;
            // A script whose end event is being handled right now (a next script started from
            // that event) is closed without firing its end a second time.
            const bool endAlreadyFired = m_EndingGeneration == m_Generation;
            MessageEnd();
            if (!endAlreadyFired)
                Fire(TriggerType::MESSAGE, finishedId);
        }
    }
    CurrentMessageFile = std::string(filename);
    messageJson = LoadMessageFromJson(filename);
    // Raised even when loading failed, so that an outer walk never takes the new state for its own
    // script.
    ++m_Generation;
    if (!messageJson)
        return;
    AccountID = messageJson->GetAccount();
    if (messageJson->Contents) {
        // The first node marked as head starts the script, even if others are marked too.
        const auto head = std::find_if(messageJson->Contents->begin(), messageJson->Contents->end(),
                                       [](const MessageContentData& node) { return node.IsHead; });
        if (head != messageJson->Contents->end()) {
            CurrentCID = head->NodeID;
            // The line is added before the event, because the handler may replace the script and
            // leave head dangling.
            AddToHistory(*head);
            if (trigger)
                Fire(TriggerType::MESSAGEOPTION, CurrentCID);
        }
    }
    UpdateMessage(trigger);
}

// Advances along first links until it has to stop. Say node 1 links to 2 and 2 links to 3, where 3
// alone is the player's: starting at 1, node 2 is shown, then the walk waits with CurrentCID at 2
// and GetOptions offers 3. Without trigger the same path is taken but no events are fired.
void MessageData::UpdateMessage(bool trigger) {
    // The nodes this walk has passed by itself, to stop a chain that links back into itself.
    // A script started by one of the walk's own events begins a new chain.
    uint64_t generation = m_Generation;
    PassedNodes passed(CurrentCID);
    const int32_t player = PlayerAccount();
    for (;;) {
        if (!messageJson)
            return;
        // An event fired in the previous round started another script. Its node ids have nothing
        // to do with the old ones, so the record of passed nodes starts afresh from the new
        // current node.
        if (generation != m_Generation) {
            generation = m_Generation;
            passed = PassedNodes(CurrentCID);
        }
        const MessageContentData* current = FindContentDataByCID(CurrentCID);
        if (!current) {
            engine::LogError("Missing content file:" + CurrentMessageFile.value_or("") +
                             ", ID:" + std::to_string(CurrentCID));
            return;
        }
        if (!current->HasLinks()) {
            if (trigger) {
                // Marks this script's end as being reported. If the handler calls MessageStart,
                // the mark equals m_Generation there and the end is not fired again.
                m_EndingGeneration = m_Generation;
                Fire(TriggerType::MESSAGE, messageJson->ID);
                // Compared before MessageEnd, which raises the counter itself. The mark is then
                // reset to the largest value, which the counter does not reach in practice.
                const bool sameScript = m_Generation == generation;
                m_EndingGeneration = ~uint64_t(0);
                // When the end event itself started the next script here, that script stays.
                if (!sameScript)
                    return;
            }
            MessageEnd();
            return;
        }
        const int32_t nextId = current->Links->front();
        const MessageContentData* next = FindContentDataByCID(nextId);
        if (!next) {
            engine::LogError("Missing content file:" + CurrentMessageFile.value_or("") +
                             ", ID:" + std::to_string(nextId));
            return;
        }
        // The first link alone decides whether to wait. After the player's own node the walk does
        // not wait, so several player nodes in a row are shown as one answer.
        if (next->Account == player && current->Account != player)
            return; // waiting for the player
        // With 1 linking to 2 and 2 back to 1, the walk passes 2, finds 1 already recorded and
        // stops with 2 as the current node. The script stays open.
        if (passed.Contains(nextId)) {
            engine::LogError("Script " + CurrentMessageFile.value_or("") + " (ID " +
                             std::to_string(messageJson->ID) + ") links back to node " +
                             std::to_string(nextId) + " from node " + std::to_string(CurrentCID) +
                             " without the player; the walk stops there");
            return;
        }
        // State and history are complete before the event, so the handler sees the new node as
        // current. After the event next may dangle; the next round looks everything up again.
        passed.Add(nextId);
        CurrentCID = nextId;
        AddToHistory(*next);
        if (trigger)
            Fire(TriggerType::MESSAGEOPTION, nextId);
    }
}

// Not const: if the current node cannot be found, the conversation is ended and nothing is
// offered. Links to missing nodes are skipped, so there may be fewer options than links.
std::vector<MessageContentData> MessageData::GetOptions() {
    const MessageContentData* current = FindContentDataByCID(CurrentCID);
    if (!current) {
        MessageEnd();
        return {};
    }
    std::vector<MessageContentData> options;
    if (current->Links)
        for (int32_t link : *current->Links)
            if (const MessageContentData* node = FindContentDataByCID(link))
                options.push_back(*node);
    return options;
}

// Only the NodeID of choice is used; the node itself is looked up again in the running script, and
// an id unknown there changes nothing.
void MessageData::SelectOption(const MessageContentData& choice) {
    const MessageContentData* node = FindContentDataByCID(choice.NodeID);
    if (!node)
        return;
    // Kept by value because the event below may free the node, while the analytics call after it
    // still needs the id.
    const int32_t nodeId = node->NodeID;
    CurrentCID = nodeId;
    AddToHistory(*node);
    Fire(TriggerType::MESSAGEOPTION, nodeId);
    if (Analytics::HasSinks())
        Analytics::LogEvent("Message", {{"nodeid", std::to_string(nodeId)}});
    // Continues from whatever script and node are current now, which may belong to a script the
    // event has just started.
    UpdateMessage(true);
}

bool MessageData::operator==(const MessageData& other) const {
    return AccountID == other.AccountID && HistoryMessage == other.HistoryMessage &&
           CurrentCID == other.CurrentCID && CurrentMessageFile == other.CurrentMessageFile &&
           messageJson == other.messageJson;
}

// The pointer is valid until the history next changes size.
const History* MessageData::GetLastHistory() const {
    return HistoryMessage.empty() ? nullptr : &HistoryMessage.back();
}

// Counts unread lines; when all are read, a conversation with a current node still counts as 1.
// Account 30026 never counts as unread, here or in IsMessageUnread.
int MessageData::GetUnreadCount() const {
    if (AccountID == 30026)
        return 0;
    const auto unread = std::count_if(HistoryMessage.begin(), HistoryMessage.end(),
                                      [](const History& line) { return !line.Read; });
    if (unread != 0)
        return int(unread);
    return CurrentCID != 0 ? 1 : 0;
}

bool MessageData::IsMessageUnread() const {
    if (AccountID == 30026 || HistoryMessage.empty())
        return false;
    return CurrentCID != 0 || std::any_of(HistoryMessage.begin(), HistoryMessage.end(),
                                          [](const History& line) { return !line.Read; });
}

void MessageData::SetRead() {
    SetReadUpTo(HistoryMessage.size());
}

// A count beyond the history marks all of it. Lines after count keep their state, and nothing is
// ever set back to unread.
void MessageData::SetReadUpTo(std::size_t count) {
    const std::size_t end = std::min(count, HistoryMessage.size());
    for (std::size_t i = 0; i < end; ++i)
        HistoryMessage[i].Read = true;
}

} // namespace game
