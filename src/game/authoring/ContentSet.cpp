/*
 * Loads a content folder for judging and turns findings into lines of text. Load mounts the
 * folder, keeps a raw cell grid of each table file, runs the game's own table loading, then
 * gathers and parses the conversation scripts. Faults in headers and table loading are appended to
 * the caller's list, while a script's parse error stays with the script. Grid and ScriptOf return
 * pointers into this content, so they last no longer than it does.
 */
#include "game/authoring/ContentSet.h"

#include "engine/core/Log.h"
#include "game/tables/CSVReader.h"
#include "game/tables/CsvFormat.h"

#include <algorithm>

namespace game::authoring {

std::string FormatDiagnostic(const Diagnostic& d) {
    std::string text = d.File;
    if (d.Line > 0)
        text += ":" + std::to_string(d.Line);
    if (!d.Cell.empty())
        text += " [" + d.Cell + "]";
    text += d.Level == Diagnostic::Severity::Error ? " error: " : " warning: ";
    return text + d.Message;
}

std::string FormatDiagnostic(const Diagnostic& d, const SourceMap* sources) {
    std::string text = FormatDiagnostic(d);
    // An unknown place gives an empty string, and the text then stays as it would be without a
    // map.
    if (sources)
        if (const std::string at = sources->Of(d.File, d.Line, d.Cell); !at.empty())
            text += " (written at " + at + ")";
    return text;
}

std::unique_ptr<ContentSet> ContentSet::Load(const std::filesystem::path& folder,
                                             std::vector<Diagnostic>& out) {
    auto content = std::make_unique<ContentSet>();
    content->m_Folder = folder;
    content->m_Store = std::make_unique<engine::ResourceStore>();
    if (!content->m_Store->Mount(folder)) {
        out.push_back({Diagnostic::Severity::Error, folder.string(), 0, "", "is not a folder"});
        // A table controller is made even over the unmounted store, since Tables() dereferences it
        // unconditionally; Complete() stays false.
        content->m_Tables = std::make_unique<TableController>(*content->m_Store);
        return content;
    }
    content->m_Sources = SourceMap::Load(*content->m_Store);
    for (const char* name : kTableNames)
        if (std::optional<std::string> text = content->m_Store->ReadText(std::string("CSV/") + name, "csv")) {
            // The game only warns of a renamed header; for an author it is an error.
            if (const TableResult<> header = CheckCsvHeader(*text, name); !header.Ok())
                out.push_back({Diagnostic::Severity::Error, "CSV/" + std::string(name) + ".csv", 1,
                               "column " + std::to_string(header.Error().Column), header.Error().Message});
            content->m_Grids.emplace(name, CSVReaderBase::SplitCsvGrid(*text));
        }

    content->m_Tables = std::make_unique<TableController>(*content->m_Store);
    {
        // The loaders log their faults; the tool reports them as diagnostics instead.
        engine::LogCapture quiet;
        // InitCSV gives back a single error, so one load reports at most one loader fault; header
        // faults found above come on top of it.
        if (const TableResult<> loaded = content->m_Tables->InitCSV(); !loaded.Ok()) {
            const TableError& error = loaded.Error();
            out.push_back({Diagnostic::Severity::Error, "CSV/" + error.Table + ".csv", error.Line,
                           error.Column > 0 ? "column " + std::to_string(error.Column) : "",
                           error.Message + " (the game stops loading here)"});
        } else {
            content->m_Complete = true;
        }
    }

    for (const std::string& name : content->m_Store->List("MessageJson", "json"))
        content->m_Scripts[name].File = name;
    // The conversation table is absent if loading stopped before it, and then only the files in
    // the folder are known. Names from both sources meet in one map, so a row naming a missing
    // file still gets an entry, with Exists false.
    if (const auto& rows = content->m_Tables->_MessageTable)
        for (const MessageTableData& row : *rows)
            if (row.MessageFileName && !row.MessageFileName->empty())
                content->m_Scripts[*row.MessageFileName].File = *row.MessageFileName;
    for (auto& [name, script] : content->m_Scripts) {
        std::optional<std::string> text = content->m_Store->ReadText("MessageJson/" + name, "json");
        script.Exists = text.has_value();
        if (text) {
            if (engine::Result<MessageJson> parsed = ParseMessageJson(*text))
                script.Json = std::move(parsed).Value();
            else
                script.ParseError = parsed.Error();
            // Moved only now, because the parser reads the same string.
            script.Text = std::move(*text);
        }
    }
    return content;
}

int ContentSet::Script::LineOfNode(int32_t nodeId) const {
    const std::string key = "\"NodeID\"";
    // Looks at each NodeID key in turn and reads the number after it. A match on the third line
    // has two line breaks before it, which gives 3.
    for (size_t at = Text.find(key); at != std::string::npos; at = Text.find(key, at + 1)) {
        size_t i = at + key.size();
        while (i < Text.size() && (Text[i] == ' ' || Text[i] == ':' || Text[i] == '\t'))
            ++i;
        size_t end = i;
        if (end < Text.size() && Text[end] == '-')
            ++end;
        while (end < Text.size() && Text[end] >= '0' && Text[end] <= '9')
            ++end;
        // The whole run of digits is compared, so looking for 5001 does not stop at 500101.
        if (end > i && Text.compare(i, end - i, std::to_string(nodeId)) == 0)
            return 1 + int(std::count(Text.begin(), Text.begin() + std::ptrdiff_t(at), '\n'));
    }
    return 0;
}

const CsvGrid* ContentSet::Grid(const std::string& table) const {
    const auto found = m_Grids.find(table);
    return found == m_Grids.end() ? nullptr : &found->second;
}

const MessageJson* ContentSet::ScriptOf(int32_t conversationId) const {
    if (!m_Tables->_MessageTable)
        return nullptr;
    const MessageTableData* row = m_Tables->_MessageTable->Find(conversationId);
    if (!row || !row->MessageFileName)
        return nullptr;
    const auto found = m_Scripts.find(*row->MessageFileName);
    if (found == m_Scripts.end() || !found->second.Json)
        return nullptr;
    return &*found->second.Json;
}

} // namespace game::authoring
