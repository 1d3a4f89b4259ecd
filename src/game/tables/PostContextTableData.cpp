/*
 * Fills one post context row from its grid line, starting at the id cell.
 */
#include "game/tables/PostContextTableData.h"

#include "game/tables/CellReader.h"

namespace game {

LoadStatus PostContextTableData::LoadTable(const CsvGrid& grid, int row) {
    // Cleared before the absent check, so even the early return leaves no ids from earlier use.
    TagName.clear();
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    cells.Int(0, Id);
    cells.Int(1, RefPostID);
    cells.Int(2, Order);
    cells.Int(3, AccountID);
    cells.Int(4, PostContentTID);
    cells.IdList(5, IdListRule::AllCellsPositiveKept, TagName);
    return cells.Status();
}

} // namespace game
