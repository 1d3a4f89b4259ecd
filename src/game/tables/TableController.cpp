/*
 * Loads the content tables one by one through a shared path: fetch the text, check its format and
 * header, build the rows, then publish the table. Rows are published as shared pointers to const
 * tables, which the text lookups read together with the connected text context. The lookups work
 * before loading as well, answering with their "No such" texts. Emoji rows go through the same
 * path but are kept only as a map.
 */
#include "game/tables/TableController.h"

#include "engine/context/EngineContext.h"
#include "engine/core/Log.h"
#include "game/tables/CSVReader.h"
#include "game/tables/CsvFormat.h"
#include "game/tables/ResourcesLoader.h"
#include "game/tables/SourceMap.h"

namespace game {

namespace {
// Used only when no game state has been connected (tools, early start-up).
class FallbackContext final : public TextContext {
public:
    std::string PlayerName() const override { return {}; }
    SystemLanguage Language() const override { return SystemLanguage::English; }
};
} // namespace

TableController::TableController() = default;

TableController::TableController(const engine::ResourceStore& store) : m_Store(&store) {}

// The fallback is a function-local static, so the returned reference stays valid after the call.
// It inherits the default player account id, so that account's name is empty until a context is
// set.
const TextContext& TableController::Context() const {
    static const FallbackContext fallback;
    return m_Context ? *m_Context : fallback;
}

void TableController::LogFault(const TableError& error) const {
    engine::LogError(
        MessageWithSource(m_Store ? *m_Store : engine::EngineContext::Current().Resources(), error));
}

// Builds the table in a local and assigns `field` only at the end, so a failure keeps the previous
// table in use.
template <class Row>
TableResult<> TableController::Load(std::string_view name, std::shared_ptr<const Table<Row>>& field) {
    auto text = m_Store ? ResourcesLoader::LoadCSV(*m_Store, name) : ResourcesLoader::LoadCSV(name);
    // Not logged here, because LoadCSV has already written the error line.
    if (!text)
        return engine::Fail(TableError::Whole(name, "CSV not found : " + std::string(name)));
    if (TableResult<> format = CheckCsvFormat(*text, name); !format.Ok()) {
        LogFault(format.Error());
        return format;
    }
    // A header mismatch is only a warning: loading goes on, and the row loaders read cells by
    // column number, not by header name.
    if (const TableResult<> header = CheckCsvHeader(*text, name); !header.Ok())
        engine::LogWarning(header.Error().Message);
    auto table = CSVReader<Row>::CreateTable(*text, name);
    if (!table.Ok()) {
        LogFault(table.Error());
        return engine::Fail(table.Error());
    }
    // Swaps in a new table instead of editing the old one, so code still holding the old pointer
    // keeps valid rows.
    field = std::make_shared<const Table<Row>>(std::move(table.Value()));
    return {};
}

TableResult<> TableController::InitCSV() {
    if (TableResult<> loaded = Load("LocalizationText", _LocalizationTable); !loaded.Ok())
        return loaded;
    if (TableResult<> loaded = Load("Account", _AccountTable); !loaded.Ok())
        return loaded;
    if (TableResult<> loaded = Load("Post", _PostTable); !loaded.Ok())
        return loaded;
    if (TableResult<> loaded = Load("PostContext", _PostContextTable); !loaded.Ok())
        return loaded;
    if (TableResult<> loaded = Load("Message", _MessageTable); !loaded.Ok())
        return loaded;
    if (TableResult<> loaded = Load("Trigger", _TriggerTable); !loaded.Ok())
        return loaded;
    if (TableResult<> loaded = Load("Ending", _EndingTable); !loaded.Ok())
        return loaded;
    if (TableResult<> loaded = Load("Achievement", _AchevementTable); !loaded.Ok())
        return loaded;
    engine::LogInfo("End of int bundle csv");
    // The emoji result becomes the result of the whole call, so InitCSV can fail even after this
    // log line has been written.
    return SetEmojiUnicodeTable();
}

TableResult<> TableController::SetEmojiUnicodeTable() {
    // Cleared before the load, so a missing or malformed emoji table leaves the map empty rather
    // than outdated.
    EmojiAndUnicodeDictionary.clear();
    std::shared_ptr<const Table<EmojiTableData>> emoji;
    if (TableResult<> loaded = Load("Emoji", emoji); !loaded.Ok())
        return loaded;
    for (const EmojiTableData& row : *emoji) {
        // Filled in before the checks so that the fault can quote the cell: an absent text is
        // reported as missing, an empty one as "" is not an emoji text, and a duplicate through
        // Problem.
        CellError fault;
        fault.Column = 1;
        fault.Text = row.Emoji;
        // An empty key would match at every position of every text.
        if (!row.Emoji || row.Emoji->empty())
            fault.Expected = "an emoji text";
        else if (EmojiAndUnicodeDictionary.contains(*row.Emoji))
            fault.Problem = "is already in the emoji map";
        else {
            // A row without a picture name is still added, with an empty name.
            EmojiAndUnicodeDictionary.emplace(*row.Emoji, row.EmojiImageName.value_or(std::string()));
            continue;
        }
        TableError error = TableError::AtCell("Emoji", row.SourceLine - 1, fault);
        LogFault(error);
        return engine::Fail(std::move(error));
    }
    return {};
}

std::string TableController::GetLocaliztionText(std::int32_t id) const {
    const ContentData* row = _LocalizationTable ? _LocalizationTable->Find(id) : nullptr;
    if (!row)
        return "No such string : " + std::to_string(id);
    // Two cases give the empty text: no entry for the language (null pointer), and an entry that
    // holds no text (empty optional).
    const std::optional<std::string>* text = row->textDic.Find(Context().Language());
    return text && *text ? **text : std::string();
}

// The player's id is compared first, so the player's name needs neither the account table nor the
// localization table.
std::string TableController::GetAccountText(std::int32_t accountid) const {
    if (accountid == Context().PlayerAccountID())
        return Context().PlayerName();
    if (const AccountTableData* row = _AccountTable ? _AccountTable->Find(accountid) : nullptr)
        return GetLocaliztionText(row->NameTID);
    return "No such account : " + std::to_string(accountid);
}

} // namespace game
