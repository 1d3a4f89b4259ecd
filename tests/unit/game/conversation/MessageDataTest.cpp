/*
 * Drives MessageData through scripted conversations and checks the lines it shows, the events it
 * raises and the options it offers. MessageStart reads a script by name from the host and walks
 * from the head node along first links until the player has to answer, a link cannot be followed
 * or the script ends. GetOptions then lists the answers and SelectOption resumes the walk.
 * FakeHost supplies scripts and accounts and records events in order, so a test can also start
 * another script from inside an event. A last test covers the JSON parser alone.
 */
#include "game/conversation/MessageData.h"

#include "engine/core/Log.h"
#include "support/StoryFixture.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace game {
namespace {

constexpr int32_t kPlayer = kDefaultPlayerAccountID;

// Scripts from memory, conversation accounts from a map, and every event recorded; a test can
// react to an event (as trigger rows do) through OnEvent.
class FakeHost : public ConversationHost {
public:
    // MessageData is never handed a host; it reaches this one through the scope, which takes a
    // reference to it.
    FakeHost() : m_Scope(*this) {}
    void InvokeTrigger(TriggerType kind, int32_t id) override {
        // Every kind other than MESSAGE is recorded as OPTION. The entry is added before OnEvent
        // runs, so events raised by a script started in the handler come after the one that caused
        // them.
        Events.push_back((kind == TriggerType::MESSAGE ? "MESSAGE " : "OPTION ") + std::to_string(id));
        if (OnEvent)
            OnEvent(kind, id);
    }
    // The id is that of the script, not of a node; no entry means the conversation has no account.
    std::optional<int32_t> ConversationAccount(int32_t id) const override {
        const auto found = Accounts.find(id);
        return found == Accounts.end() ? std::nullopt : std::optional<int32_t>(found->second);
    }
    std::optional<std::string> ReadScript(std::string_view file) const override {
        const auto found = Scripts.find(std::string(file));
        return found == Scripts.end() ? std::nullopt : std::optional<std::string>(found->second);
    }

    std::map<std::string, std::string> Scripts;
    std::map<int32_t, int32_t> Accounts;
    std::vector<std::string> Events;
    std::function<void(TriggerType, int32_t)> OnEvent;

private:
    ScopedConversationHost m_Scope;
};

// A node as JSON: speaker, id, links, frame (and an optional head mark).
std::string Node(int account, int id, const std::string& links, const std::string& frame = "Normal",
                 bool head = false, const std::string& extra = "") {
    // The text id is ten times the node id, so a history of 10, 20 means that nodes 1 and 2 were
    // shown. Links are pasted in as they stand, "2,3" giving [2,3], and extra must bring its own
    // leading comma.
    return R"({"Account":)" + std::to_string(account) + R"(,"NodeID":)" + std::to_string(id) + R"(,"TID":)" +
           std::to_string(id * 10) + R"(,"Links":[)" + links + R"(],"Frame":")" + frame + "\"" +
           (head ? R"(,"IsHead":true)" : "") + extra + "}";
}
// The script id is what the MESSAGE event reports at the end, while OPTION events carry node ids.
std::string Script(int id, const std::vector<std::string>& nodes) {
    std::string json = R"({"ID":)" + std::to_string(id) + R"(,"Contents":[)";
    for (size_t i = 0; i < nodes.size(); ++i)
        json += (i ? "," : "") + nodes[i];
    return json + "]}";
}

std::vector<int32_t> Ids(const std::vector<MessageContentData>& nodes) {
    std::vector<int32_t> ids;
    for (const auto& node : nodes)
        ids.push_back(node.NodeID);
    return ids;
}
// Gives the text ids in the order shown, including lines left by earlier scripts of the same
// conversation.
std::vector<int32_t> Lines(const MessageData& conversation) {
    std::vector<int32_t> tids;
    for (const History& line : conversation.HistoryMessage)
        tids.push_back(line.MessageContent);
    return tids;
}

class MessageDataTest : public ::testing::Test {
protected:
    // The host is declared before the conversation, so it is built first and destroyed last.
    FakeHost host;
    MessageData chat;
    // Scripts 1 and 2 share account 30001, which lets one conversation pass from one to the other.
    void SetUp() override { host.Accounts = {{1, 30001}, {2, 30001}}; }
};

TEST_F(MessageDataTest, AnEmptyHeadOffersThePlayersAnswers) {
    // An Empty frame adds no line to the history, yet the node still raises its event and becomes
    // the one whose links are offered.
    host.Scripts["S"] = Script(1, {Node(30001, 1, "2,3,4", "Empty", true), Node(kPlayer, 2, ""),
                                   Node(kPlayer, 3, ""), Node(kPlayer, 4, "")});
    chat.MessageStart("S", true);
    EXPECT_TRUE(chat.HistoryMessage.empty());
    EXPECT_EQ(chat.AccountID, 30001);
    EXPECT_EQ(Ids(chat.GetOptions()), (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(host.Events, std::vector<std::string>{"OPTION 1"});
    EXPECT_EQ(chat.GetUnreadCount(), 1) << "waiting for the player";
    EXPECT_FALSE(chat.IsMessageUnread()) << "no lines yet";
}

TEST_F(MessageDataTest, AChainWalksByItselfToTheEndOfTheScript) {
    host.Scripts["S"] = Script(1, {Node(30001, 1, "2", "Normal", true), Node(30002, 2, "3"),
                                   Node(30001, 3, "4"), Node(30001, 4, "", "Like")});
    chat.MessageStart("S", true);
    EXPECT_EQ(Lines(chat), (std::vector<int32_t>{10, 20, 30, 40}));
    // The end event carries script id 1 and comes after the event of the last node, 4.
    EXPECT_EQ(host.Events,
              (std::vector<std::string>{"OPTION 1", "OPTION 2", "OPTION 3", "OPTION 4", "MESSAGE 1"}));
    EXPECT_EQ(chat.CurrentCID, 0);
    EXPECT_EQ(chat.CurrentMessageFile, std::optional<std::string>(""));
    EXPECT_FALSE(chat.messageJson);
    EXPECT_TRUE(chat.GetOptions().empty());
}

TEST_F(MessageDataTest, TheChoiceWalksOnThroughThePlayersOwnLines) {
    game::testing::AnalyticsRecorder analytics;
    // A player node stops the walk when it follows another speaker's line, but not when it follows
    // the player's own. Choosing 2 therefore runs on through 3 to the reply 4, and stops there
    // because 6 is the player's again.
    host.Scripts["S"] =
        Script(1, {Node(30001, 1, "2,5", "Normal", true), Node(kPlayer, 2, "3"), Node(kPlayer, 3, "4"),
                   Node(30001, 4, "6"), Node(kPlayer, 5, ""), Node(kPlayer, 6, "")});
    chat.MessageStart("S", true);
    const auto options = chat.GetOptions();
    ASSERT_EQ(Ids(options), (std::vector<int32_t>{2, 5}));
    // Dropping the events of the start leaves only those caused by the choice.
    host.Events.clear();
    chat.SelectOption(options[0]);
    // The answer, the player's second line and the other speaker's reply; then a player turn.
    EXPECT_EQ(Lines(chat), (std::vector<int32_t>{10, 20, 30, 40}));
    EXPECT_TRUE(chat.HistoryMessage[1].isPlayer);
    EXPECT_FALSE(chat.HistoryMessage[3].isPlayer);
    EXPECT_EQ(host.Events, (std::vector<std::string>{"OPTION 2", "OPTION 3", "OPTION 4"}));
    EXPECT_EQ(analytics.Events, std::vector<std::string>{"Message nodeid=2"});
    EXPECT_EQ(Ids(chat.GetOptions()), std::vector<int32_t>{6});
}

TEST_F(MessageDataTest, OnlyTheFirstLinkIsFollowedWithoutThePlayer) {
    // Nodes 2 and 3 both belong to the other speaker, so there is nothing to choose and node 3 is
    // never shown.
    host.Scripts["S"] =
        Script(1, {Node(30001, 1, "2,3", "Normal", true), Node(30001, 2, ""), Node(30001, 3, "")});
    chat.MessageStart("S", true);
    EXPECT_EQ(Lines(chat), (std::vector<int32_t>{10, 20}));
}

TEST_F(MessageDataTest, ANodeOfAnotherScriptChangesNothing) {
    host.Scripts["S"] = Script(1, {Node(30001, 1, "2", "Normal", true), Node(kPlayer, 2, "")});
    chat.MessageStart("S", true);
    host.Events.clear();
    // No node of the script has id 99, so the choice must leave history, events and current node
    // as they were.
    MessageContentData stranger;
    stranger.NodeID = 99;
    chat.SelectOption(stranger);
    EXPECT_EQ(Lines(chat), std::vector<int32_t>{10});
    EXPECT_TRUE(host.Events.empty());
    EXPECT_EQ(chat.CurrentCID, 1);
}

TEST_F(MessageDataTest, UnreadCountsFollowTheLinesAndTheWaitingScript) {
    host.Scripts["S"] =
        Script(1, {Node(30001, 1, "2", "Normal", true), Node(30001, 3, ""), Node(kPlayer, 2, "")});
    chat.MessageStart("S", true);
    // An unread line and a waiting player together still count as 1, not 2.
    EXPECT_EQ(chat.GetUnreadCount(), 1);
    EXPECT_TRUE(chat.IsMessageUnread());
    chat.SetRead();
    EXPECT_EQ(chat.GetUnreadCount(), 1) << "all read, but the player has something to answer";
    EXPECT_TRUE(chat.IsMessageUnread());
    // With this account the same waiting script counts for nothing.
    chat.AccountID = 30026;
    EXPECT_EQ(chat.GetUnreadCount(), 0);
    EXPECT_FALSE(chat.IsMessageUnread());
}

TEST_F(MessageDataTest, LinesCarryTheirNodesPictureAndTags) {
    // A frame can be written as a name or as a number in a string: "2" is read as Like.
    host.Scripts["S"] = Script(1, {Node(30001, 1, "2", "Image", true, R"(,"ImageName":"Cat")"),
                                   Node(30001, 2, "", "2", false, R"(,"Tags":[30002,30003])")});
    chat.MessageStart("S", true);
    ASSERT_EQ(chat.HistoryMessage.size(), 2u);
    EXPECT_EQ(chat.HistoryMessage[0].Frame, MessageFrameType::Image);
    EXPECT_EQ(chat.HistoryMessage[0].ImageName, std::optional<std::string>("Cat"));
    EXPECT_EQ(chat.HistoryMessage[1].Frame, MessageFrameType::Like);
    EXPECT_EQ(chat.HistoryMessage[1].MessageContent, 20);
    EXPECT_EQ(chat.HistoryMessage[1].Tags, (IdList{30002, 30003}));
    // The result points at the stored line itself, not at a copy.
    EXPECT_EQ(chat.GetLastHistory(), &chat.HistoryMessage.back());
}

TEST_F(MessageDataTest, StartingAnotherScriptMidwayDropsTheOldOneWithoutItsEnd) {
    host.Scripts["A"] = Script(1, {Node(30001, 1, "2", "Normal", true), Node(kPlayer, 2, "")});
    host.Scripts["B"] = Script(2, {Node(30001, 7, "", "Normal", true)});
    chat.MessageStart("A", true);
    chat.MessageStart("B", true);
    EXPECT_EQ(Lines(chat), (std::vector<int32_t>{10, 70}));
    EXPECT_EQ(host.Events, (std::vector<std::string>{"OPTION 1", "OPTION 7", "MESSAGE 2"}));
}

TEST_F(MessageDataTest, AScriptWithoutAConversationRowTalksWithAccountZero) {
    // Script 9 has no entry in the host's accounts; this is logged as information and the script
    // still runs.
    host.Scripts["S"] = Script(9, {Node(30001, 1, "", "Normal", true)});
    engine::LogCapture log;
    chat.MessageStart("S", true);
    EXPECT_EQ(chat.AccountID, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Account 9 is not found!"));
}

TEST_F(MessageDataTest, MissingNodesStopTheWalkAndTheNextOptionsCloseTheScript) {
    // The first link, 5, does not exist. The walk reports it and rests on node 1 instead of trying
    // the second link, while GetOptions skips the gap and offers 2.
    host.Scripts["S"] = Script(1, {Node(30001, 1, "5,2", "Normal", true), Node(kPlayer, 2, "")});
    engine::LogCapture log;
    chat.MessageStart("S", true);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>{"Missing content file:S, ID:5"});
    EXPECT_EQ(chat.CurrentCID, 1);
    EXPECT_EQ(Ids(chat.GetOptions()), std::vector<int32_t>{2}) << "the links that exist are offered";

    chat.CurrentCID = 42; // a saved game whose current node is gone
    log.Clear();
    // GetOptions is not a plain query: when the current node cannot be found it also closes the
    // script and resets the current id.
    EXPECT_TRUE(chat.GetOptions().empty());
    EXPECT_FALSE(chat.messageJson);
    EXPECT_EQ(chat.CurrentCID, 0);

    engine::LogCapture missing;
    chat.MessageStart("Nope", true);
    EXPECT_EQ(missing.Texts(engine::LogLevel::Error), std::vector<std::string>{"File not exist : Nope"});
}

TEST_F(MessageDataTest, TheLastNodesEventChainsTheNextScriptOfTheSameConversation) {
    host.Scripts["A"] = Script(1, {Node(30001, 1, "2", "Normal", true), Node(30001, 2, "")});
    host.Scripts["B"] = Script(2, {Node(30001, 5, "6", "Normal", true), Node(kPlayer, 6, "")});
    // The handler starts B while A's walk is still on the call stack. B's nodes are 5 and 6, so id
    // 2 matches only once and the start does not repeat.
    host.OnEvent = [&](TriggerType kind, int32_t id) {
        if (kind == TriggerType::MESSAGEOPTION && id == 2)
            chat.MessageStart("B", true);
    };
    chat.MessageStart("A", true);
    // A's last node is current and shown before its event; B's start closes A (A's end event),
    // and the interrupted walk then rests on B, waiting for the player.
    EXPECT_EQ(host.Events, (std::vector<std::string>{"OPTION 1", "OPTION 2", "MESSAGE 1", "OPTION 5"}));
    EXPECT_EQ(Lines(chat), (std::vector<int32_t>{10, 20, 50}));
    EXPECT_EQ(chat.messageJson->ID, 2);
    EXPECT_EQ(Ids(chat.GetOptions()), std::vector<int32_t>{6});
}

TEST_F(MessageDataTest, ANextScriptStartedFromTheEndEventKeepsRunning) {
    host.Scripts["A"] = Script(1, {Node(30001, 1, "", "Normal", true)});
    host.Scripts["B"] = Script(2, {Node(30001, 5, "6", "Normal", true), Node(kPlayer, 6, "")});
    // Here B starts from A's end event, so the code that closes A must not wipe the script that
    // has just taken its place.
    host.OnEvent = [&](TriggerType kind, int32_t id) {
        if (kind == TriggerType::MESSAGE && id == 1)
            chat.MessageStart("B", true);
    };
    chat.MessageStart("A", true);
    EXPECT_EQ(host.Events, (std::vector<std::string>{"OPTION 1", "MESSAGE 1", "OPTION 5"}));
    ASSERT_TRUE(chat.messageJson);
    EXPECT_EQ(chat.messageJson->ID, 2);
    EXPECT_EQ(Ids(chat.GetOptions()), std::vector<int32_t>{6});
}

TEST_F(MessageDataTest, AChainThatLinksBackIntoItselfStops) {
    // The links run 1, 2, 3 and back to 2 with no player node between them, so without the check
    // for visited nodes the walk would never return.
    host.Scripts["Loop"] =
        Script(1, {Node(30001, 1, "2", "Normal", true), Node(30001, 2, "3"), Node(30001, 3, "2")});
    engine::LogCapture log;
    chat.MessageStart("Loop", true);
    EXPECT_EQ(Lines(chat), (std::vector<int32_t>{10, 20, 30}));
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0],
              "Script Loop (ID 1) links back to node 2 from node 3 without the player; the walk stops there");
}

TEST_F(MessageDataTest, ABadFrameIsReportedAndItsLineLeftOut) {
    // Frame names are case-sensitive, so "normal" is an error. Only the line is lost: node 1 still
    // raises its event and the walk goes on to node 2, whose frame "1" is valid.
    host.Scripts["S"] = Script(1, {Node(30001, 1, "2", "normal", true), Node(30001, 2, "", "1")});
    engine::LogCapture log;
    chat.MessageStart("S", true);
    EXPECT_EQ(Lines(chat), std::vector<int32_t>{20});
    EXPECT_EQ(log.Texts(engine::LogLevel::Error).size(), 1u);
    EXPECT_EQ(host.Events, (std::vector<std::string>{"OPTION 1", "OPTION 2", "MESSAGE 1"}));
}

TEST(MessageJsonTest, MapsKnownKeysAndRejectsValuesOfTheWrongKind) {
    // An unknown key such as Extra is skipped, and a numeric Frame is kept as text. An explicit
    // null clears the field, unlike a missing key.
    const auto script = ParseMessageJson(
        R"({"ID":3,"Extra":[1],"Contents":[{"NodeID":1,"Frame":4,"IsHead":true,"Tags":null}],"Accounts":[1,2]})");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->ID, 3);
    EXPECT_EQ(script->Accounts, (IdList{1, 2}));
    const MessageContentData& node = script->Contents->at(0);
    EXPECT_EQ(node.Frame, std::optional<std::string>("4"));
    EXPECT_EQ(node.Tags, std::nullopt);
    EXPECT_EQ(node.Links, IdList{}) << "missing keys keep the fresh value";
    EXPECT_EQ(node.ImageName, std::nullopt);

    // In turn: a root that is no object, text for a number, a value above the 32-bit limit of
    // 2147483647, a fraction, a number for a flag, an object for a list, text cut short, and a
    // number too large for a double.
    const char* bad[] = {"[1]",
                         "{\"ID\":\"3\"}",
                         "{\"ID\":3000000000}",
                         "{\"Contents\":[{\"Links\":[1.5]}]}",
                         "{\"Contents\":[{\"IsHead\":1}]}",
                         "{\"Contents\":{}}",
                         "{\"ID\":1",
                         "{\"ID\":1e999}"};
    for (const char* text : bad) {
        const auto script = ParseMessageJson(text);
        ASSERT_FALSE(script) << text;
        EXPECT_FALSE(script.Error().empty()) << text;
    }
    // Names must match in case, and a number must belong to a frame: "3" does, "5" does not.
    EXPECT_EQ(ParseMessageFrameType("Period"), MessageFrameType::Period);
    EXPECT_EQ(ParseMessageFrameType("3"), MessageFrameType::Period);
    EXPECT_EQ(ParseMessageFrameType("period"), std::nullopt);
    EXPECT_EQ(ParseMessageFrameType("5"), std::nullopt);
}

} // namespace
} // namespace game
