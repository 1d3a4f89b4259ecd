// Any byte sequence through the CSV reader, the format check and every row loader: nothing may
// crash, and the grid must keep its shape (present cells form a prefix of each line, within
// the width).
#include "engine/core/Log.h"
#include "game/tables/CSVReader.h"
#include "game/tables/CsvFormat.h"
#include "game/tables/TableController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

template <class Row> void LoadAs(std::string_view text) {
    auto table = game::CSVReader<Row>::CreateTable(text, "Fuzz");
    if (table) {
        for (const Row& row : table.Value())
            Check(table.Value().Find(row.Id) == &row);
    } else {
        Check(!table.Error().Message.empty() && table.Error().Line >= 2 && table.Error().Column >= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const game::CsvGrid grid = game::CSVReaderBase::SplitCsvGrid(text);
    Check(grid.Width() >= 1 && grid.Height() >= 2);
    // A text the format check passes as a three-column table splits into at most three cells
    // on every line: the check and the reader agree on where cells begin and end.
    if (game::CheckCsvFormat(text, "Message").Ok())
        for (int line = 0; line < grid.Height() - 1; ++line)
            Check(grid.FieldCount(line) <= 3);
    std::size_t stored = 0;
    for (int line = 0; line < grid.Height(); ++line) {
        const int fields = grid.FieldCount(line);
        Check(fields < grid.Width());
        for (int column = 0; column <= grid.Width(); ++column) {
            auto cell = grid.Cell(column, line);
            Check(cell.has_value() == (column < fields));
            if (cell)
                stored += cell->size();
        }
    }
    // Collapsing quote pairs only ever shortens the text.
    Check(stored <= text.size());
    Check(grid.IsAbsent(0, grid.Height() - 1));

    engine::LogCapture quiet;
    LoadAs<game::ContentData>(text);
    LoadAs<game::AccountTableData>(text);
    LoadAs<game::PostTableData>(text);
    LoadAs<game::PostContextTableData>(text);
    LoadAs<game::MessageTableData>(text);
    LoadAs<game::EmojiTableData>(text);
    LoadAs<game::TriggerTableData>(text);
    LoadAs<game::AchievementTableData>(text);
    LoadAs<game::EndingTableData>(text);
    return 0;
}
