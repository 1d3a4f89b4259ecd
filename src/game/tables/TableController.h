// The table registry: loads every content table at start-up, keeps them for the run, and
// answers the two lookups almost every screen needs (a text id's text in the current language,
// an account's display name). It also builds the emoji map for the emoji converter. The game
// state is reached only through TextContext, so the registry does not depend on the story core.
#pragma once

#include "engine/resources/ResourceStore.h"
#include "game/tables/AccountTableData.h"
#include "game/tables/AchievementTableData.h"
#include "game/tables/ContentData.h"
#include "game/tables/EmojiTableData.h"
#include "game/tables/EndingTableData.h"
#include "game/tables/MessageTableData.h"
#include "game/tables/PostContextTableData.h"
#include "game/tables/PostTableData.h"
#include "game/tables/Table.h"
#include "game/tables/TableError.h"
#include "game/tables/TextContext.h"
#include "game/tables/TriggerTableData.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace game {

class TableController {
public:
    // Reads the tables from the main resource store.
    TableController();
    // Reads the tables from this store, which must outlive the registry.
    explicit TableController(const engine::ResourceStore& store);
    virtual ~TableController() = default;
    TableController(const TableController&) = delete;
    TableController& operator=(const TableController&) = delete;

    // Where the lookups read the player's name and the language; the context must outlive the
    // registry or be replaced first. Without one, lookups use English and an empty name.
    void SetTextContext(const TextContext* context) { m_Context = context; }
    const TextContext* GetTextContext() const { return m_Context; }

    // Loads every table in the fixed order LocalizationText, Account, Post, PostContext,
    // Message, Trigger, Ending, Achievement, writes "End of int bundle csv", then builds the
    // emoji map. The first missing table or malformed cell stops it: the tables loaded so far
    // stay, later ones are left as they were, and the fault (already in the log) is returned.
    TableResult<> InitCSV();
    // Rebuilds EmojiAndUnicodeDictionary from the "Emoji" table. A row without an emoji text,
    // or whose emoji text an earlier row already has, stops it; the entries added before stay.
    TableResult<> SetEmojiUnicodeTable();

    // The text of text id `id` in the current language: "No such string : " + id when there is
    // no such row, and the empty text when the row has no text in that language (never the
    // text of another language).
    std::string GetLocaliztionText(std::int32_t id) const;
    // The display name of an account: the player's name for the player's account id (whatever
    // the account table says), else the text of the row's NameTID, else
    // "No such account : " + accountid.
    std::string GetAccountText(std::int32_t accountid) const;

    // The tables, absent until InitCSV has loaded them. Rows never change after loading;
    // a later InitCSV replaces whole tables, so a holder of a table keeps its rows alive.
    std::shared_ptr<const Table<ContentData>> _LocalizationTable;
    std::shared_ptr<const Table<AccountTableData>> _AccountTable;
    std::shared_ptr<const Table<PostTableData>> _PostTable;
    std::shared_ptr<const Table<PostContextTableData>> _PostContextTable;
    std::shared_ptr<const Table<MessageTableData>> _MessageTable;
    std::shared_ptr<const Table<TriggerTableData>> _TriggerTable;
    std::shared_ptr<const Table<EndingTableData>> _EndingTable;
    std::shared_ptr<const Table<AchievementTableData>> _AchevementTable;

    // Emoji text (as it occurs in texts) to the name of its picture.
    std::unordered_map<std::string, std::string> EmojiAndUnicodeDictionary;

private:
    template <class Row> TableResult<> Load(std::string_view name, std::shared_ptr<const Table<Row>>& field);
    // Logs a fault with the story source line that wrote the row, when the content's map knows it.
    void LogFault(const TableError& error) const;
    const TextContext& Context() const;

    const engine::ResourceStore* m_Store = nullptr; // nullptr: the main store, looked up on use
    const TextContext* m_Context = nullptr;
};

} // namespace game
