/*
 * Checks a loaded story folder without playing it and returns its findings as a list of
 * diagnostics. The raw table grids are looked at first; if the content did not load completely,
 * the run ends there. Otherwise each table and script is checked on its own, and on the way the
 * text ids, pictures, node owners, raised flags and fired events are gathered in shared members.
 * Later passes read those members to judge texts, unreachable content, event cycles, day 20 and
 * picture files, so the order of the passes matters. Script findings get their line numbers last.
 */
#include "game/authoring/Linter.h"

#include "engine/core/ParseInteger.h"
#include "game/base/Enums.h"
#include "game/core/PlayerController.h"
#include "game/tables/CSVReader.h"
#include "game/text/EmojiConverter.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace game::authoring {

namespace {

using Severity = Diagnostic::Severity;
// Compared with a node's account to tell the player's lines from the others, and accepted as an
// account even without a row in the account table.
constexpr int32_t kPlayer = kDefaultPlayerAccountID;

std::string Csv(std::string_view table) {
    return "CSV/" + std::string(table) + ".csv";
}
std::string Json(std::string_view file) {
    return "MessageJson/" + std::string(file) + ".json";
}

// Packs an event into one map key, the kind in the upper 32 bits and the id in the lower: a kind
// of value 2 with id 5 gives 0x200000005. The cast to uint32_t comes before the widening because a
// negative id would otherwise sign-extend and overwrite the kind.
uint64_t EventKey(TriggerType kind, int32_t id) {
    return (uint64_t(uint32_t(kind)) << 32) | uint32_t(id);
}

std::string EventName(TriggerType kind, int32_t id) {
    return std::string(EnumName(kind)) + " " + std::to_string(id);
}

// Where a text id is used, and with which tags (absent: shown without formatting).
struct TextUse {
    std::string File;
    // 0 means that no line is known. For a script node, PlaceScriptFindings fills it in on the
    // finding made from this use.
    int Line = 0;
    std::string Cell;
    int32_t Tid = 0;
    // Account ids, one for each placeholder. CheckPlaceholders treats an absent list and an empty
    // one alike: the text is then shown as it stands.
    std::optional<std::vector<int32_t>> Tags;
};

// The number of placeholders a composite format needs ({0} and {2} need three), or nothing
// when the text is not a valid composite format (a lone brace).
std::optional<int> PlaceholderCount(std::string_view text) {
    // The highest index seen plus one, not the number of placeholders: "{0} {0}" needs one
    // argument, and "{1}" alone needs two.
    int needed = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{') {
            // A doubled brace is a literal one. The extra step skips its second half, which would
            // otherwise be read as the start of a placeholder.
            if (i + 1 < text.size() && text[i + 1] == '{') {
                ++i;
                continue;
            }
            const size_t close = text.find('}', i);
            if (close == std::string_view::npos)
                return std::nullopt;
            const std::string_view inside = text.substr(i + 1, close - i - 1);
            // The index ends at the first comma or colon, where alignment or format begins, so
            // "{0:N2}" gives 0. Without either, the whole inside must be a number, and "{name}"
            // makes the text invalid.
            const std::optional<int> index =
                engine::ParseInteger<int>(inside.substr(0, inside.find_first_of(",:")));
            if (!index)
                return std::nullopt;
            needed = std::max(needed, *index + 1);
            // Moves to the closing brace, and the loop's own step passes it. Otherwise the next
            // round would take it for a lone brace and reject the text.
            i = close;
        } else if (text[i] == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                ++i;
                continue;
            }
            return std::nullopt;
        }
    }
    return needed;
}

bool HasBraces(std::string_view text) {
    return text.find_first_of("{}") != std::string_view::npos;
}

// Asked by CheckEmoji about characters that no emoji row matched. Joiners and variation selectors
// (U+200D, U+FE0F) lie outside these ranges, so they are passed over without a finding of their
// own.
bool IsEmojiCodePoint(uint32_t cp) {
    return (cp >= 0x1F000 && cp <= 0x1FAFF) || (cp >= 0x2600 && cp <= 0x27BF) || cp == 0x2B50 ||
           cp == 0x2B55 || cp == 0x2B06 || cp == 0x2B07 || cp == 0x2B05 || cp == 0x2934 || cp == 0x2935 ||
           cp == 0x3030 || cp == 0x303D || cp == 0x3297 || cp == 0x3299;
}

// Made for a single Run: the findings are moved out at the end and the gathered members are not
// reset. Content and options are held by reference and must outlive the object.
class Linter {
public:
    Linter(const ContentSet& content, const LintOptions& options) : m_Content(content), m_Options(options) {}

    std::vector<Diagnostic> Run() {
        // Works on the raw grids rather than the loaded rows, so its findings are returned even
        // when loading failed.
        CheckRawTables();
        if (!m_Content.Complete())
            return std::move(m_Out); // the loaders already named the fault that stops the game
        // Must come before CheckConversations and CheckTriggers, which both look up m_NodeOwner.
        // With an empty index, each trigger row that waits for an answer would be reported as
        // naming an unknown node.
        IndexScripts();
        CheckAccounts();
        CheckPosts();
        CheckConversations();
        // Fills the sets of raised flags, fired specials and inserted content.
        // CheckAchievementsAndEndings and CheckReach read them, so running either one earlier
        // would report everything as unreachable.
        CheckTriggers();
        CheckAchievementsAndEndings();
        CheckFixedTexts();
        // Comes after the checks that queue text uses, since a text queued later would go
        // unchecked. It also collects the emoji pictures that CheckPictures looks for.
        CheckTexts();
        CheckEventCycles();
        CheckDayTwenty();
        CheckReach();
        CheckPictures();
        // Edits the findings already in m_Out, so it has to follow the last check that can add one
        // about a script.
        PlaceScriptFindings();
        return std::move(m_Out);
    }

private:
    void Add(Severity level, std::string file, int line, std::string cell, std::string message) {
        m_Out.push_back({level, std::move(file), line, std::move(cell), std::move(message)});
    }
    const TableController& T() const { return m_Content.Tables(); }
    bool AccountExists(int32_t id) const { return id == kPlayer || T()._AccountTable->Contains(id); }

    // A finding about a script node gets the line the node is written on.
    void PlaceScriptFindings() {
        for (Diagnostic& d : m_Out) {
            if (d.Line != 0 || !d.File.starts_with("MessageJson/") || !d.Cell.starts_with("node "))
                continue;
            // Cuts off the 12 characters of "MessageJson/" and the 5 of ".json":
            // "MessageJson/Day3.json" has 21 characters, so 4 are taken from position 12, giving
            // "Day3". This undoes Json(), and the numbers must change with it.
            const std::string name = d.File.substr(12, d.File.size() - 12 - 5);
            const auto script = m_Content.Scripts().find(name);
            // Reading starts after the 5 characters of "node " and stops at the first non-digit,
            // so "node 500507 TID" gives 500507.
            if (script != m_Content.Scripts().end())
                d.Line = script->second.LineOfNode(std::atoi(d.Cell.c_str() + 5));
        }
    }

    // Empty lines and repeated ids: the loaders accept both silently, with surprising results.
    void CheckRawTables() {
        for (const char* name : kTableNames) {
            const CsvGrid* grid = m_Content.Grid(name);
            // A table without a grid is passed over here.
            if (!grid)
                continue;
            std::map<std::string, int> firstLine;
            for (int line = 1; line < grid->Height() - 1; ++line) {
                const int fileLine = line + 1;
                if (grid->FieldCount(line) == 0) {
                    std::string why = "an empty line loads as a record with id 0";
                    if (std::string_view(name) == "Trigger")
                        why += ": a trigger row that runs special event 0 on special event 0";
                    else if (std::string_view(name) == "Achievement")
                        why += ": one more achievement in the list, with no name";
                    else if (std::string_view(name) == "Emoji")
                        why += ": an emoji row without an emoji stops the game's start-up";
                    // True for the last line the loop visits, where an empty line comes from a
                    // line break after the final row rather than from a gap between rows.
                    if (line == grid->Height() - 2)
                        why += " (the file ends with a line break; leave it out after the last row)";
                    Add(Severity::Error, Csv(name), fileLine, "", why);
                    // An empty line has no id cell, so it must not reach the duplicate test, where
                    // two empty lines would count as a repeated id.
                    continue;
                }
                const std::string id(grid->Cell(0, line).value_or(""));
                const auto [where, added] = firstLine.emplace(id, fileLine);
                if (!added)
                    Add(Severity::Error, Csv(name), fileLine, "Id",
                        "id " + id + " is already used on line " + std::to_string(where->second) +
                            "; this row replaces that one in its place");
            }
        }
    }

    void IndexScripts() {
        // Goes through the conversations in table order and keeps the first owner of a node id.
        // CheckScript later compares that owner with the script's own ID to find ids shared
        // between conversations.
        for (const MessageTableData& row : *T()._MessageTable) {
            const MessageJson* script = m_Content.ScriptOf(row.Id);
            if (!script || !script->Contents)
                continue;
            for (const MessageContentData& node : *script->Contents)
                m_NodeOwner.emplace(node.NodeID, row.Id);
        }
    }

    void UseText(std::string file, int line, std::string cell, int32_t tid,
                 std::optional<std::vector<int32_t>> tags) {
        // Just queues the use. The text itself is looked up in CheckTexts, so a check can register
        // an id without testing whether it exists.
        m_TextUses.push_back({std::move(file), line, std::move(cell), tid, std::move(tags)});
    }

    // Checks that each tag names an account. Whether the number of tags suits the text is settled
    // later, in CheckPlaceholders.
    void CheckTags(const std::string& file, int line, const std::string& cell,
                   const std::vector<int32_t>& tags) {
        for (int32_t tag : tags)
            if (!AccountExists(tag))
                Add(Severity::Error, file, line, cell, "tag " + std::to_string(tag) + " is not an account");
    }

    void CheckAccounts() {
        for (const AccountTableData& row : *T()._AccountTable) {
            UseText(Csv("Account"), row.SourceLine, "NameTID", row.NameTID, std::nullopt);
            UseText(Csv("Account"), row.SourceLine, "ProfileTID", row.ProfileTID, std::nullopt);
        }
        if (!T()._AccountTable->Contains(30026))
            Add(Severity::Warning, Csv("Account"), 0, "",
                "account 30026 (the conversation that never counts as unread) has no row");
    }

    void CheckPosts() {
        // Number of body rows (Order 1) for each post. Other rows add no entry, because the Order
        // test comes first in the condition below, so having an entry means having a body.
        std::unordered_map<int32_t, int> bodies;
        for (const PostContextTableData& row : *T()._PostContextTable) {
            const std::string file = Csv("PostContext");
            if (!T()._PostTable->Contains(row.RefPostID))
                Add(Severity::Error, file, row.SourceLine, "RefPostID",
                    "post " + std::to_string(row.RefPostID) + " is not in the post table");
            if (!AccountExists(row.AccountID))
                Add(Severity::Error, file, row.SourceLine, "AccountID",
                    "account " + std::to_string(row.AccountID) + " is not in the account table");
            // Equality with 2 reports the post once, at its second body row; a third row raises
            // the count to 3 and adds nothing.
            if (row.Order == 1 && ++bodies[row.RefPostID] == 2)
                Add(Severity::Error, file, row.SourceLine, "Order",
                    "post " + std::to_string(row.RefPostID) +
                        " already has a body row (order 1); the later one wins");
            CheckTags(file, row.SourceLine, "TagName", row.TagName);
            UseText(file, row.SourceLine, "PostContentTID", row.PostContentTID, row.TagName);
        }
        for (const PostTableData& row : *T()._PostTable) {
            if (!AccountExists(row.AccountID))
                Add(Severity::Error, Csv("Post"), row.SourceLine, "AccountID",
                    "account " + std::to_string(row.AccountID) + " is not in the account table");
            // Needs the full count from the loop above, since a post's body row may stand anywhere
            // in the PostContext table.
            if (!bodies.contains(row.Id))
                Add(Severity::Error, Csv("Post"), row.SourceLine, "Id",
                    "post " + std::to_string(row.Id) + " has no body row (a PostContext row with order 1)");
        }
    }

    // Each conversation row's script, and each script's nodes.
    void CheckConversations() {
        // The script files that rows name. What is left over in Scripts() afterwards is reported
        // as unused.
        std::set<std::string> named;
        for (const MessageTableData& row : *T()._MessageTable) {
            const std::string file = Csv("Message");
            if (!AccountExists(row.AccountID))
                Add(Severity::Error, file, row.SourceLine, "AccountID",
                    "account " + std::to_string(row.AccountID) + " is not in the account table");
            if (!row.MessageFileName || row.MessageFileName->empty()) {
                Add(Severity::Error, file, row.SourceLine, "MessageFileName", "no script file named");
                // Without a file name there is nothing to look up, so the row's remaining checks
                // are skipped.
                continue;
            }
            named.insert(*row.MessageFileName);
            // at() throws for an unknown name, so the content set must hold an entry for each file
            // a row names, even a missing one; Exists tells the two apart.
            const ContentSet::Script& script = m_Content.Scripts().at(*row.MessageFileName);
            if (!script.Exists) {
                Add(Severity::Error, file, row.SourceLine, "MessageFileName",
                    Json(script.File) + " does not exist");
                continue;
            }
            // Tested after Exists, so a missing file is not also reported as one that fails to
            // parse. From here on Json can be dereferenced.
            if (!script.Json) {
                Add(Severity::Error, Json(script.File), 0, "", "does not parse: " + script.ParseError);
                continue;
            }
            // A mismatch does not end the checks: the nodes are still examined below. They are
            // compared by the script's ID, so a wrong ID can also bring warnings about shared node
            // ids.
            if (script.Json->ID != row.Id)
                Add(Severity::Error, Json(script.File), 0, "ID",
                    "the script's ID is " + std::to_string(script.Json->ID) + " but its conversation row (" +
                        file + ":" + std::to_string(row.SourceLine) + ") is " + std::to_string(row.Id) +
                        "; the ID picks the account and names the end event");
            CheckScript(script.File, *script.Json);
        }
        for (const auto& [name, script] : m_Content.Scripts())
            if (!named.contains(name))
                Add(Severity::Warning, Json(name), 0, "",
                    "no conversation row names this script; nothing can start it");
    }

    // The walk stops before a player line that follows another speaker's line and offers every
    // link of that line as an answer; the answer button shows the node's text, whatever its
    // frame. A picture the player sends is offered like any other answer, so it needs one too.
    void CheckAnswerTexts(const std::string& file, const std::vector<MessageContentData>& nodes,
                          const std::unordered_map<int32_t, const MessageContentData*>& byId) {
        // Answers already handled. Several lines may lead to the same answer, and it is then
        // checked once, with the message naming the first such line.
        std::set<int32_t> offered;
        for (const MessageContentData& node : nodes) {
            const auto links = node.Links.value_or(std::vector<int32_t>{});
            // A line without links offers nothing, and after a player line the walk goes on by
            // itself instead of stopping for an answer.
            if (links.empty() || node.Account == kPlayer)
                continue;
            // The first link alone decides whether the player gets a turn, as in AutoWalk. If it
            // is missing or is someone else's line, no answers are offered here.
            const auto first = byId.find(links[0]);
            if (first == byId.end() || first->second->Account != kPlayer)
                continue;
            for (int32_t link : links)
                if (const auto answer = byId.find(link);
                    answer != byId.end() && offered.insert(link).second) {
                    const MessageContentData& option = *answer->second;
                    const std::string cell = "node " + std::to_string(link) + " TID";
                    // An absent or unknown frame gives false here, so such a node's text is still
                    // queued as an answer, although CheckScript skips its frame checks.
                    const bool normal = option.Frame && ParseMessageFrameType(*option.Frame) ==
                                                            std::optional(MessageFrameType::Normal);
                    // For an Image node with TID 0 this is the finding that matters: as a spoken
                    // line it needs no text, but as an answer its button does.
                    if (option.TID == 0)
                        Add(Severity::Error, file, 0, cell,
                            "offered as an answer after node " + std::to_string(node.NodeID) +
                                " but has no text: its button would read \"No such string : 0\"");
                    else if (!normal) // a Normal node's text is checked with the node itself
                        UseText(file, 0, cell, option.TID, option.Tags.value_or(std::vector<int32_t>{}));
                }
        }
    }

    void CheckScript(const std::string& name, const MessageJson& script) {
        const std::string file = Json(name);
        if (!script.Contents || script.Contents->empty()) {
            Add(Severity::Error, file, 0, "Contents", "the script has no nodes");
            return;
        }
        const auto& nodes = *script.Contents;
        // Points into the script's own node list, which stays unchanged during the check. emplace
        // keeps the first node of a repeated id, so links below resolve to the one that wins.
        std::unordered_map<int32_t, const MessageContentData*> byId;
        for (const MessageContentData& node : nodes) {
            const std::string cell = "node " + std::to_string(node.NodeID);
            if (node.NodeID == 0)
                Add(Severity::Error, file, 0, cell, "node id 0 means 'no current node'; use another id");
            if (!byId.emplace(node.NodeID, &node).second)
                Add(Severity::Error, file, 0, cell, "node id used twice in the script; the first one wins");
            const auto owner = m_NodeOwner.find(node.NodeID);
            // Compared with the script's ID, not with the row that led here. Node 500 in
            // conversations 7 and 8 is owned by 7, so the warning appears while checking 8.
            if (owner != m_NodeOwner.end() && owner->second != script.ID)
                Add(Severity::Warning, file, 0, cell,
                    "the same node id is in conversation " + std::to_string(owner->second) +
                        "; their MESSAGEOPTION events are one event");
            // Account 0 is let through here and is not looked up in the account table.
            if (node.Account != 0 && !AccountExists(node.Account))
                Add(Severity::Error, file, 0, cell + " Account",
                    "account " + std::to_string(node.Account) + " is not in the account table");
            const std::optional<MessageFrameType> frame =
                node.Frame ? ParseMessageFrameType(*node.Frame) : std::nullopt;
            if (!frame) {
                Add(Severity::Error, file, 0, cell + " Frame",
                    node.Frame ? "'" + *node.Frame + "' is not a frame kind" : "no frame");
                // The checks below depend on the frame. The node is already in byId, so links to
                // it are not reported as broken.
                continue;
            }
            // Tags are checked whatever the frame, also for frames whose text is not queued.
            if (node.Tags)
                CheckTags(file, 0, cell + " Tags", *node.Tags);
            // A Normal line needs a text, so TID 0 is queued as well and fails in CheckTexts
            // unless the table has a text 0.
            if (*frame == MessageFrameType::Normal)
                UseText(file, 0, cell + " TID", node.TID, node.Tags.value_or(std::vector<int32_t>{}));
            // A Like line may go without a text: TID 0 is accepted, and any other id must exist.
            if (*frame == MessageFrameType::Like && node.TID != 0)
                UseText(file, 0, cell + " TID", node.TID, node.Tags.value_or(std::vector<int32_t>{}));
            // The picture name is just noted. CheckPictures looks for the file later, and only
            // when the options ask for it.
            if (*frame == MessageFrameType::Image) {
                if (!node.ImageName || node.ImageName->empty())
                    Add(Severity::Error, file, 0, cell + " ImageName",
                        "an Image node without a picture name");
                else
                    m_ChatPictures.push_back({file, cell + " ImageName", *node.ImageName});
            }
            if (*frame == MessageFrameType::Period)
                Add(Severity::Warning, file, 0, cell + " Frame",
                    "Period lines are the engine's separators between scripts");
        }
        CheckAnswerTexts(file, nodes, byId);
        const MessageContentData* head = nullptr;
        int heads = 0;
        // Counts on after the first head but keeps that one: with heads on the second and third
        // nodes, head is the second and heads is 2.
        for (const MessageContentData& node : nodes)
            if (node.IsHead && heads++ == 0)
                head = &node;
        if (!head)
            Add(Severity::Error, file, 0, "IsHead", "no head node: the script never starts walking");
        else if (heads > 1)
            Add(Severity::Warning, file, 0, "IsHead",
                std::to_string(heads) + " head nodes; the first, node " + std::to_string(head->NodeID) +
                    ", wins");
        // head is null when the script has no head, hence the test before reading its account.
        if (head && head->Account == kPlayer)
            Add(Severity::Warning, file, 0, "node " + std::to_string(head->NodeID),
                "the head is a player line; the script starts by speaking for the player");
        // First finds links that lead nowhere, for each node, then judges lines that offer several
        // links.
        for (const MessageContentData& node : nodes) {
            for (int32_t link : node.Links.value_or(std::vector<int32_t>{}))
                if (!byId.contains(link))
                    Add(Severity::Error, file, 0, "node " + std::to_string(node.NodeID) + " Links",
                        "link to node " + std::to_string(link) + ", which the script does not have");
            // A player turn offers every link: each must be a player line, or the player picks a line
            // that someone else says.
            const auto links = node.Links.value_or(std::vector<int32_t>{});
            // The first link settles which rule applies. With links 10 and 11, if 10 is not a
            // player line there is one warning, as 11 is never followed; if 10 is a player line
            // and 11 is not, 11 is an error. If 10 does not exist, the remaining links are still
            // held to the player-line rule.
            if (links.size() > 1 && node.Account != kPlayer) {
                const auto first = byId.find(links[0]);
                if (first != byId.end() && first->second->Account != kPlayer)
                    Add(Severity::Warning, file, 0, "node " + std::to_string(node.NodeID) + " Links",
                        "only the first link is ever followed here: the walk passes this node by itself");
                else
                    for (int32_t link : links)
                        if (const auto other = byId.find(link);
                            other != byId.end() && other->second->Account != kPlayer)
                            Add(Severity::Error, file, 0, "node " + std::to_string(node.NodeID) + " Links",
                                "option node " + std::to_string(link) + " is not a player line");
            }
        }
        // Nodes the walk passes by itself must not lead back into their own chain.
        std::unordered_set<int32_t> cleared;
        // Follows the automatic walk from each node, not just from the head, because an answer can
        // enter a chain anywhere.
        for (const MessageContentData& start : nodes) {
            std::vector<int32_t> chain;
            std::unordered_set<int32_t> onChain;
            const MessageContentData* current = &start;
            // Stopping at a cleared node keeps the work small and reports each loop once. For A to
            // B to C and back to B, the walk from A reports B and clears all three, so the walks
            // from B and C add nothing.
            while (current && !cleared.contains(current->NodeID)) {
                if (!onChain.insert(current->NodeID).second) {
                    Add(Severity::Error, file, 0, "node " + std::to_string(current->NodeID),
                        "the walk loops through this node without the player ever answering");
                    break;
                }
                chain.push_back(current->NodeID);
                if (!current->HasLinks())
                    break;
                // The automatic walk takes the first link, so the others cannot close a loop here.
                const auto next = byId.find((*current->Links)[0]);
                // Going from another speaker to the player means waiting for an answer, which
                // breaks the chain. A player line after a player line is walked through and stays
                // part of it.
                if (next == byId.end() || (next->second->Account == kPlayer && current->Account != kPlayer))
                    break;
                current = next->second;
            }
            // Also clears a chain that ended in a loop; otherwise each later start on that loop
            // would report it again.
            cleared.insert(chain.begin(), chain.end());
        }
        // Nodes no link reaches from the head.
        if (head) {
            // Unlike the walk above, this follows every link, since any of them might be an
            // answer. Marking a node when it is taken off the stack keeps loops from running
            // forever.
            std::unordered_set<int32_t> seen;
            std::vector<int32_t> todo{head->NodeID};
            while (!todo.empty()) {
                const int32_t id = todo.back();
                todo.pop_back();
                if (!seen.insert(id).second)
                    continue;
                // A link to a missing node simply ends there; it has been reported already.
                if (const auto found = byId.find(id); found != byId.end())
                    for (int32_t link : found->second->Links.value_or(std::vector<int32_t>{}))
                        todo.push_back(link);
            }
            for (const MessageContentData& node : nodes)
                if (!seen.contains(node.NodeID))
                    Add(Severity::Warning, file, 0, "node " + std::to_string(node.NodeID),
                        "no link from the head reaches this node");
        }
    }

    void CheckTriggers() {
        const std::string file = Csv("Trigger");
        // A separate first pass over all rows, because a row may wait for a flag or special event
        // that a later row produces. The sets must be full before the second pass asks about them.
        for (const TriggerTableData& row : *T()._TriggerTable) {
            if (row.TargetType == TriggerType::FLAG)
                m_Raised.insert(row.TargetID);
            if (row.TargetType == TriggerType::SPECIAL)
                m_FiredSpecials.insert(row.TargetID);
            if (row.TargetType == TriggerType::POST)
                m_InsertedPosts.insert(row.TargetID);
            if (row.TargetType == TriggerType::MESSAGE)
                m_InsertedConversations.insert(row.TargetID);
        }
        for (const TriggerTableData& row : *T()._TriggerTable) {
            const int line = row.SourceLine;
            const std::string target = std::to_string(row.TargetID);
            // The target is what the row causes. It is checked apart from the event that sets the
            // row off, so one row can have a finding on each side.
            switch (row.TargetType) {
            case TriggerType::POST:
                if (!T()._PostTable->Contains(row.TargetID))
                    Add(Severity::Error, file, line, "TargetID",
                        "post " + target + " is not in the post table");
                break;
            case TriggerType::MESSAGE:
                if (!T()._MessageTable->Contains(row.TargetID))
                    Add(Severity::Error, file, line, "TargetID",
                        "conversation " + target + " is not in the conversation table");
                break;
            case TriggerType::SPECIAL:
                CheckSpecialTarget(line, row.TargetID);
                break;
            case TriggerType::FLAG:
                // A condition column holding 0 means that there is no condition, so raising flag 0
                // could not satisfy any.
                if (row.TargetID == 0)
                    Add(Severity::Error, file, line, "TargetID",
                        "flag 0 reads as 'no condition' and can never be tested");
                break;
            case TriggerType::MESSAGEOPTION:
            case TriggerType::LIKE:
                Add(Severity::Warning, file, line, "TargetType",
                    std::string(EnumName(row.TargetType)) + " as a target does nothing");
                break;
            }
            const std::string event = std::to_string(row.TriggerID);
            switch (row.TriggerType) {
            case TriggerType::POST:
            case TriggerType::LIKE:
                if (!T()._PostTable->Contains(row.TriggerID))
                    Add(Severity::Error, file, line, "TriggerID",
                        "post " + event + " is not in the post table; the row never fires");
                break;
            case TriggerType::MESSAGE:
                if (!T()._MessageTable->Contains(row.TriggerID))
                    Add(Severity::Error, file, line, "TriggerID",
                        "conversation " + event + " is not in the conversation table; the row never fires");
                break;
            case TriggerType::MESSAGEOPTION:
                // Node ids from all conversations share one index, because the row names just the
                // node and not the conversation it belongs to.
                if (!m_NodeOwner.contains(row.TriggerID))
                    Add(Severity::Error, file, line, "TriggerID",
                        "no script has node " + event + "; the row never fires");
                break;
            case TriggerType::FLAG:
                if (!m_Raised.contains(row.TriggerID))
                    Add(Severity::Warning, file, line, "TriggerID",
                        "no row raises flag " + event + "; the row never fires");
                break;
            case TriggerType::SPECIAL:
                // Besides the day starts and skip events, a special event happens only if some row
                // targets it.
                if (!IsEngineSpecial(row.TriggerID) && !m_FiredSpecials.contains(row.TriggerID))
                    Add(Severity::Warning, file, line, "TriggerID",
                        "nothing runs special event " + event + "; the row never fires");
                // Independent of the test above: a row waiting for 60105 gets this warning even
                // when another row runs 60105, and both warnings when none does.
                if (row.TriggerID >= 60101 && row.TriggerID <= 60199)
                    Add(Severity::Warning, file, line, "TriggerID",
                        "an ending makes no trigger walk; the row never fires");
                break;
            }
            // Both condition columns follow the same rule. With 12 in the first and 0 in the
            // second, just flag 12 is looked up; an unraised flag in either column is enough to
            // keep the row from firing.
            for (const auto& [cell, flag] : {std::pair{"GameConditionID", row.GameConditionID},
                                             {"GameConditionID2", row.GameConditionID2}})
                if (flag != 0 && !m_Raised.contains(flag))
                    Add(Severity::Error, file, line, cell,
                        "flag " + std::to_string(flag) +
                            " is read but no row raises it; the row never fires");
        }
    }

    // Day N starts with 60000 + N and its skip event is 60020 + N, for days 1 to 20. The ranges
    // touch, which is why a day 21 would start with 60021, day 1's skip event.
    static bool IsEngineSpecial(int32_t id) {
        // Day starts come from the day change, skip events from the composer.
        return (id >= 60001 && id <= 60040);
    }

    // Sorts the id into its range step by step: achievements, endings, other known specials, and
    // finally ids that make sense only if a trigger row waits for them.
    void CheckSpecialTarget(int line, int32_t id) {
        const std::string file = Csv("Trigger");
        // Does not return, so an id from 60060 to 60079 still goes through the tests below and may
        // get a second finding.
        if (id == 60060 || (id > 60060 && id < 60080))
            Add(Severity::Warning, file, line, "TargetID",
                "special " + std::to_string(id) +
                    " lets the story go past day 20: the next day would start with "
                    "60021, day 1's skip event; end the story with an ending from day 20's own events");
        // 0 means that the special completes no achievement. This stands before the range tests
        // because 60002 is both a day start and the special of achievement 1, whose row would
        // otherwise go unchecked.
        if (const int32_t achievement = PlayerController::AchievementOfSpecial(id); achievement != 0) {
            if (!T()._AchevementTable->Contains(achievement))
                Add(Severity::Error, file, line, "TargetID",
                    "special " + std::to_string(id) + " completes achievement " +
                        std::to_string(achievement) + ", which has no row");
            return;
        }
        if (id >= 60101 && id <= 60199) {
            // The ending's id is the distance from 60100, so special 60103 needs row 3 in the
            // ending table.
            if (!T()._EndingTable->Contains(id - 60100))
                Add(Severity::Error, file, line, "TargetID",
                    "ending " + std::to_string(id - 60100) + " has no row in the ending table");
            return;
        }
        if (id >= 60001 && id <= 60060)
            return;
        bool waited = false;
        // An id outside the known ranges still has a use as a private signal between rows, if one
        // row runs it and another waits for it.
        for (const TriggerTableData& row : *T()._TriggerTable)
            waited |= row.TriggerType == TriggerType::SPECIAL && row.TriggerID == id;
        if (!waited)
            Add(Severity::Warning, file, line, "TargetID",
                "special " + std::to_string(id) + " has no meaning and no row waits for it");
    }

    void CheckAchievementsAndEndings() {
        for (const AchievementTableData& row : *T()._AchevementTable) {
            UseText(Csv("Achievement"), row.SourceLine, "Name", row.Name, std::nullopt);
            UseText(Csv("Achievement"), row.SourceLine, "Description", row.Description, std::nullopt);
            // Achievement 1 hangs on 60002, and the others follow 60078 + id: 2 is 60080 and 16 is
            // 60094.
            const int32_t special = row.Id == 1 ? 60002 : 60078 + row.Id;
            // The range is tested first, as the computed special means nothing for other ids.
            // Achievement 1 is exempt from the second test because 60002 is day 2's start, which
            // needs no trigger row to run it.
            if (row.Id < 1 || row.Id > 16)
                Add(Severity::Error, Csv("Achievement"), row.SourceLine, "Id",
                    "no special event completes achievement " + std::to_string(row.Id) +
                        " (only 1 to 16 exist)");
            else if (row.Id != 1 && !m_FiredSpecials.contains(special))
                Add(Severity::Warning, Csv("Achievement"), row.SourceLine, "Id",
                    "no row runs special " + std::to_string(special) + "; achievement " +
                        std::to_string(row.Id) + " cannot be earned");
        }
        for (const EndingTableData& row : *T()._EndingTable) {
            const std::string file = Csv("Ending");
            // Walks the four text lists with their column names, so that a missing text is
            // reported under the right column. The texts carry no tags and are shown unformatted.
            for (const auto& [cell, list] : {std::pair{"CalenderText", &row.CalenderText},
                                             {"RoomText", &row.RoomText},
                                             {"LobbyText", &row.LobbyText},
                                             {"TrainText", &row.TrainText}})
                for (int32_t tid : *list)
                    UseText(file, row.SourceLine, cell, tid, std::nullopt);
            // The reverse of the check in CheckSpecialTarget: there a special lacks its ending
            // row, here an ending row lacks its special.
            if (!m_FiredSpecials.contains(60100 + row.Id))
                Add(Severity::Warning, file, row.SourceLine, "Id",
                    "no row runs special " + std::to_string(60100 + row.Id) +
                        "; the ending cannot be reached");
            if (!(row.CalenderAvailable || row.DoorAvailable || row.RoomAvailable || row.LobbyAvailable ||
                  row.GateAvailable || row.TrainAvailable))
                Add(Severity::Warning, file, row.SourceLine, "", "the ending shows no scene");
        }
    }

    void CheckFixedTexts() {
        // Three of these texts are formatted with one argument. The single tag 0 stands for it:
        // just the number of tags is compared later, and this list does not pass through
        // CheckTags, so 0 need not be an account.
        for (int32_t tid : {10002, 10003, 10004, 10005, 10006, 10007, 10008, 10018})
            UseText(Csv("LocalizationText"), 0, "", tid,
                    tid == 10002 || tid == 10008 || tid == 10018
                        ? std::optional<std::vector<int32_t>>(std::vector<int32_t>{0})
                        : std::nullopt);
        CheckTemplateTexts();
    }

    // The screen templates name their fixed labels by text id ("TextID" of a TextAdjustment);
    // a label whose id is not in the text table shows "No such string : " and the id.
    void CheckTemplateTexts() {
        const std::filesystem::path folder = m_Content.Folder() / "UIComponent";
        // With an error code the iterator does not throw: a missing folder gives an empty loop,
        // and so no templates and no finding.
        std::error_code error;
        std::vector<std::filesystem::path> templates;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.path().extension() == ".json")
                templates.push_back(entry.path());
        // Directory order is unspecified; sorting keeps the findings in the same order from run to
        // run.
        std::sort(templates.begin(), templates.end());
        static constexpr std::string_view kKey = "\"TextID\"";
        for (const std::filesystem::path& path : templates) {
            // Reads plain lines instead of parsing the JSON, which gives the line number for the
            // finding. It relies on the key and its value standing on one line, and takes the
            // first such key on each.
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const size_t at = line.find(kKey);
                if (at == std::string::npos)
                    continue;
                size_t p = line.find(':', at + kKey.size());
                if (p == std::string::npos)
                    continue;
                p = line.find_first_not_of(" \t", p + 1);
                int32_t tid = 0;
                // The number is read up to the first other character: "TextID": 10002, gives
                // 10002. A value that does not start with a number, such as a quoted one, is
                // skipped.
                if (p == std::string::npos ||
                    std::from_chars(line.data() + p, line.data() + line.size(), tid).ec != std::errc())
                    continue;
                if (tid != 0) // 0 leaves the label's own text
                    UseText("UIComponent/" + path.filename().string(), number, "TextID", tid, std::nullopt);
            }
        }
    }

    // Every text use: the text exists in both languages, its placeholders fit its tags, and
    // every emoji in it has a picture row.
    void CheckTexts() {
        const auto& emoji = T().EmojiAndUnicodeDictionary;
        std::unordered_set<std::u16string> keys;
        for (const auto& [text, image] : emoji) {
            // Keys are held as UTF-16 because CheckEmoji compares stretches of UTF-16 units, not
            // bytes.
            keys.insert(ToUtf16(text));
            m_EmojiPictures.push_back({Csv("Emoji"), "EmojiImageName", image});
        }
        // Shared by all uses and both languages, so a text shown in five places reports a missing
        // emoji once, at the first use.
        std::set<std::pair<int32_t, std::string>> emojiReported;
        for (const TextUse& use : m_TextUses) {
            const ContentData* row = T()._LocalizationTable->Find(use.Tid);
            const std::string what = "text " + std::to_string(use.Tid);
            if (!row) {
                Add(Severity::Error, use.File, use.Line, use.Cell,
                    what + " is not in " + Csv("LocalizationText"));
                // Without a row there are no language texts to examine.
                continue;
            }
            for (const auto& [language, name] :
                 {std::pair{SystemLanguage(41), "traditional Chinese"}, {SystemLanguage(10), "English"}}) {
                // Three forms of absence count alike: no entry for the language, an entry without
                // a value, and an empty string. The other language is still checked.
                const std::optional<std::string>* text = row->textDic.Find(language);
                if (!text || !*text || (*text)->empty()) {
                    Add(Severity::Error, use.File, use.Line, use.Cell,
                        what + " has no " + std::string(name) + " text (" + Csv("LocalizationText") + ":" +
                            std::to_string(row->SourceLine) + ")");
                    continue;
                }
                CheckPlaceholders(use, **text, name);
                CheckEmoji(use, **text, keys, emojiReported);
            }
        }
    }

    void CheckPlaceholders(const TextUse& use, const std::string& text, const char* language) {
        const std::string what = "text " + std::to_string(use.Tid) + " (" + language + ")";
        if (!use.Tags || use.Tags->empty()) {
            // Shown as it is: a text without tags is never formatted, braces and all.
            if (PlaceholderCount(text).value_or(1) > 0 && HasBraces(text))
                Add(Severity::Warning, use.File, use.Line, use.Cell,
                    what + " has placeholders but no tags; it is shown with its braces");
            return;
        }
        const std::optional<int> needed = PlaceholderCount(text);
        if (!needed) {
            Add(Severity::Error, use.File, use.Line, use.Cell,
                what + " is not a valid format (a lone brace); write {{ or }} for a brace");
            return;
        }
        const int tags = int(use.Tags->size());
        // Too many tags are as wrong as too few. "{0} and {2}" needs three, so two tags give an
        // error even though the text has just two placeholders.
        if (*needed != tags)
            Add(Severity::Error, use.File, use.Line, use.Cell,
                what + " has " + std::to_string(*needed) + " placeholder" + (*needed == 1 ? "" : "s") +
                    " but " + std::to_string(tags) + " tag" + (tags == 1 ? "" : "s"));
    }

    void CheckEmoji(const TextUse& use, const std::string& text,
                    const std::unordered_set<std::u16string>& keys,
                    std::set<std::pair<int32_t, std::string>>& reported) {
        // Positions and lengths below count UTF-16 units, in which most emoji take two and some
        // symbols, such as U+2B50, take one.
        const std::u16string units = ToUtf16(text);
        for (size_t i = 0; i < units.size();) {
            size_t taken = 0;
            // The order is 4, 2, 3, 1, not longest first: where both a 2-unit and a 3-unit key
            // fit, the 2-unit one is taken. Changing the order changes what is left over to be
            // reported.
            for (size_t length : {4u, 2u, 3u, 1u})
                if (i + length <= units.size() && keys.contains(units.substr(i, length))) {
                    taken = length;
                    break;
                }
            // A key that matched has a row, so all its units are passed at once and none is judged
            // alone.
            if (taken) {
                i += taken;
                continue;
            }
            uint32_t cp = units[i];
            size_t length = 1;
            if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < units.size()) {
                // Joins a surrogate pair into one code point. For D83D DE00: 0x3D shifted by 10 is
                // 0xF400, plus 0x200 and 0x10000 gives 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                length = 2;
            }
            if (IsEmojiCodePoint(cp)) {
                char hex[16];
                std::snprintf(hex, sizeof hex, "U+%04X", cp);
                if (reported.emplace(use.Tid, hex).second)
                    Add(Severity::Error, use.File, use.Line, use.Cell,
                        "text " + std::to_string(use.Tid) + " uses the emoji " + hex +
                            ", which has no row in " + Csv("Emoji"));
            }
            // Passes the whole character; a step of one unit would look at the second half of a
            // pair as if it were a character.
            i += length;
        }
    }

    // Events that set off other events through trigger rows, without the player, must not lead
    // back to themselves: the walk would recurse without end.
    void CheckEventCycles() {
        // Groups the rows by the event that sets them off, so the search finds an event's
        // consequences in one lookup.
        std::unordered_map<uint64_t, std::vector<const TriggerTableData*>> rows;
        for (const TriggerTableData& row : *T()._TriggerTable)
            rows[EventKey(row.TriggerType, row.TriggerID)].push_back(&row);
        // The events a row causes with no act of the player. An event that waits for the player
        // must stay out, or ordinary story loops through answers would count as endless walks.
        auto next = [&](const TriggerTableData& row) {
            std::vector<std::pair<TriggerType, int32_t>> out;
            switch (row.TargetType) {
            case TriggerType::SPECIAL:
                // An ending makes no trigger walk, so nothing can follow from it.
                if (row.TargetID < 60101 || row.TargetID > 60199)
                    out.emplace_back(TriggerType::SPECIAL, row.TargetID);
                break;
            case TriggerType::POST:
                // A post by the player waits to be published, so inserting it causes no event by
                // itself. Posts by other accounts count at once.
                if (const PostTableData* post = T()._PostTable->Find(row.TargetID);
                    post && post->AccountID != kPlayer)
                    out.emplace_back(TriggerType::POST, row.TargetID);
                break;
            case TriggerType::FLAG:
                out.emplace_back(TriggerType::FLAG, row.TargetID);
                break;
            case TriggerType::MESSAGE:
                // Starting a conversation causes an event for each line walked before the first
                // answer. AutoWalk adds the conversation's end event to out itself if the walk
                // gets that far.
                if (const MessageJson* script = m_Content.ScriptOf(row.TargetID); script && script->Contents)
                    for (int32_t node : AutoWalk(*script, out))
                        out.emplace_back(TriggerType::MESSAGEOPTION, node);
                break;
            default:
                break;
            }
            return out;
        };
        // Open marks an event on the current path, Done one whose consequences are all explored;
        // an unvisited event has no mark. Meeting an Open event means a cycle, while meeting a
        // Done one is just a second way to it.
        enum class Mark { Open, Done };
        std::unordered_map<uint64_t, Mark> marks;
        std::vector<std::pair<TriggerType, int32_t>> path;
        std::set<int> reportedLines;
        // Depth-first search. path lists the Open events in order, so that the message can spell
        // out the loop.
        std::function<void(TriggerType, int32_t)> visit = [&](TriggerType kind, int32_t id) {
            const uint64_t key = EventKey(kind, id);
            marks[key] = Mark::Open;
            path.emplace_back(kind, id);
            if (const auto found = rows.find(key); found != rows.end())
                for (const TriggerTableData* row : found->second)
                    for (const auto& [k, i] : next(*row)) {
                        // Looked up anew for each event, because a recursive visit adds marks and
                        // may invalidate earlier iterators.
                        const auto mark = marks.find(EventKey(k, i));
                        if (mark == marks.end()) {
                            visit(k, i);
                        } else if (mark->second == Mark::Open &&
                                   reportedLines.insert(row->SourceLine).second) {
                            std::string loop;
                            bool on = false;
                            for (const auto& [pk, pi] : path) {
                                // Turns on at the event the cycle returns to, which drops the way
                                // leading up to it. With path A, B, C and a row from C to B, the
                                // message reads B -> C -> B.
                                on |= pk == k && pi == i;
                                if (on)
                                    loop += EventName(pk, pi) + " -> ";
                            }
                            Add(Severity::Error, Csv("Trigger"), row->SourceLine, "TargetID",
                                "event cycle: " + loop + EventName(k, i) + "; the walk would never end");
                        }
                    }
            path.pop_back();
            marks[key] = Mark::Done;
        };
        // Events without rows need no start of their own: nothing follows from them, so they
        // cannot be part of a cycle.
        for (const TriggerTableData& row : *T()._TriggerTable)
            if (!marks.contains(EventKey(row.TriggerType, row.TriggerID)))
                visit(row.TriggerType, row.TriggerID);
    }

    // Day 20 is the last day: nothing on it may end the day (the next day, 21, would start with
    // 60021, which is day 1's skip event), and something on it should reach an ending. What can
    // happen on day 20 is everything its start and its skip event can set off, with every
    // answer of every conversation they start (conditions ignored).
    void CheckDayTwenty() {
        std::unordered_map<uint64_t, std::vector<const TriggerTableData*>> rows;
        for (const TriggerTableData& row : *T()._TriggerTable)
            rows[EventKey(row.TriggerType, row.TriggerID)].push_back(&row);
        std::unordered_set<uint64_t> seen;
        // 60020 starts day 20 and 60040 is its skip event; the search spreads from these two.
        std::vector<std::pair<TriggerType, int32_t>> todo{{TriggerType::SPECIAL, 60020},
                                                          {TriggerType::SPECIAL, 60040}};
        bool ending = false;
        std::set<int> reported;
        while (!todo.empty()) {
            const auto [kind, id] = todo.back();
            todo.pop_back();
            // Each event is expanded once, so the search ends even if the rows form a cycle.
            if (!seen.insert(EventKey(kind, id)).second)
                continue;
            const auto found = rows.find(EventKey(kind, id));
            if (found == rows.end())
                continue;
            for (const TriggerTableData* row : found->second) {
                const int32_t target = row->TargetID;
                switch (row->TargetType) {
                case TriggerType::SPECIAL:
                    // The break leaves the switch, so an ending is noted but not followed any
                    // further.
                    if (target >= 60101 && target <= 60199) {
                        ending = true;
                        break;
                    }
                    // Covers 60041 to 60059. 60060 is left out here because CheckSpecialTarget
                    // warns about it on any day. The event is still followed afterwards, as other
                    // rows may wait for it.
                    if (target >= 60041 && target <= 60060 && target != 60060 &&
                        reported.insert(row->SourceLine).second)
                        Add(Severity::Warning, Csv("Trigger"), row->SourceLine, "TargetID",
                            "this can run on day 20 and end the day (special " + std::to_string(target) +
                                "); day 21 would start with 60021, day 1's skip event");
                    todo.emplace_back(TriggerType::SPECIAL, target);
                    break;
                case TriggerType::POST:
                    // The player may like a post that appears, so both events are taken as
                    // possible, whoever wrote the post.
                    todo.emplace_back(TriggerType::POST, target);
                    todo.emplace_back(TriggerType::LIKE, target);
                    break;
                case TriggerType::FLAG:
                    todo.emplace_back(TriggerType::FLAG, target);
                    break;
                case TriggerType::MESSAGE:
                    // Assumes that the conversation can reach its end and that each of its nodes
                    // can be passed. This may include more than real play allows, but misses no
                    // answer.
                    todo.emplace_back(TriggerType::MESSAGE, target);
                    if (const MessageJson* script = m_Content.ScriptOf(target); script && script->Contents)
                        for (const MessageContentData& node : *script->Contents)
                            todo.emplace_back(TriggerType::MESSAGEOPTION, node.NodeID);
                    break;
                default:
                    break;
                }
            }
        }
        // Only a story that has a day 20 needs its ending there.
        if (!ending && rows.contains(EventKey(TriggerType::SPECIAL, 60020)))
            Add(Severity::Warning, Csv("Trigger"), 0, "",
                "nothing that day 20 starts reaches an ending (60101 and up); the story would stop on day 20 "
                "with no way on");
    }

    // The nodes a script's start walks through by itself, head first; adds its end event when
    // the walk runs out of links.
    std::vector<int32_t> AutoWalk(const MessageJson& script,
                                  std::vector<std::pair<TriggerType, int32_t>>& out) const {
        std::vector<int32_t> walked;
        const auto& nodes = *script.Contents;
        // Returns the first node with the id, the same one that wins in CheckScript when an id is
        // repeated.
        auto find = [&](int32_t id) -> const MessageContentData* {
            for (const MessageContentData& node : nodes)
                if (node.NodeID == id)
                    return &node;
            return nullptr;
        };
        const MessageContentData* current = nullptr;
        for (const MessageContentData& node : nodes)
            if (node.IsHead) {
                current = &node;
                break;
            }
        // Stops a script that loops into itself; CheckScript has reported that loop already.
        std::unordered_set<int32_t> seen;
        while (current && seen.insert(current->NodeID).second) {
            walked.push_back(current->NodeID);
            // Only a line without links ends the conversation. A walk that stops at an answer or
            // at a broken link adds no end event.
            if (!current->HasLinks()) {
                out.emplace_back(TriggerType::MESSAGE, script.ID);
                break;
            }
            const MessageContentData* next = find((*current->Links)[0]);
            if (!next || (next->Account == kPlayer && current->Account != kPlayer))
                break;
            current = next;
        }
        return walked;
    }

    // Content that no event can bring into the game.
    void CheckReach() {
        // Tests for a row that inserts the content, not whether that row can fire; a row that
        // never fires is reported by CheckTriggers.
        for (const PostTableData& row : *T()._PostTable)
            if (!m_InsertedPosts.contains(row.Id))
                Add(Severity::Warning, Csv("Post"), row.SourceLine, "Id",
                    "no trigger row inserts post " + std::to_string(row.Id));
        for (const MessageTableData& row : *T()._MessageTable)
            if (!m_InsertedConversations.contains(row.Id))
                Add(Severity::Warning, Csv("Message"), row.SourceLine, "Id",
                    "no trigger row starts conversation " + std::to_string(row.Id));
        bool anyEnding = false;
        // Looks at the specials that rows run, whether or not the ending has a row of its own.
        for (int32_t special : m_FiredSpecials)
            anyEnding |= special >= 60101 && special <= 60199;
        if (!anyEnding)
            Add(Severity::Warning, Csv("Trigger"), 0, "",
                "no row runs an ending (60101 and up); the story never ends");
    }

    void CheckPictures() {
        // Optional, since it needs the asset folders and not just the content.
        if (!m_Options.CheckPictures)
            return;
        const engine::ResourceStore& store = m_Content.Store();
        auto exists = [&](const std::string& path) { return store.Exists(path, {"png", "svg", "jpg"}); };
        // A post without a picture name is fine; one that names a picture must have it.
        for (const PostTableData& row : *T()._PostTable)
            if (row.ImageName && !row.ImageName->empty() && !exists("Post/" + *row.ImageName))
                Add(Severity::Error, Csv("Post"), row.SourceLine, "ImageName",
                    "Post/" + *row.ImageName + " is not in the asset folders");
        for (const Picture& picture : m_ChatPictures)
            if (!exists("MessageImage/" + picture.Name))
                Add(Severity::Error, picture.File, 0, picture.Cell,
                    "MessageImage/" + picture.Name + " is not in the asset folders");
        for (const Picture& picture : m_EmojiPictures)
            if (!exists("Emoji/" + picture.Name))
                Add(Severity::Error, picture.File, 0, picture.Cell,
                    "Emoji/" + picture.Name + " is not in the asset folders");
        for (const AchievementTableData& row : *T()._AchevementTable) {
            char name[32];
            // The id is padded to three digits: 7 becomes Achievement007. A missing icon is a
            // warning, not an error, because the default picture takes its place.
            std::snprintf(name, sizeof name, "Achievement/Achievement%03d", row.Id);
            if (!exists(name))
                Add(Severity::Warning, Csv("Achievement"), row.SourceLine, "Id",
                    std::string(name) + " is missing; the default icon shows");
        }
        for (const AccountTableData& row : *T()._AccountTable) {
            // The player's account is not expected to have a numbered avatar picture.
            if (row.Id == kPlayer)
                continue;
            char name[32];
            std::snprintf(name, sizeof name, "AvatarIcon/Avatar%03d", row.Id);
            if (!exists(name))
                Add(Severity::Warning, Csv("Account"), row.SourceLine, "Id",
                    std::string(name) + " is missing; the default avatar shows");
        }
        for (const char* folder : {"Post", "MessageImage", "Emoji", "AvatarIcon", "Achievement"})
            if (!exists(std::string(folder) + "/Default"))
                Add(Severity::Warning, std::string(folder) + "/", 0, "",
                    "the folder has no Default picture to stand in for a missing one");
    }

    // A picture to look for later, with the place that named it. Name has neither folder nor
    // extension; CheckPictures adds both.
    struct Picture {
        std::string File;
        std::string Cell;
        std::string Name;
    };

    const ContentSet& m_Content;
    const LintOptions& m_Options;
    std::vector<Diagnostic> m_Out;
    std::vector<TextUse> m_TextUses;
    std::vector<Picture> m_ChatPictures;
    std::vector<Picture> m_EmojiPictures;
    // Holds the first conversation when several use the same node id.
    std::unordered_map<int32_t, int32_t> m_NodeOwner; // node id -> conversation id
    // Filled by the first pass of CheckTriggers from what the rows target, without regard to
    // whether a row can fire.
    std::unordered_set<int32_t> m_Raised, m_FiredSpecials, m_InsertedPosts, m_InsertedConversations;
};

} // namespace

// The linter is a temporary that lives for this one call, so its references to content and options
// stay valid throughout.
std::vector<Diagnostic> Lint(const ContentSet& content, const LintOptions& options) {
    return Linter(content, options).Run();
}

int CountOf(const std::vector<Diagnostic>& diagnostics, Diagnostic::Severity level) {
    return int(std::count_if(diagnostics.begin(), diagnostics.end(),
                             [&](const Diagnostic& d) { return d.Level == level; }));
}

} // namespace game::authoring
