/*
 * Plays the story depth first from a fresh game through the choices it offers, until no state is
 * left or a limit is hit, and reports what was met and missed. Each waiting state's actions are
 * applied to one shared player; the results are trimmed and keyed, so states that behave alike are
 * explored once. Recorded moves serve to count paths afterwards, and steps with parent links let a
 * path be rebuilt and replayed. Live flag analysis decides which flags belong in a key. The
 * remaining functions put actions into words for authors.
 */
#include "game/authoring/Explorer.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/core/PlayerController.h"

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <unordered_set>

namespace game::authoring {

namespace {

// Packs an event into one number, the kind in the upper 32 bits and the id in the lower. Kind 2
// with id 5 becomes 0x200000005. The cast through uint32_t keeps a negative id from spreading its
// sign bits over the kind.
uint64_t EventKey(TriggerType kind, int32_t id) {
    return (uint64_t(uint32_t(kind)) << 32) | uint32_t(id);
}

// Forwards a conversation's reports to the story engine and notes every node reached.
class RecordingHost final : public ConversationHost {
public:
    RecordingHost(PlayerController& player, std::set<int32_t>& nodes) : m_Player(player), m_Nodes(nodes) {}
    void InvokeTrigger(TriggerType kind, int32_t id) override {
        // For this kind of event the id is a node id, which is why it can go straight into the set
        // of nodes reached. It is noted before forwarding, whatever the triggers then do.
        if (kind == TriggerType::MESSAGEOPTION)
            m_Nodes.insert(id);
        m_Player.InvokeTrigger(kind, id);
    }
    std::optional<int32_t> ConversationAccount(int32_t conversationId) const override {
        return m_Player.ConversationAccount(conversationId);
    }
    std::optional<std::string> ReadScript(std::string_view filename) const override {
        return m_Player.ReadScript(filename);
    }
    int32_t PlayerAccountID() const override { return m_Player.PlayerAccountID(); }

private:
    PlayerController& m_Player;
    std::set<int32_t>& m_Nodes;
};

// A step in the tree of moves tried. Linking to the parent by index lets many paths share their
// beginnings instead of each storing a full copy; a parent of -1 means the step was made from the
// first state.
struct PathStep {
    int64_t Parent = -1;
    ExploreAction Action;
};

// One explored state's moves: to another state (by index) or to an ending, and whether the move
// belongs to the one decision the path count takes from this state.
struct Move {
    int64_t State = -1; // -1 when the move ends the story
    int32_t Ending = 0;
    bool Counted = false;
};

// One search over one content. m_Player is a scratch player whose gameData is replaced before each
// action, so nothing may be assumed to remain in it between actions. Run moves the report out at
// its end, so an object serves for a single run.
class Search {
public:
    Search(ContentSet& content, const ExploreOptions& options)
        : m_Content(content), m_Options(options), m_Player(content.Tables(), m_Prefs, &content.Store()),
          m_Host(m_Player, m_Report.NodesReached), m_Scope(m_Host) {
        // Only the first ending an action sets off is kept. Run clears m_Ending to 0 before each
        // action, so 0 afterwards means that the story goes on.
        m_Player.SetEndingHandler([this](int id) {
            if (m_Ending == 0)
                m_Ending = id;
        });
        // Indexes the trigger rows by the event that fires them, for LiveFlags. The pointers lead
        // into the trigger table, so the tables must not be loaded again while the search lives.
        for (const TriggerTableData& row : *Tables()._TriggerTable) {
            m_Rows[EventKey(row.TriggerType, row.TriggerID)].push_back(&row);
            if (row.TriggerType == TriggerType::FLAG)
                m_HasFlagRows.insert(row.TriggerID);
            if (row.TriggerType == TriggerType::LIKE)
                m_LikePosts.insert(row.TriggerID);
        }
    }

    // Takes states from a stack until it is empty or a limit is reached. The index maps a state's
    // key to its place in m_Moves, and an entry is added to both together, so the size of m_Moves
    // is the next free index. Path counts and text measures come after the search because they
    // need all its moves and endings.
    ExploreReport Run() {
        const auto start = std::chrono::steady_clock::now();
        engine::LogCapture log;
        m_Player.Init();
        NoteProgress(m_Player.gameData, -1);
        struct Pending {
            GameData Data;
            int64_t Step;
            int64_t Index; // in m_Moves
        };
        std::vector<Pending> stack;
        std::unordered_map<std::string, int64_t> index;
        {
            GameData first = Trim(std::move(m_Player.gameData));
            index.emplace(Key(first), 0);
            m_Moves.emplace_back();
            stack.push_back({std::move(first), -1, 0});
        }
        while (!stack.empty()) {
            Pending current = std::move(stack.back());
            stack.pop_back();
            // The number of states is checked each time, the clock only at every 256th state. The
            // state just popped is given up too, so Exhaustive turns false only when something was
            // really left unexplored.
            if (m_Report.States >= m_Options.MaxStates ||
                ((m_Report.States & 255) == 0 &&
                 std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >
                     m_Options.MaxSeconds)) {
                m_Report.Exhaustive = false;
                break;
            }
            ++m_Report.States;
            ++m_Report.StatesByDay[current.Data.StroyDay];
            // Such a state is counted but not expanded, which bounds a story that never ends. The
            // count covers each case, while only the first three paths are kept as examples.
            if (current.Data.StroyDay > 20) {
                if (m_Report.PastDay20Count++ < 3)
                    m_Report.PastDay20.push_back(Path(current.Step));
                continue;
            }
            const std::vector<ExploreAction> actions = Actions(current.Data);
            // Without an ending and without an action the story is stuck here. States that reached
            // an ending never get this far, as they are not put on the stack.
            if (actions.empty()) {
                if (m_Report.DeadEndCount++ < 3)
                    m_Report.DeadEnds.push_back(Path(current.Step));
                continue;
            }
            const int counted = CountedKind(actions);
            for (size_t i = 0; i < actions.size(); ++i) {
                const ExploreAction& action = actions[i];
                // The search follows each action, but the path count takes one decision per state,
                // so that doing independent things in a different order is not counted as a
                // different path. If one conversation offers two answers and a second one three,
                // only the two of the first are counted here. Actions lists answers first, so the
                // front action names that first conversation.
                const bool isCounted =
                    Decision(action) == counted &&
                    (action.What != ExploreAction::Kind::Answer || action.Account == actions.front().Account);
                // The last action may use up the state itself.
                m_Player.gameData = i + 1 < actions.size() ? current.Data.Clone() : std::move(current.Data);
                m_Ending = 0;
                Apply(action);
                m_Steps.push_back({current.Step, action});
                const int64_t step = int64_t(m_Steps.size()) - 1;
                // Has to run before Trim, which clears the notifications and removes posts that
                // this step reads.
                NoteProgress(m_Player.gameData, step);
                if (m_Ending != 0) {
                    // Keeps the path by which an ending was first found; depth first search makes
                    // no promise that it is the shortest.
                    m_Report.Endings.try_emplace(m_Ending, Path(step));
                    m_Moves[size_t(current.Index)].push_back({-1, m_Ending, isCounted});
                    continue;
                }
                GameData next = Trim(std::move(m_Player.gameData));
                // The proposed index is used only if the key is new, and the entry added to
                // m_Moves below then makes it valid. For a known key the existing index comes
                // back, so the move is recorded but the state is not explored again.
                auto [found, added] = index.try_emplace(Key(next), int64_t(m_Moves.size()));
                m_Moves[size_t(current.Index)].push_back({found->second, 0, isCounted});
                if (added) {
                    m_Moves.emplace_back();
                    stack.push_back({std::move(next), step, found->second});
                }
            }
        }
        CountPaths();
        for (const auto& [ending, path] : m_Report.Endings)
            MeasureText(ending, path);
        // Errors the engine logged are gathered as a set, so a message repeated in thousands of
        // states appears once.
        for (const LogLine& line : log.Lines())
            if (line.Level == engine::LogLevel::Error)
                m_Report.EngineErrors.insert(line.Text);
        m_Report.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        Summarise();
        return std::move(m_Report);
    }

private:
    using LogLine = engine::LogLine;
    const TableController& Tables() const { return m_Content.Tables(); }

    // Drops what no story rule reads, so states are cheap to copy: notifications, the posts
    // whose like does nothing (the feed is only ever searched for a post to replace or like),
    // and all but the last line of each conversation (a new script looks only at whether
    // there is one).
    //
    // Flags that can no longer matter go too: no row that can still fire reads them, and any
    // that can still be raised have no rows of their own, so raising one again changes nothing.
    GameData Trim(GameData data) {
        data.Notifications.clear();
        std::erase_if(data.PostList, [this](const std::shared_ptr<PostData>& post) {
            return !m_LikePosts.contains(post->ID);
        });
        // The signature does not contain the flags, so it is the same before and after they are
        // trimmed, and Key finds the cached result again.
        const std::unordered_set<int32_t>& live = LiveFlags(data, Signature(data));
        FlagMap kept;
        for (const auto& [flag, value] : data.Flags)
            if (live.contains(flag))
                kept.Add(flag, value);
        data.Flags = std::move(kept);
        for (auto& conversation : data.MessageList)
            if (conversation->HistoryMessage.size() > 1)
                conversation->HistoryMessage.erase(conversation->HistoryMessage.begin(),
                                                   conversation->HistoryMessage.end() - 1);
        return data;
    }

    // Lists what a player could do in a state, without changing it. The order matters: answers
    // come first, which the path count in Run relies on. An empty list means a dead end.
    std::vector<ExploreAction> Actions(const GameData& data) {
        std::vector<ExploreAction> out;
        const GameData& live = data;
        for (const auto& conversation : live.MessageList) {
            if (conversation->CurrentCID == 0)
                continue;
            // Asking for the options may close a broken script, so ask a copy.
            MessageData copy = *conversation;
            for (const MessageContentData& option : copy.GetOptions())
                out.push_back(
                    {ExploreAction::Kind::Answer, live.StroyDay, conversation->AccountID, option.NodeID});
        }
        // Both the id and the position are stored: Apply finds the post by id, while the console's
        // publish command takes the position.
        for (size_t i = 0; i < live.PlayerPost.size(); ++i)
            out.push_back({ExploreAction::Kind::Publish, live.StroyDay, 0, live.PlayerPost[i]->ID, int(i)});
        if (!live.PlayerPost.empty())
            out.push_back({ExploreAction::Kind::Skip, live.StroyDay, 0, 0});
        // Only a first like of a post with trigger rows can move the story, so other likes are
        // left out rather than multiplying the states.
        for (const auto& post : live.PostList)
            if (!post->FirstLike && m_LikePosts.contains(post->ID))
                out.push_back({ExploreAction::Kind::Like, live.StroyDay, 0, post->ID});
        if (live.NextDay)
            out.push_back({ExploreAction::Kind::NextDay, live.StroyDay, 0, 0});
        return out;
    }

    // Carries out an action on the player's current data. Conversations and posts are looked up by
    // id, not held by pointer, because the same action is applied to copies of states and again in
    // the replay of MeasureText. If nothing matches the ids, an answer or a like changes nothing.
    void Apply(const ExploreAction& action) {
        GameData& data = m_Player.gameData;
        switch (action.What) {
        case ExploreAction::Kind::Answer:
            for (const auto& conversation : data.MessageList)
                if (conversation->AccountID == action.Account) {
                    for (const MessageContentData& option : conversation->GetOptions())
                        if (option.NodeID == action.Id) {
                            conversation->SelectOption(option);
                            break;
                        }
                    break;
                }
            break;
        case ExploreAction::Kind::Publish:
            for (const auto& post : data.PlayerPost)
                if (post->ID == action.Id) {
                    // Holds its own reference, so the post stays alive whatever the insertion does
                    // to the list of prepared posts. The loop is left straight afterwards for the
                    // same reason.
                    const std::shared_ptr<PostData> chosen = post;
                    m_Player.InsertPlayerPost(chosen);
                    break;
                }
            m_Player.ClearPlayerPostData();
            break;
        case ExploreAction::Kind::Skip:
            // Skipping has an event of its own for each day: on day 3 it is 60023. LiveFlags
            // builds the same ids, so the two must change together.
            m_Player.InvokeSpecial(data.StroyDay + 60020);
            m_Player.ClearPlayerPostData();
            break;
        case ExploreAction::Kind::Like:
            for (const auto& post : data.PostList)
                if (post->ID == action.Id) {
                    // Marked before the event is raised, so this like is no longer pending when
                    // the triggers run, and Actions will not offer it again.
                    post->FirstLike = true;
                    post->IsLike = true;
                    m_Player.InvokeTrigger(TriggerType::LIKE, post->ID);
                    break;
                }
            break;
        case ExploreAction::Kind::NextDay:
            m_Player.NextStoryDay();
            break;
        }
    }

    // The decisions a state offers, in the order the path count takes them: the answers of the
    // first conversation that waits, then publishing or skipping, then likes and the next day.
    static int Decision(const ExploreAction& action) {
        switch (action.What) {
        case ExploreAction::Kind::Answer:
            return 0;
        case ExploreAction::Kind::Publish:
        case ExploreAction::Kind::Skip:
            return 1;
        default:
            return 2;
        }
    }
    // Gives the earliest decision present. A state with a prepared post and a possible like yields
    // 1, so publishing and skipping are counted and the like is not.
    static int CountedKind(const std::vector<ExploreAction>& actions) {
        int kind = 2;
        for (const ExploreAction& action : actions)
            kind = std::min(kind, Decision(action));
        return kind;
    }

    // Paths from the first state to each ending along the counted moves, summed bottom-up.
    void CountPaths() {
        // The binary search in column needs these ids in ascending order, so it relies on Endings
        // being walked in that order.
        std::vector<int32_t> endings;
        for (const auto& [id, path] : m_Report.Endings)
            endings.push_back(id);
        const size_t width = endings.size();
        if (width == 0 || m_Moves.empty())
            return;
        auto column = [&](int32_t ending) {
            return size_t(std::lower_bound(endings.begin(), endings.end(), ending) - endings.begin());
        };
        // One flat table with a row for each state and a column for each ending: with three
        // endings, state 2 owns cells 6 to 8. Doubles take totals far beyond the integer range, at
        // the price of exactness above 2 to the power of 53.
        std::vector<double> paths(m_Moves.size() * width, 0.0);
        std::vector<uint8_t> done(m_Moves.size(), 0); // 0 new, 1 open, 2 summed
        // An explicit stack replaces recursion, since a chain of moves can be very long. State 0
        // is the fresh game, where each path begins.
        std::vector<int64_t> todo{0};
        while (!todo.empty()) {
            const int64_t state = todo.back();
            // On its first visit a state is opened and stays on the stack below the states it
            // leads to. When it is on top again, those have been summed and its own row can be.
            // Open states are not pushed again, so a loop of moves cannot keep this running.
            if (done[size_t(state)] == 0) {
                done[size_t(state)] = 1;
                for (const Move& move : m_Moves[size_t(state)])
                    if (move.Counted && move.State >= 0 && done[size_t(move.State)] == 0)
                        todo.push_back(move.State);
                continue;
            }
            todo.pop_back();
            // A state may have been pushed by several others before it was opened; the later
            // copies are dropped here, or its row would be summed twice.
            if (done[size_t(state)] == 2)
                continue;
            double* row = &paths[size_t(state) * width];
            // A move to an ending adds one path, and a move to a state adds all the paths from
            // there. A state with one answer that ends the story and another leading to a state
            // with two paths to the same ending gets 3. Two answers that lead to the same state
            // count separately.
            for (const Move& move : m_Moves[size_t(state)]) {
                if (!move.Counted)
                    continue;
                if (move.State < 0)
                    row[column(move.Ending)] += 1;
                else
                    for (size_t e = 0; e < width; ++e)
                        row[e] += paths[size_t(move.State) * width + e];
            }
            done[size_t(state)] = 2;
        }
        for (size_t e = 0; e < width; ++e)
            m_Report.PerEnding[endings[e]].Paths = paths[e];
    }

    // Plays a path again from the start and notes every story text it shows.
    void MeasureText(int32_t ending, const std::vector<ExploreAction>& path) {
        // Two sets are built: total holds the text ids the whole content can show, shown those met
        // on this path. Total does not depend on the ending, so it comes out the same at each
        // call.
        std::unordered_map<int32_t, std::vector<int32_t>> postTexts;
        std::set<int32_t> total;
        for (const PostContextTableData& row : *Tables()._PostContextTable) {
            postTexts[row.RefPostID].push_back(row.PostContentTID);
            total.insert(row.PostContentTID);
        }
        for (const MessageTableData& row : *Tables()._MessageTable)
            if (const MessageJson* script = m_Content.ScriptOf(row.Id); script && script->Contents)
                for (const MessageContentData& node : *script->Contents)
                    if (node.TID != 0 && node.Frame &&
                        ParseMessageFrameType(*node.Frame) != MessageFrameType::Like)
                        total.insert(node.TID);
        std::vector<int32_t> endingTexts;
        if (const EndingTableData* row = Tables()._EndingTable->Find(ending))
            for (const auto* list : {&row->CalenderText, &row->RoomText, &row->LobbyText, &row->TrainText})
                endingTexts.insert(endingTexts.end(), list->begin(), list->end());
        for (const EndingTableData& row : *Tables()._EndingTable)
            for (const auto* list : {&row.CalenderText, &row.RoomText, &row.LobbyText, &row.TrainText})
                total.insert(list->begin(), list->end());
        // Id 0 stands for no text and may have come in from the post and ending tables.
        total.erase(0);

        std::set<int32_t> shown;
        // Notes what is on offer before a choice is made. Answers and prepared posts count as
        // shown even if the path does not take them, and they would be gone after the next action,
        // so this has to run after the start and after each step.
        auto offered = [&] {
            const GameData& data = m_Player.gameData;
            for (const auto& post : data.PlayerPost)
                for (int32_t tid : postTexts[post->ID])
                    shown.insert(tid);
            for (const auto& conversation : data.MessageList) {
                MessageData copy = *conversation;
                for (const MessageContentData& option : copy.GetOptions())
                    shown.insert(option.TID);
            }
        };
        engine::LogCapture quiet;
        // Starts a fresh game, since paths begin there. The replay does not trim its data, so the
        // complete feed and message history are still there to be read after the last action.
        m_Player.Init();
        offered();
        for (const ExploreAction& action : path) {
            Apply(action);
            offered();
        }
        for (const auto& post : m_Player.gameData.PostList)
            for (int32_t tid : postTexts[post->ID])
                shown.insert(tid);
        for (const auto& conversation : m_Player.gameData.MessageList)
            for (const History& line : conversation->HistoryMessage)
                if (line.Frame != MessageFrameType::Like)
                    shown.insert(line.MessageContent);
        shown.insert(endingTexts.begin(), endingTexts.end());
        size_t count = 0;
        // Only ids that also belong to total are counted, so TextShown cannot exceed TextTotal.
        for (int32_t tid : shown)
            count += total.contains(tid) ? 1 : 0;
        m_Report.PerEnding[ending].TextShown = count;
        m_Report.PerEnding[ending].TextTotal = total.size();
    }

    // Adds what a state shows to the report. The step is the index of the action that led here, or
    // -1 for the fresh game, whose path is empty. Sets and try_emplace make it harmless to note
    // the same thing again.
    void NoteProgress(const GameData& data, int64_t step) {
        for (const auto& [flag, value] : data.Flags)
            if (value)
                m_Report.FlagsRaised.insert(flag);
        for (const auto& post : data.PostList)
            m_Report.PostsShown.insert(post->ID);
        for (const auto& post : data.PlayerPost)
            m_Report.PostsShown.insert(post->ID);
        // An achievement's notification is made only the first time it is completed in this
        // run's preference store, so each one announces itself once.
        for (const auto& note : data.Notifications)
            if (note->Type == NotificationType::Achievement)
                m_Report.Achievements.try_emplace(note->AccountID, Path(step));
    }

    // Follows the parent links back to the start and turns the result round. If step 4 has parent
    // 1, and step 1 has parent 0, which began at the start, the path is the actions of steps 0, 1
    // and 4.
    std::vector<ExploreAction> Path(int64_t step) const {
        std::vector<ExploreAction> path;
        for (; step >= 0; step = m_Steps[size_t(step)].Parent)
            path.push_back(m_Steps[size_t(step)].Action);
        std::reverse(path.begin(), path.end());
        return path;
    }

    // The flags whose value can still matter from a state: read as a condition by a row whose
    // event can still happen, or raised by such a row while rows wait for the flag itself.
    // Which events can still happen follows from the day, the conversations' places, the
    // prepared posts and the likes still pending, closed over the trigger rows (conditions
    // ignored, so the set is never too small).
    const std::unordered_set<int32_t>& LiveFlags(const GameData& data, const std::string& signature) {
        // States that differ only in flags or NextDay share one result, which saves most of this
        // work. References into an unordered_map stay valid as it grows, so callers may hold the
        // returned set while others are added.
        if (const auto found = m_LiveCache.find(signature); found != m_LiveCache.end())
            return found->second;
        std::vector<uint64_t> todo;
        // Begins with the events of the days to come and the skip events from today on. Up to day
        // 20 the two ranges stay apart: 60001 to 60020 and 60021 to 60040.
        for (int day = data.StroyDay + 1; day <= 20; ++day)
            todo.push_back(EventKey(TriggerType::SPECIAL, 60000 + day));
        for (int day = data.StroyDay; day <= 20; ++day)
            todo.push_back(EventKey(TriggerType::SPECIAL, 60020 + day));
        // A conversation under way can only reach nodes linked from its current place, so nodes
        // already passed add no flags.
        for (const auto& conversation : data.MessageList)
            if (conversation->CurrentCID != 0 && conversation->messageJson &&
                conversation->messageJson->Contents) {
                for (int32_t node : Reachable(*conversation->messageJson, conversation->CurrentCID))
                    todo.push_back(EventKey(TriggerType::MESSAGEOPTION, node));
                todo.push_back(EventKey(TriggerType::MESSAGE, conversation->messageJson->ID));
            }
        for (const auto& post : data.PlayerPost)
            todo.push_back(EventKey(TriggerType::POST, post->ID));
        for (const auto& post : data.PostList)
            if (!post->FirstLike)
                todo.push_back(EventKey(TriggerType::LIKE, post->ID));
        // Works through the events, adding those that their rows set off in turn. Handling each
        // event once makes this end even if trigger rows form a loop.
        std::unordered_set<uint64_t> seen;
        std::unordered_set<int32_t> live;
        while (!todo.empty()) {
            const uint64_t event = todo.back();
            todo.pop_back();
            if (!seen.insert(event).second)
                continue;
            const auto rows = m_Rows.find(event);
            if (rows == m_Rows.end())
                continue;
            // Either condition makes its flag live, and 0 means that there is none. Whether the
            // condition holds is not asked, as a flag that is down now may be raised later.
            for (const TriggerTableData* row : rows->second) {
                if (row->GameConditionID)
                    live.insert(row->GameConditionID);
                if (row->GameConditionID2)
                    live.insert(row->GameConditionID2);
                switch (row->TargetType) {
                // Raising a flag matters by itself only if rows wait for it. Suppose a post raises
                // flag 7, and a row waiting for flag 7 has condition 9: both 7 and 9 are live.
                // With no row waiting for 7 and none reading it, 7 is dropped.
                case TriggerType::FLAG:
                    if (m_HasFlagRows.contains(row->TargetID))
                        live.insert(row->TargetID);
                    todo.push_back(EventKey(TriggerType::FLAG, row->TargetID));
                    break;
                case TriggerType::SPECIAL:
                    todo.push_back(EventKey(TriggerType::SPECIAL, row->TargetID));
                    break;
                // A post that appears can be liked afterwards, so both of its events become
                // possible.
                case TriggerType::POST:
                    todo.push_back(EventKey(TriggerType::POST, row->TargetID));
                    todo.push_back(EventKey(TriggerType::LIKE, row->TargetID));
                    break;
                // Takes each node of a script that may still start, without following links. That
                // can make the set larger than needed, which costs some extra states but loses
                // none.
                case TriggerType::MESSAGE:
                    if (const MessageJson* script = m_Content.ScriptOf(row->TargetID);
                        script && script->Contents) {
                        for (const MessageContentData& node : *script->Contents)
                            todo.push_back(EventKey(TriggerType::MESSAGEOPTION, node.NodeID));
                        todo.push_back(EventKey(TriggerType::MESSAGE, row->TargetID));
                    }
                    break;
                default:
                    break;
                }
            }
        }
        return m_LiveCache.emplace(signature, std::move(live)).first->second;
    }

    // Collects the node ids that can be reached over links, the starting one included. With links
    // from 1 to 2 and 3, and from 3 back to 1, it returns 1, 3, 2; the seen set stops the loop.
    // Contents must be present, which the caller checks.
    static std::vector<int32_t> Reachable(const MessageJson& script, int32_t from) {
        std::vector<int32_t> out;
        std::unordered_set<int32_t> seen;
        std::vector<int32_t> todo{from};
        while (!todo.empty()) {
            const int32_t id = todo.back();
            todo.pop_back();
            if (!seen.insert(id).second)
                continue;
            out.push_back(id);
            for (const MessageContentData& node : *script.Contents)
                if (node.NodeID == id) {
                    for (int32_t link : node.Links.value_or(IdList{}))
                        todo.push_back(link);
                    break;
                }
        }
        return out;
    }

    // Everything but the flags and NextDay that decides what can still happen.
    std::string Signature(const GameData& data) const {
        // Each number is appended as its eight raw bytes, which is quick and unambiguous. The
        // result is a key for this process's memory, not a text to show or store.
        std::string signature;
        auto put = [&signature](int64_t value) {
            signature.append(reinterpret_cast<const char*>(&value), sizeof value);
        };
        put(data.StroyDay);
        std::vector<std::tuple<int32_t, int32_t, std::string>> places;
        for (const auto& conversation : data.MessageList)
            places.emplace_back(conversation->AccountID, conversation->CurrentCID,
                                conversation->CurrentMessageFile.value_or(""));
        // Sorted so that states differing only in the order of their conversations get the same
        // signature.
        std::sort(places.begin(), places.end());
        for (const auto& [account, node, file] : places) {
            put(account);
            put(node);
            signature += file;
            // File names vary in length; the zero byte marks where one ends and the next account
            // begins.
            signature += '\0';
        }
        // The markers -1 and -2 keep the lists apart. Prepared post 5 with no pending like gives
        // -1, 5, -2, while pending like 5 alone gives -1, -2, 5.
        put(-1);
        for (const auto& post : data.PlayerPost)
            put(post->ID);
        put(-2);
        std::vector<int32_t> pendingLikes;
        for (const auto& post : data.PostList)
            if (!post->FirstLike && m_LikePosts.contains(post->ID))
                pendingLikes.push_back(post->ID);
        std::sort(pendingLikes.begin(), pendingLikes.end());
        for (int32_t id : pendingLikes)
            put(id);
        return signature;
    }

    // Two states with the same key are taken as one by Run, so whatever can change the further
    // story must show up here. A flag that is present but false counts as not raised. Sorting
    // makes raising flags 3 and 8 in either order give the same key.
    std::string Key(const GameData& data) {
        std::string key = Signature(data);
        const std::unordered_set<int32_t>& live = LiveFlags(data, key);
        key += data.NextDay ? 'N' : 'n';
        std::vector<int32_t> flags;
        for (const auto& [flag, value] : data.Flags)
            if (value && live.contains(flag))
                flags.push_back(flag);
        std::sort(flags.begin(), flags.end());
        for (int32_t flag : flags)
            key.append(reinterpret_cast<const char*>(&flag), sizeof flag);
        return key;
    }

    // Compares the tables with what the search met and lists the rest. If the search stopped at a
    // limit, a missed item was merely not met within it. Flags are taken from rows that raise
    // them, so one used only as a condition is not listed.
    void Summarise() {
        std::set<int32_t> named;
        for (const TriggerTableData& row : *Tables()._TriggerTable) {
            if (row.TargetType == TriggerType::FLAG)
                named.insert(row.TargetID);
        }
        for (int32_t flag : named)
            if (!m_Report.FlagsRaised.contains(flag))
                m_Report.FlagsNeverRaised.push_back(flag);
        for (const PostTableData& row : *Tables()._PostTable)
            if (!m_Report.PostsShown.contains(row.Id))
                m_Report.PostsNeverShown.push_back(row.Id);
        for (const MessageTableData& row : *Tables()._MessageTable)
            if (const MessageJson* script = m_Content.ScriptOf(row.Id); script && script->Contents)
                for (const MessageContentData& node : *script->Contents)
                    if (!m_Report.NodesReached.contains(node.NodeID))
                        m_Report.NodesNeverReached.push_back(node.NodeID);
        for (const EndingTableData& row : *Tables()._EndingTable)
            if (!m_Report.Endings.contains(row.Id))
                m_Report.EndingsMissed.push_back(row.Id);
        for (const AchievementTableData& row : *Tables()._AchevementTable)
            if (!m_Report.Achievements.contains(row.Id))
                m_Report.AchievementsMissed.push_back(row.Id);
    }

    ContentSet& m_Content;
    ExploreOptions m_Options;
    // Members are built in this order: the player needs the preference store, the host needs the
    // player and the report, and the scope needs the host. Destruction runs the other way, so the
    // scope ends before its host goes.
    ExploreReport m_Report;
    engine::PreferenceStore m_Prefs;
    PlayerController m_Player;
    RecordingHost m_Host;
    ScopedConversationHost m_Scope;
    int m_Ending = 0;
    std::vector<PathStep> m_Steps;
    std::vector<std::vector<Move>> m_Moves; // by state index, the first state is 0
    std::unordered_map<uint64_t, std::vector<const TriggerTableData*>> m_Rows;
    std::unordered_set<int32_t> m_HasFlagRows, m_LikePosts;
    std::unordered_map<std::string, std::unordered_set<int32_t>> m_LiveCache;
};

} // namespace

// Posts, nodes and flags that never came up do not count against the story here. Exhaustive is not
// consulted either, so a caller has to look at it separately.
bool ExploreReport::Complete() const {
    return EndingsMissed.empty() && AchievementsMissed.empty() && DeadEndCount == 0 && PastDay20Count == 0;
}

// Needs content whose tables all loaded, because the search dereferences them without asking.
ExploreReport Explore(ContentSet& content, const ExploreOptions& options) {
    return Search(content, options).Run();
}

// Gives the command that repeats an action in the story console. An answer by account 5 with node
// 500101 becomes "select 5 500101". The position in a publish command holds only for the list of
// prepared posts at that moment, so commands must be played in path order.
std::string ConsoleCommand(const ExploreAction& action) {
    switch (action.What) {
    case ExploreAction::Kind::Answer:
        return "select " + std::to_string(action.Account) + " " + std::to_string(action.Id);
    case ExploreAction::Kind::Publish:
        return "publish " + std::to_string(action.Index);
    case ExploreAction::Kind::Skip:
        return "skip";
    case ExploreAction::Kind::Like:
        return "like " + std::to_string(action.Id);
    case ExploreAction::Kind::NextDay:
        return "nextday";
    }
    return {};
}

std::string DescribeAction(const ContentSet& content, const ExploreAction& action) {
    const TableController& tables = content.Tables();
    auto english = [&](int32_t tid) -> std::string {
        // A missing table, row or text gives the id instead, such as "text 120", so a description
        // can be made even for incomplete content.
        const ContentData* row = tables._LocalizationTable ? tables._LocalizationTable->Find(tid) : nullptr;
        const std::optional<std::string>* text = row ? row->textDic.Find(SystemLanguage(10)) : nullptr;
        return text && *text ? **text : "text " + std::to_string(tid);
    };
    auto account = [&](int32_t id) {
        const AccountTableData* row = tables._AccountTable ? tables._AccountTable->Find(id) : nullptr;
        return (row ? english(row->NameTID) : "account") + " (" + std::to_string(id) + ")";
    };
    const std::string day = "day " + std::to_string(action.Day) + ": ";
    switch (action.What) {
    case ExploreAction::Kind::Answer: {
        // An action stores only the node id, so the scripts are searched for its text. If several
        // nodes have that id the last one found is used, and if none has it the quotation stays
        // empty.
        std::string said;
        for (const auto& [name, script] : content.Scripts())
            if (script.Json && script.Json->Contents)
                for (const MessageContentData& node : *script.Json->Contents)
                    if (node.NodeID == action.Id)
                        said = english(node.TID);
        return day + "answer " + account(action.Account) + " with node " + std::to_string(action.Id) + " \"" +
               said + "\"";
    }
    case ExploreAction::Kind::Publish:
        return day + "publish post " + std::to_string(action.Id);
    case ExploreAction::Kind::Skip:
        return day + "skip posting";
    case ExploreAction::Kind::Like:
        return day + "like post " + std::to_string(action.Id);
    case ExploreAction::Kind::NextDay:
        return day + "go on to the next day";
    }
    return day;
}

} // namespace game::authoring
