/*
 * Fills one message row from columns 0 to 2; a line with no first cell succeeds and sets nothing.
 */
#include "game/tables/MessageTableData.h"

#include "game/tables/CellReader.h"

namespace game {

LoadStatus MessageTableData::LoadTable(const CsvGrid& grid, int row) {
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    cells.Int(0, Id);
    cells.Int(1, AccountID);
    cells.Text(2, MessageFileName);
    return cells.Status();
}

} // namespace game
