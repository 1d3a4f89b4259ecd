/*
 * Reads the saves held in one file and lists the ids in a save that a content folder cannot
 * resolve. ReadSaves goes by the first bytes to tell a SQLite preference database with many keyed
 * saves from a text file with one, and passes each save text to SaveSystem for decoding.
 * CheckSaveAgainst takes one decoded save and looks up its posts, accounts, texts and script names
 * in the content's tables. Data is optional in a NamedSave, so a caller has to test it between the
 * two calls.
 */
#include "game/authoring/SaveReferences.h"

#include "game/core/SaveSystem.h"

#include <fstream>
#include <iterator>
#include <sqlite3.h>

namespace game::authoring {
namespace {

// The length test sets the three-digit minimum: "Record002" has 9 characters and passes,
// "Record12" has 8 and does not, and "Record1000" passes too.
bool IsSaveKey(std::string_view key) {
    if (key == SaveSystem::SaveName)
        return true;
    // "Record" and three or more digits: a save slot.
    if (key.rfind("Record", 0) != 0 || key.size() < 9)
        return false;
    for (const char c : key.substr(6))
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string Trimmed(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    while (!text.empty() && blank(text.back()))
        text.pop_back();
    size_t start = 0;
    while (start < text.size() && blank(text[start]))
        ++start;
    return text.substr(start);
}

} // namespace

engine::Result<std::vector<NamedSave>> ReadSaves(const std::filesystem::path& file) {
    std::vector<NamedSave> saves;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return engine::Fail("cannot read " + file.string());
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length 16 is given because the SQLite header ends in a NUL byte, which a plain C string
    // would drop. A file shorter than that is taken as text.
    if (bytes.rfind(std::string("SQLite format 3\0", 16), 0) != 0) {
        saves.push_back({file.filename().string(), SaveSystem::DeserializeSaveData(Trimmed(bytes))});
        return saves;
    }
    // A preference database, opened read-only (a running game may hold it; nothing is written).
    sqlite3* db = nullptr;
    const std::string uri = "file:" + file.string() + "?mode=ro";
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
        // The message is copied before the close because it belongs to the connection. SQLite
        // usually hands back a handle even when opening fails, so it has to be closed here too.
        std::string error =
            "cannot open the preference database " + file.string() + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return engine::Fail(std::move(error));
    }
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs ORDER BY key", -1, &select, nullptr) !=
        SQLITE_OK) {
        std::string error = file.string() + " is not a preference database: " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return engine::Fail(std::move(error));
    }
    while (sqlite3_step(select) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // Other preferences share the table and are passed over. The type is asked before the
        // value is read as text, since that read may convert the value and make its type
        // meaningless.
        if (!key || !IsSaveKey(key) || sqlite3_column_type(select, 1) != SQLITE_TEXT)
            continue;
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        saves.push_back({key, SaveSystem::DeserializeSaveData(value ? value : "")});
    }
    // The statement goes first: sqlite3_close refuses a connection that still has one open.
    sqlite3_finalize(select);
    sqlite3_close(db);
    return saves;
}

std::vector<Diagnostic> CheckSaveAgainst(const ContentSet& content, const GameData& save,
                                         const std::string& where) {
    std::vector<Diagnostic> found;
    const TableController& tables = content.Tables();
    const auto missing = [&](const std::string& cell, const std::string& message) {
        found.push_back({Diagnostic::Severity::Error, where, 0, cell, message});
    };
    // A table that is not loaded makes the lookup fail, so each id that needs it is reported.
    const auto hasPost = [&](int32_t id) { return tables._PostTable && tables._PostTable->Find(id); };
    const auto hasAccount = [&](int32_t id) {
        return tables._AccountTable && tables._AccountTable->Find(id);
    };
    // Text id 0 means no text and passes even without a table.
    const auto hasText = [&](int32_t id) {
        return id == 0 || (tables._LocalizationTable && tables._LocalizationTable->Find(id));
    };
    for (const auto* list : {&save.PostList, &save.PlayerPost})
        for (const auto& post : *list)
            if (!hasPost(post->ID))
                missing(list == &save.PostList ? "PostList" : "PlayerPost",
                        "post " + std::to_string(post->ID) + " is not in the Post table");
    for (const auto& conversation : save.MessageList) {
        const std::string cell = "MessageList " + std::to_string(conversation->AccountID);
        if (!hasAccount(conversation->AccountID))
            missing(cell,
                    "account " + std::to_string(conversation->AccountID) + " is not in the Account table");
        const std::string script = conversation->CurrentMessageFile.value_or(std::string());
        if (!script.empty()) {
            const auto file = content.Scripts().find(script);
            // Finding the name is not enough: an entry whose Exists is false counts as missing
            // too.
            if (file == content.Scripts().end() || !file->second.Exists)
                missing(cell, "the conversation's script " + script + " is not in MessageJson/");
        }
        for (const History& line : conversation->HistoryMessage)
            if (!hasText(line.MessageContent))
                missing(cell, "a line shows text " + std::to_string(line.MessageContent) +
                                  ", which is not in the LocalizationText table");
    }
    for (const auto& notification : save.Notifications) {
        // Here 0 means the notification names no account or post, while a conversation's account
        // above is looked up even when it is 0.
        if (notification->AccountID && !hasAccount(notification->AccountID))
            missing("Notifications",
                    "account " + std::to_string(notification->AccountID) + " is not in the Account table");
        if (notification->PostID && !hasPost(notification->PostID))
            missing("Notifications",
                    "post " + std::to_string(notification->PostID) + " is not in the Post table");
        if (!hasText(notification->TextID))
            missing("Notifications",
                    "text " + std::to_string(notification->TextID) + " is not in the LocalizationText table");
    }
    return found;
}

} // namespace game::authoring
