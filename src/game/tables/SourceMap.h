// Where the story source wrote each generated row and script node, read from SourceMap.json
// beside the content (written by the story build). Content made another way has no map, and
// every lookup then answers nothing.
#pragma once

#include "engine/resources/ResourceStore.h"
#include "game/tables/TableError.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SourceMap {
public:
    // The map of the content in this store; nothing when it has none or it does not parse.
    static std::optional<SourceMap> Load(const engine::ResourceStore& store);
    static std::optional<SourceMap> Parse(std::string_view json);

    // "tools/story/days_a.py:88" for a 1-based line of a table ("Post"), or "" when unknown.
    std::string OfRow(std::string_view table, int line) const;
    // The same for a node of a script (file name without folder and extension).
    std::string OfNode(std::string_view script, int32_t nodeId) const;
    // For a place as the tools name it: "CSV/Post.csv" and a line, or "MessageJson/X.json" and a
    // cell that starts "node N".
    std::string Of(std::string_view file, int line, std::string_view cell) const;

private:
    struct Place {
        int File = -1;
        int Line = 0;
    };
    std::string Name(const Place& place) const;

    std::vector<std::string> m_Files;
    std::map<std::string, std::vector<Place>, std::less<>> m_Rows; // [0] is line 2
    std::map<std::string, std::map<int32_t, Place>, std::less<>> m_Nodes;
};

// " (written at tools/story/days_a.py:88)" when the store's map knows the place, else "".
std::string WrittenAtNote(const engine::ResourceStore& store, std::string_view file, int line,
                          std::string_view cell = {});
// A table fault's message followed by that note: what the game shows when content fails to load.
std::string MessageWithSource(const engine::ResourceStore& store, const TableError& error);

} // namespace game
