/*
 * Draws the story's trigger table as a Graphviz DOT graph, with events as nodes and table rows as
 * edges. Builder first places nodes by walking the table from each day's start, then turns rows
 * into edges, and last writes one cluster per day. Source, Target and their helpers return a
 * node's id and declare it on the way through Declare, so merely asking for an id adds the node to
 * the graph. The order is therefore fixed: flag names, placing, edges, clusters.
 */
#include "game/authoring/StoryGraph.h"

#include "engine/core/ParseInteger.h"

#include <fstream>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

namespace game::authoring {

namespace {

// Makes a text fit inside a quoted DOT string: quotes and backslashes get a backslash in front,
// and a real line break becomes the two characters \n, which DOT draws as a new line.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (c == '\n') {
            out += "\\n";
            continue;
        }
        out += c;
    }
    return out;
}

// Cuts a text to about n code points, at a UTF-8 boundary.
std::string Short(std::string_view text, size_t n) {
    // Bytes of the form 10xxxxxx continue a character, so only the others are counted, and the
    // loop stops on the first byte of character n + 1. With n = 2, a text of three 3-byte
    // characters is cut at byte 6 and gets the ellipsis; a text of exactly n characters stays
    // whole.
    size_t points = 0, i = 0;
    for (; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && points++ == n)
            break;
    return std::string(text.substr(0, i)) + (i < text.size() ? "…" : "");
}

class Builder {
public:
    Builder(const ContentSet& content, const GraphOptions& options)
        : m_Content(content), m_Options(options) {}

    std::string Build() {
        const TableController& t = m_Content.Tables();
        // The placing and the edge loop both dereference this table, so without it the answer is
        // an empty but valid graph.
        if (!t._TriggerTable)
            return "digraph story {}\n";
        // Names are read before any node is declared, because a label is fixed at its node's first
        // declaration and a flag placed earlier would lack its name.
        ReadFlagNames();
        PlaceByDay();
        std::string edges;
        for (const TriggerTableData& row : *t._TriggerTable) {
            // Both ends are declared even when the edge is then left out. A node the placing never
            // reached is thereby added with day 0 and ends up in the "not placed" cluster.
            const std::string from = Source(row.TriggerType, row.TriggerID);
            const std::string to = Target(row.TargetType, row.TargetID);
            if (from.empty() || to.empty() || !Shown(from) || !Shown(to))
                continue;
            std::string label;
            // A condition of 0 means none. Two flags give a label such as "if 70101 & 70102", and
            // a dashed edge marks a row that depends on flags.
            for (int32_t flag : {row.GameConditionID, row.GameConditionID2})
                if (flag)
                    label += (label.empty() ? "if " : " & ") + std::to_string(flag);
            edges += "  \"" + from + "\" -> \"" + to + "\"";
            if (!label.empty())
                edges += " [label=\"" + label + "\", style=dashed]";
            edges += ";\n";
        }
        if (m_Options.ScriptNodes)
            edges = ScriptLinks() + edges;
        std::string out = "digraph story {\n  rankdir=LR;\n  node [fontname=\"Noto Sans CJK TC\", "
                          "fontsize=10];\n  edge [fontname=\"Noto Sans CJK TC\", fontsize=9];\n";
        // Grouped only after all edges are built, since building them, script links included, can
        // still declare nodes. The sorted maps give the same output for the same content.
        std::map<int, std::vector<std::string>> byDay;
        for (const auto& [id, day] : m_Day)
            byDay[day].push_back(id);
        for (const auto& [day, ids] : byDay) {
            if (m_Options.OnlyDay && day != m_Options.OnlyDay)
                continue;
            out += "  subgraph cluster_day" + std::to_string(day) + " {\n    label=\"" +
                   (day > 0 ? "day " + std::to_string(day) : std::string("not placed")) + "\";\n";
            for (const std::string& id : ids)
                out += "    \"" + id + "\" [" + m_Attributes[id] + "];\n";
            out += "  }\n";
        }
        return out + edges + "}\n";
    }

private:
    // A missing table, row or language entry gives an empty text, so callers can join the result
    // without a test.
    std::string English(int32_t tid) const {
        const auto& table = m_Content.Tables()._LocalizationTable;
        const ContentData* row = table ? table->Find(tid) : nullptr;
        const std::optional<std::string>* text = row ? row->textDic.Find(SystemLanguage(10)) : nullptr;
        return text && *text ? **text : "";
    }

    // The graph node that stands for an event's source, declared with its label on first use.
    std::string Source(TriggerType kind, int32_t id) {
        switch (kind) {
        case TriggerType::SPECIAL:
            return Special(id);
        case TriggerType::POST:
        // A post and its like share the node "post" + id, so edges from both leave the same place.
        // Whichever is declared first settles the label and colour.
        case TriggerType::LIKE:
            return Declare("post" + std::to_string(id),
                           std::string(kind == TriggerType::LIKE ? "like of " : "") + PostLabel(id),
                           kind == TriggerType::LIKE ? "shape=note, color=pink" : "shape=note");
        // The end of a conversation is a node of its own, apart from the "chat" node that Target
        // returns for its start.
        case TriggerType::MESSAGE:
            return Declare("end" + std::to_string(id), "end of " + ScriptName(id),
                           "shape=box, style=rounded");
        case TriggerType::MESSAGEOPTION:
            // With script nodes on, an option is its own node. Otherwise it is folded into the
            // conversation that owns it, and an id that no loaded conversation contains is drawn
            // in red.
            if (m_Options.ScriptNodes)
                return NodeId(id);
            if (const auto owner = m_NodeOwner.find(id); owner != m_NodeOwner.end())
                return Declare("chat" + std::to_string(owner->second), ScriptName(owner->second),
                               "shape=box");
            return Declare("node" + std::to_string(id), "node " + std::to_string(id), "shape=box, color=red");
        case TriggerType::FLAG: {
            std::string label = "flag " + std::to_string(id);
            if (const auto name = m_FlagNames.find(id); name != m_FlagNames.end())
                label += "\\n" + Escape(name->second);
            return Declare("flag" + std::to_string(id), label, "shape=diamond");
        }
        }
        return {};
    }

    // Flag names from the story bible beside the tables (STORY.md in the content folder), from
    // its table rows that start with a flag id: "| 70101 | Cate.W1 | ... |".
    void ReadFlagNames() {
        // A missing file simply yields no lines, and the flags are then labelled by number alone.
        std::ifstream in(m_Content.Folder() / "STORY.md");
        for (std::string line; std::getline(in, line);) {
            if (!line.starts_with("| "))
                continue;
            const size_t idEnd = line.find(" |", 2);
            if (idEnd == std::string::npos)
                continue;
            // In "| 70101 | Cate.W1 |" idEnd is 7, so the id is the 5 characters from 2 and the
            // name starts at 10. Heading rows fall out here because their first cell is no number.
            const std::optional<int> id = engine::ParseInteger<int>(line.substr(2, idEnd - 2));
            if (!id || *id < 0)
                continue;
            const size_t nameEnd = line.find(" |", idEnd + 3);
            if (nameEnd == std::string::npos)
                continue;
            // emplace keeps the first name found for an id; later rows with the same id change
            // nothing.
            m_FlagNames.emplace(*id, line.substr(idEnd + 3, nameEnd - idEnd - 3));
        }
    }

    std::string Target(TriggerType kind, int32_t id) {
        switch (kind) {
        case TriggerType::SPECIAL:
            return Special(id);
        case TriggerType::POST:
            return Source(TriggerType::POST, id);
        case TriggerType::MESSAGE:
            // With script nodes on, the edge points at the first head node, where the conversation
            // begins. A script that is not loaded or has no head falls back to the single
            // conversation node.
            if (m_Options.ScriptNodes)
                if (const MessageJson* script = m_Content.ScriptOf(id); script && script->Contents)
                    for (const MessageContentData& node : *script->Contents)
                        if (node.IsHead)
                            return NodeId(node.NodeID);
            return Declare("chat" + std::to_string(id), ScriptName(id), "shape=box");
        case TriggerType::FLAG:
            return Source(TriggerType::FLAG, id);
        default:
            // Options and likes are things the player does, so a row aimed at one has no target
            // node and Build draws no edge for it.
            return {};
        }
    }

    std::string Special(int32_t id) {
        std::string label = "special " + std::to_string(id), shape = "shape=ellipse";
        // The offset from each range's base gives the number: 60003 is "day 3 starts", 60023 "day
        // 3: no post", 60043 "day 3 is over" and 60101 "ENDING 1". Ids outside the ranges keep the
        // plain "special" label.
        if (id >= 60001 && id <= 60020)
            label = "day " + std::to_string(id - 60000) + " starts", shape = "shape=house";
        else if (id >= 60021 && id <= 60040)
            label = "day " + std::to_string(id - 60020) + ": no post";
        else if (id >= 60041 && id <= 60060)
            label = "day " + std::to_string(id - 60040) + " is over", shape = "shape=invhouse";
        else if (id >= 60101 && id <= 60199)
            label = "ENDING " + std::to_string(id - 60100),
            shape = "shape=doubleoctagon, style=filled, fillcolor=gold";
        // Ids from 60080 map to achievements by subtracting 60078, so 60080 is 2 and 60094 is 16.
        // 60002 also lies in the day range and keeps its "day 2 starts" label.
        if (id == 60002 || (id >= 60080 && id <= 60094)) {
            const int n = id == 60002 ? 1 : id - 60078;
            if (id != 60002)
                label = "achievement " + std::to_string(n),
                shape = "shape=star, style=filled, fillcolor=lightyellow";
        }
        return Declare("special" + std::to_string(id), label, shape);
    }

    std::string NodeId(int32_t node) {
        const auto owner = m_NodeOwner.find(node);
        const std::string text = owner == m_NodeOwner.end() ? "" : m_NodeText[node];
        return Declare("n" + std::to_string(node), std::to_string(node) + ": " + text,
                       "shape=box, fontsize=8");
    }

    std::string PostLabel(int32_t id) const {
        std::string label = "post " + std::to_string(id);
        if (const auto& ctx = m_Content.Tables()._PostContextTable)
            for (const PostContextTableData& row : *ctx)
                if (row.RefPostID == id && row.Order == 1)
                    label += "\\n" + Escape(Short(English(row.PostContentTID), 28));
        return label;
    }

    std::string ScriptName(int32_t conversation) const {
        const auto& table = m_Content.Tables()._MessageTable;
        const MessageTableData* row = table ? table->Find(conversation) : nullptr;
        return row && row->MessageFileName ? *row->MessageFileName + " (" + std::to_string(conversation) + ")"
                                           : "conversation " + std::to_string(conversation);
    }

    // The first call for an id wins; label and attributes of later calls are ignored. Day 0 means
    // not placed, and emplace leaves a day that is already set alone.
    std::string Declare(const std::string& id, const std::string& label, const std::string& attributes) {
        if (!m_Attributes.contains(id)) {
            m_Attributes[id] = "label=\"" + label + "\", " + attributes;
            m_Day.emplace(id, 0);
        }
        return id;
    }

    // OnlyDay 0 shows everything. For a chosen day, nodes of other days and unplaced ones are
    // hidden, and an edge needs both its ends shown.
    bool Shown(const std::string& id) const {
        if (!m_Options.OnlyDay)
            return true;
        const auto found = m_Day.find(id);
        return found != m_Day.end() && found->second == m_Options.OnlyDay;
    }

    // Gives each graph node the first day whose start can bring it in (conditions ignored).
    void PlaceByDay() {
        const TableController& t = m_Content.Tables();
        std::unordered_map<uint64_t, std::vector<const TriggerTableData*>> rows;
        auto key = [](TriggerType kind, int32_t id) {
            // Kind in the upper 32 bits, id in the lower. The id goes through uint32_t first so
            // that a negative one cannot spread its sign bits over the kind.
            return (uint64_t(uint32_t(kind)) << 32) | uint32_t(id);
        };
        for (const TriggerTableData& row : *t._TriggerTable)
            rows[key(row.TriggerType, row.TriggerID)].push_back(&row);
        if (t._MessageTable)
            for (const MessageTableData& row : *t._MessageTable)
                if (const MessageJson* script = m_Content.ScriptOf(row.Id); script && script->Contents)
                    for (const MessageContentData& node : *script->Contents) {
                        // The owners and texts must be filled before the walk below, because
                        // Source and NodeId read them when they declare a node. A node id found in
                        // several conversations stays with the first.
                        m_NodeOwner.emplace(node.NodeID, row.Id);
                        const std::string frame = node.Frame.value_or("");
                        m_NodeText[node.NodeID] =
                            frame == "Image" || frame == "0"
                                ? "[picture " + Escape(node.ImageName.value_or("")) + "]"
                            : frame == "Like" || frame == "2"  ? std::string("[like]")
                            : frame == "Empty" || frame == "4" ? std::string("(junction)")
                                                               : Escape(Short(English(node.TID), 24));
                    }
        // Days run upwards and a day is only written over 0, so each node keeps the earliest one
        // that reaches it. Day 3 starts from specials 60003 and 60023, its beginning and its
        // skipped post.
        for (int day = 1; day <= 20; ++day) {
            std::vector<std::pair<TriggerType, int32_t>> todo{{TriggerType::SPECIAL, 60000 + day},
                                                              {TriggerType::SPECIAL, 60020 + day}};
            std::set<uint64_t> seen;
            while (!todo.empty()) {
                auto [kind, id] = todo.back();
                todo.pop_back();
                // Rows can lead back to an event already handled, and this check is what ends the
                // walk. The set is new for each day.
                if (!seen.insert(key(kind, id)).second)
                    continue;
                const auto found = rows.find(key(kind, id));
                if (found == rows.end())
                    continue; // an event no row waits for draws nothing
                const std::string source = Source(kind, id);
                if (m_Day[source] == 0)
                    m_Day[source] = day;
                for (const TriggerTableData* row : found->second) {
                    const std::string target = Target(row->TargetType, row->TargetID);
                    if (!target.empty() && m_Day[target] == 0)
                        m_Day[target] = day;
                    switch (row->TargetType) {
                    case TriggerType::SPECIAL:
                    case TriggerType::POST:
                    case TriggerType::FLAG:
                        todo.emplace_back(row->TargetType, row->TargetID);
                        // Once a post is in the feed it can be liked, so its like event counts as
                        // reachable on the same day.
                        if (row->TargetType == TriggerType::POST)
                            todo.emplace_back(TriggerType::LIKE, row->TargetID);
                        break;
                    case TriggerType::MESSAGE:
                        // A started conversation is assumed to be able to reach its end and every
                        // one of its nodes, whichever answers the player picks.
                        todo.emplace_back(TriggerType::MESSAGE, row->TargetID);
                        if (const MessageJson* script = m_Content.ScriptOf(row->TargetID);
                            script && script->Contents)
                            for (const MessageContentData& node : *script->Contents) {
                                todo.emplace_back(TriggerType::MESSAGEOPTION, node.NodeID);
                                // Nodes are placed here directly because one that no row waits for
                                // is skipped above before it gets a day. The option is tested
                                // first, since calling NodeId would otherwise add script nodes to
                                // a graph drawn without them.
                                if (m_Options.ScriptNodes && m_Day[NodeId(node.NodeID)] == 0)
                                    m_Day[NodeId(node.NodeID)] = day;
                            }
                        break;
                    default:
                        break;
                    }
                }
            }
        }
    }

    // Goes through every loaded script, including those no conversation row names. Their nodes
    // have no owner, so they show an id without text and stay unplaced.
    std::string ScriptLinks() {
        std::string out;
        for (const auto& [name, script] : m_Content.Scripts())
            if (script.Json && script.Json->Contents)
                for (const MessageContentData& node : *script.Json->Contents)
                    for (int32_t link : node.Links.value_or(IdList{})) {
                        const std::string from = NodeId(node.NodeID), to = NodeId(link);
                        if (Shown(from) && Shown(to))
                            out += "  \"" + from + "\" -> \"" + to + "\" [color=gray];\n";
                    }
        return out;
    }

    const ContentSet& m_Content;
    const GraphOptions& m_Options;
    // Node id to its DOT attributes; Declare adds the same id to m_Day, which Build walks to write
    // the nodes.
    std::map<std::string, std::string> m_Attributes;
    std::map<std::string, int> m_Day;
    std::unordered_map<int32_t, int32_t> m_NodeOwner;
    std::unordered_map<int32_t, std::string> m_NodeText;
    std::map<int32_t, std::string> m_FlagNames;
};

} // namespace

std::string StoryGraphDot(const ContentSet& content, const GraphOptions& options) {
    // A fresh Builder for each call, because its maps fill up during Build and are never cleared.
    // It holds references only, so content and options must last until the string is returned.
    return Builder(content, options).Build();
}

} // namespace game::authoring
