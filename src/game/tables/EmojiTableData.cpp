/*
 * Fills one emoji row from columns 0 to 2; a line with no first cell succeeds and sets nothing.
 */
#include "game/tables/EmojiTableData.h"

#include "game/tables/CellReader.h"

namespace game {

LoadStatus EmojiTableData::LoadTable(const CsvGrid& grid, int row) {
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    cells.Int(0, Id);
    cells.Text(1, Emoji);
    cells.Text(2, EmojiImageName);
    return cells.Status();
}

} // namespace game
