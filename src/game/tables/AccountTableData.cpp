/*
 * Fills an account record from the first six cells of its line, keeping the defaults when the
 * first cell is absent.
 */
#include "game/tables/AccountTableData.h"

#include "game/tables/CellReader.h"

namespace game {

LoadStatus AccountTableData::LoadTable(const CsvGrid& grid, int row) {
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    cells.Int(0, Id);
    cells.Int(1, NameTID);
    cells.Int(2, ProfileTID);
    cells.Enum(3, AccountType);
    cells.Text(4, ImageName);
    cells.Int(5, FollowerCount);
    return cells.Status();
}

} // namespace game
