/*
 * Fills one post row from its grid line; column 4 is not read, and a line without an id cell
 * succeeds unchanged.
 */
#include "game/tables/PostTableData.h"

namespace game {

LoadStatus PostTableData::LoadTable(const CsvGrid& grid, int row) {
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    cells.Int(0, Id);
    cells.Int(1, AccountID);
    cells.Date(2, TimeStamp);
    cells.Int(3, LikeCount);
    cells.Text(5, ImageName);
    return cells.Status();
}

} // namespace game
