// phonetale-tool csv: shows a content table as the game reads it, either as its cell grid
// (what the CSV grammar made of the text) or as the loaded rows of one of the nine tables.
// Both print JSON on stdout; faults print one line on stderr and exit 2.
#include "app/tool/Commands.h"
#include "engine/resources/ContentFiles.h"
#include "game/tables/CSVReader.h"
#include "game/tables/CellReader.h"
#include "game/tables/TableController.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tool {

namespace {

using Json = nlohmann::ordered_json;

// RunCsv prints this on stdout with exit 0 when help is asked for, and on stderr with exit 2 when
// the arguments fit neither form.
constexpr const char* kUsage =
    "usage: phonetale-tool csv grid FILE\n"
    "       phonetale-tool csv table NAME FILE\n"
    "\n"
    "grid   prints the cell grid of FILE as {\"width\": W, \"height\": H, \"lines\": [[cell, ...], ...]}:\n"
    "       H lines of W cells each, including the extra last line and column; a cell is its\n"
    "       stored text (pairs of double quotes collapsed) or null when absent.\n"
    "table  loads FILE as table NAME and prints its rows in file order as a JSON array of\n"
    "       objects keyed by field name (textDic maps language codes to texts or null).\n"
    "       NAME is one of: LocalizationText, Account, Post, PostContext, Message, Emoji,\n"
    "       Trigger, Achievement, Ending.\n"
    "\n"
    "Bytes that are not UTF-8 print as U+FFFD. Exit status: 0 done, 2 a usage error, a file\n"
    "that cannot be read, or a cell that does not load (the line names table, line, column).\n";

// An absent text becomes null while an empty one stays "", so the two can be told apart in the
// output.
Json Text(const std::optional<std::string>& text) {
    return text ? Json(*text) : Json(nullptr);
}

Json Ids(const std::vector<std::int32_t>& ids) {
    return Json(ids);
}

// Prints the name EnumName gives. A value without a name falls back to its number, so an unnamed 7
// prints as a bare 7 instead of an empty string.
template <class E> Json Enum(E value) {
    std::string_view name = game::EnumName(value);
    return name.empty() ? Json(static_cast<std::int32_t>(value)) : Json(std::string(name));
}

// Each RowJson overload turns one row type into an object, and PrintTable picks it by the type of
// the row. The nested braces become an object because every inner pair starts with a string, and
// ordered_json keeps the fields in the order written. An overload for a further row type has to
// stand above PrintTable: the row types live in namespace game, so argument-dependent lookup would
// not find one declared below it.
Json RowJson(const game::ContentData& row) {
    Json texts = Json::object();
    // JSON keys are strings, so the language's number is turned into one: a language with value 2
    // goes under "2".
    for (const auto& [language, text] : row.textDic)
        texts[std::to_string(static_cast<std::int32_t>(language))] = Text(text);
    return {{"Id", row.Id}, {"textDic", texts}};
}
Json RowJson(const game::AccountTableData& row) {
    return {{"Id", row.Id},
            {"NameTID", row.NameTID},
            {"ProfileTID", row.ProfileTID},
            {"AccountType", Enum(row.AccountType)},
            {"ImageName", Text(row.ImageName)},
            {"FollowerCount", row.FollowerCount}};
}
Json RowJson(const game::PostTableData& row) {
    return {{"Id", row.Id},
            {"AccountID", row.AccountID},
            {"TimeStamp", game::cell::FormatDate(row.TimeStamp)},
            {"LikeCount", row.LikeCount},
            {"ImageName", Text(row.ImageName)}};
}
Json RowJson(const game::PostContextTableData& row) {
    return {{"Id", row.Id},
            {"RefPostID", row.RefPostID},
            {"Order", row.Order},
            {"AccountID", row.AccountID},
            {"PostContentTID", row.PostContentTID},
            {"TagName", Ids(row.TagName)}};
}
Json RowJson(const game::MessageTableData& row) {
    return {{"Id", row.Id}, {"AccountID", row.AccountID}, {"MessageFileName", Text(row.MessageFileName)}};
}
Json RowJson(const game::EmojiTableData& row) {
    return {{"Id", row.Id}, {"Emoji", Text(row.Emoji)}, {"EmojiImageName", Text(row.EmojiImageName)}};
}
Json RowJson(const game::TriggerTableData& row) {
    return {{"Id", row.Id},
            {"TargetID", row.TargetID},
            {"TargetType", Enum(row.TargetType)},
            {"TriggerID", row.TriggerID},
            {"TriggerType", Enum(row.TriggerType)},
            {"GameConditionID", row.GameConditionID},
            {"GameConditionID2", row.GameConditionID2}};
}
Json RowJson(const game::AchievementTableData& row) {
    return {{"Id", row.Id}, {"Name", row.Name}, {"Description", row.Description}};
}
// The fields are listed by hand, as in the other overloads, so a field added to the row type stays
// out of the output until it is added here too.
Json RowJson(const game::EndingTableData& row) {
    return {{"Id", row.Id},
            {"CalenderAvailable", row.CalenderAvailable},
            {"CalenderText", Ids(row.CalenderText)},
            {"DoorAvailable", row.DoorAvailable},
            {"NPC_JCVisible", row.NPC_JCVisible},
            {"NPC_RainbowVisible", row.NPC_RainbowVisible},
            {"NPC_CateVisible", row.NPC_CateVisible},
            {"NPC_NewbieVisible", row.NPC_NewbieVisible},
            {"RoomAvailable", row.RoomAvailable},
            {"ToyVisible", row.ToyVisible},
            {"GiraffeVisible", row.GiraffeVisible},
            {"DessertVisible", row.DessertVisible},
            {"TrophyVisible", row.TrophyVisible},
            {"RoomText", Ids(row.RoomText)},
            {"LobbyAvailable", row.LobbyAvailable},
            {"LobbyText", Ids(row.LobbyText)},
            {"GateAvailable", row.GateAvailable},
            {"TrainAvailable", row.TrainAvailable},
            {"BagVisible", row.BagVisible},
            {"TicketVisible", row.TicketVisible},
            {"CapVisible", row.CapVisible},
            {"TrainDessertVisible", row.TrainDessertVisible},
            {"HotdogVisible", row.HotdogVisible},
            {"TrainText", Ids(row.TrainText)}};
}

// The dump is compact, on one line, and leaves valid non-ASCII text unescaped. The replace handler
// matters: with the library's default, a cell holding a byte that is not valid UTF-8 would make
// dump throw.
void Print(const Json& json) {
    std::string text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
}

// Row decides both how the text is loaded and, through overloading, which RowJson writes each row.
template <class Row> int PrintTable(const std::string& text, const std::string& name) {
    auto table = game::CSVReader<Row>::CreateTable(text, name);
    // Nothing has been printed yet, so a table that fails to load leaves stdout empty and a reader
    // of the JSON never sees half a table.
    if (!table) {
        std::fprintf(stderr, "%s\n", table.Error().Message.c_str());
        return 2;
    }
    // Starting from an array makes a table without rows print as [] rather than null.
    Json rows = Json::array();
    for (const Row& row : table.Value())
        rows.push_back(RowJson(row));
    Print(rows);
    return 0;
}

// Shows the cells as split, before they are read as the columns of a table. A grid of width 3 and
// height 2 gives two lines of three entries each.
int RunGrid(const std::string& text) {
    const game::CsvGrid grid = game::CSVReaderBase::SplitCsvGrid(text);
    Json lines = Json::array();
    for (int line = 0; line < grid.Height(); ++line) {
        Json cells = Json::array();
        for (int column = 0; column < grid.Width(); ++column) {
            // Cell takes the column first, then the line. No value means the cell is absent and
            // prints as null; an empty cell prints as "".
            auto cell = grid.Cell(column, line);
            cells.push_back(cell ? Json(std::string(*cell)) : Json(nullptr));
        }
        lines.push_back(std::move(cells));
    }
    Print(Json{{"width", grid.Width()}, {"height", grid.Height()}, {"lines", std::move(lines)}});
    return 0;
}

// Turns the name given at run time into a row type, which the template needs at compile time. The
// match is exact, so "account" is unknown while "Account" is found.
int RunTable(const std::string& name, const std::string& text) {
    if (name == "LocalizationText")
        return PrintTable<game::ContentData>(text, name);
    if (name == "Account")
        return PrintTable<game::AccountTableData>(text, name);
    if (name == "Post")
        return PrintTable<game::PostTableData>(text, name);
    if (name == "PostContext")
        return PrintTable<game::PostContextTableData>(text, name);
    if (name == "Message")
        return PrintTable<game::MessageTableData>(text, name);
    if (name == "Emoji")
        return PrintTable<game::EmojiTableData>(text, name);
    if (name == "Trigger")
        return PrintTable<game::TriggerTableData>(text, name);
    if (name == "Achievement")
        return PrintTable<game::AchievementTableData>(text, name);
    if (name == "Ending")
        return PrintTable<game::EndingTableData>(text, name);
    std::fprintf(stderr, "phonetale-tool csv: unknown table '%s' (see csv --help)\n", name.c_str());
    return 2;
}

} // namespace

int RunCsv(Args args) {
    if (WantsHelp(args)) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    // The count is tested first, so args[0] is not touched when there are no arguments. "grid
    // a.csv" makes two arguments and "table Account a.csv" three.
    const bool grid = args.size() == 2 && args[0] == "grid";
    const bool table = args.size() == 3 && args[0] == "table";
    if (!grid && !table) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // FILE comes last in both forms. It is read before the table name is looked at, so an
    // unreadable file is reported even when the name is wrong as well.
    const std::string& path = args.back();
    auto text = engine::ReadWholeFile(path);
    if (!text) {
        std::fprintf(stderr, "phonetale-tool csv: cannot read '%s'\n", path.c_str());
        return 2;
    }
    return grid ? RunGrid(*text) : RunTable(args[1], *text);
}

} // namespace tool
