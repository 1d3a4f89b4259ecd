/*
 * Parses the source map JSON into three linked parts: a list of file names, places per table row
 * and places per script node. A place holds an index into the file list, so lookups end in Name,
 * which turns it into "file:line". Parsing is lenient below the top level: a bad entry becomes an
 * unknown place or is skipped, and its lookup gives an empty string. The free functions at the end
 * append the answer to fault messages.
 */
#include "game/tables/SourceMap.h"

#include "engine/core/ParseInteger.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace game {

namespace {
// Reads element i of a two-element array [file index, line]. The shape is checked before the
// element is touched, so a wrong value gives nothing instead of a JSON exception.
std::optional<int> ReadPlaceIndex(const nlohmann::json& value, size_t i) {
    if (!value.is_array() || value.size() != 2 || !value[i].is_number_integer())
        return std::nullopt;
    return value[i].get<int>();
}
} // namespace

std::optional<SourceMap> SourceMap::Load(const engine::ResourceStore& store) {
    std::optional<std::string> text = store.ReadText("SourceMap", "json");
    if (!text)
        return std::nullopt;
    return Parse(*text);
}

std::optional<SourceMap> SourceMap::Parse(std::string_view json) {
    // With exceptions turned off, malformed text yields a discarded value, which is not an object
    // and so fails the next check.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object())
        return std::nullopt;
    SourceMap map;
    // Returns the default place, File -1, unless both numbers are valid. With two files, [1, 88]
    // is accepted and [2, 88] is not.
    auto place = [&map](const nlohmann::json& value) {
        Place p;
        const std::optional<int> file = ReadPlaceIndex(value, 0), line = ReadPlaceIndex(value, 1);
        if (file && line && *file >= 0 && size_t(*file) < map.m_Files.size() && *line > 0)
            p = {*file, *line};
        return p;
    };
    // Files must be read before tables and scripts, because place checks indexes against this
    // list. An entry that is not a string is stored as an empty name so that later indexes still
    // match.
    if (const auto files = doc.find("Files"); files != doc.end() && files->is_array())
        for (const nlohmann::json& f : *files)
            map.m_Files.push_back(f.is_string() ? f.get<std::string>() : std::string());
    if (const auto tables = doc.find("Tables"); tables != doc.end() && tables->is_object())
        for (const auto& [name, rows] : tables->items())
            if (rows.is_array()) {
                std::vector<Place>& out = map.m_Rows[name];
                // Bad rows are stored as unknown places too; skipping one would shift all rows
                // after it to the wrong line.
                for (const nlohmann::json& row : rows)
                    out.push_back(place(row));
            }
    if (const auto scripts = doc.find("Scripts"); scripts != doc.end() && scripts->is_object())
        for (const auto& [name, nodes] : scripts->items())
            if (nodes.is_object())
                for (const auto& [id, at] : nodes.items()) {
                    if (const std::optional<int32_t> nodeId = engine::ParseInteger<int32_t>(id))
                        map.m_Nodes[name][*nodeId] = place(at);
                }
    return map;
}

// The index needs no upper check here because Parse stored only indexes inside the file list.
std::string SourceMap::Name(const Place& place) const {
    if (place.File < 0 || m_Files[size_t(place.File)].empty())
        return "";
    return m_Files[size_t(place.File)] + ":" + std::to_string(place.Line);
}

std::string SourceMap::OfRow(std::string_view table, int line) const {
    const auto rows = m_Rows.find(table);
    if (rows == m_Rows.end() || line < 2 || size_t(line - 2) >= rows->second.size())
        return "";
    return Name(rows->second[size_t(line - 2)]);
}

std::string SourceMap::OfNode(std::string_view script, int32_t nodeId) const {
    const auto nodes = m_Nodes.find(script);
    if (nodes == m_Nodes.end())
        return "";
    const auto node = nodes->second.find(nodeId);
    return node == nodes->second.end() ? "" : Name(node->second);
}

std::string SourceMap::Of(std::string_view file, int line, std::string_view cell) const {
    // Cuts folder and extension off `file` only when both match and something remains between
    // them: "CSV/Post.csv" becomes "Post", while "CSV/.csv" is refused. A failed try leaves `file`
    // intact for the next one.
    auto strip = [&file](std::string_view folder, std::string_view extension) {
        if (!file.starts_with(folder) || !file.ends_with(extension) ||
            file.size() <= folder.size() + extension.size())
            return false;
        file = file.substr(folder.size(), file.size() - folder.size() - extension.size());
        return true;
    };
    if (strip("CSV/", ".csv"))
        return OfRow(file, line);
    constexpr std::string_view kNode = "node ";
    if (strip("MessageJson/", ".json") && cell.starts_with(kNode)) {
        int32_t nodeId = 0;
        const char* first = cell.data() + kNode.size();
        // Parsing stops at the first character that is not part of the number, so a cell such as
        // "node 12 text" still gives 12.
        if (std::from_chars(first, cell.data() + cell.size(), nodeId).ec == std::errc())
            return OfNode(file, nodeId);
    }
    return "";
}

// Loads and parses the map again on each call, so it suits fault reporting rather than frequent
// use.
std::string WrittenAtNote(const engine::ResourceStore& store, std::string_view file, int line,
                          std::string_view cell) {
    const std::optional<SourceMap> map = SourceMap::Load(store);
    const std::string at = map ? map->Of(file, line, cell) : "";
    return at.empty() ? "" : " (written at " + at + ")";
}

std::string MessageWithSource(const engine::ResourceStore& store, const TableError& error) {
    return error.Message + WrittenAtNote(store, "CSV/" + error.Table + ".csv", error.Line);
}

} // namespace game
