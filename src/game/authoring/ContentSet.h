// A content folder as the authoring tools see it: the nine tables loaded by the game's own
// loaders, their raw cell grids (for line numbers and the faults a loader silently accepts),
// and every conversation script, parsed. Depends on the table registry and the conversation
// engine's script parser, so the tools judge the content exactly as the game reads it.
#pragma once

#include "engine/resources/ResourceStore.h"
#include "game/conversation/MessageData.h"
#include "game/tables/CsvGrid.h"
#include "game/tables/SourceMap.h"
#include "game/tables/TableController.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::authoring {

// One finding about the content, named by file, line and cell as an author would look for it.
struct Diagnostic {
    enum class Severity { Error, Warning };
    Severity Level = Severity::Error;
    std::string File; // "CSV/Trigger.csv", "MessageJson/D01_Mom_Arrived.json"
    int Line = 0;     // 1-based line of a table; 0 when the finding is not about one line
    std::string Cell; // the column's field name, or "node 500101 Links" in a script
    std::string Message;
};

// "CSV/Post.csv:12 [ImageName] error: ..." (line and cell left out when unknown).
std::string FormatDiagnostic(const Diagnostic& diagnostic);
// The same, followed by " (written at tools/story/days_a.py:88)" when the map knows the place.
std::string FormatDiagnostic(const Diagnostic& diagnostic, const SourceMap* sources);

class ContentSet {
public:
    struct Script {
        std::string File; // the name without folder and extension
        std::optional<MessageJson> Json;
        std::string ParseError; // why Json is absent, when the file exists
        bool Exists = false;
        std::string Text; // the file as written, for line numbers

        // The 1-based line on which the node with this id is written, or 0.
        int LineOfNode(int32_t nodeId) const;
    };

    // Loads the folder. Faults that stop the game's start-up (a missing or malformed table)
    // are appended as errors; the content is still returned, with the tables that loaded.
    static std::unique_ptr<ContentSet> Load(const std::filesystem::path& folder,
                                            std::vector<Diagnostic>& out);

    const std::filesystem::path& Folder() const { return m_Folder; }
    engine::ResourceStore& Store() { return *m_Store; }
    const engine::ResourceStore& Store() const { return *m_Store; }
    TableController& Tables() { return *m_Tables; }
    const TableController& Tables() const { return *m_Tables; }
    // True when every table loaded (the game would start).
    bool Complete() const { return m_Complete; }
    // Where the story source wrote the rows and nodes, when the folder has a source map.
    const SourceMap* Sources() const { return m_Sources ? &*m_Sources : nullptr; }

    // The raw grid of a table by resource name ("Trigger"), if its file exists.
    const CsvGrid* Grid(const std::string& table) const;
    // Scripts by file name: every file of MessageJson/ and every name the conversation table uses.
    const std::map<std::string, Script>& Scripts() const { return m_Scripts; }
    // The script a conversation row names, or nullptr when it does not parse or is missing.
    const MessageJson* ScriptOf(int32_t conversationId) const;

private:
    std::filesystem::path m_Folder;
    std::unique_ptr<engine::ResourceStore> m_Store;
    std::unique_ptr<TableController> m_Tables;
    std::map<std::string, CsvGrid> m_Grids;
    std::map<std::string, Script> m_Scripts;
    std::optional<SourceMap> m_Sources;
    bool m_Complete = false;
};

// The table files, in the order the game loads them.
inline constexpr const char* kTableNames[] = {"LocalizationText", "Account",     "Post",
                                              "PostContext",      "Message",     "Trigger",
                                              "Ending",           "Achievement", "Emoji"};

} // namespace game::authoring
