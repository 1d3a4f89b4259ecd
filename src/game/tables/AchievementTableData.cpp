/*
 * Loads an achievement's id and its two text ids, passing over column 1, which the table's header
 * calls Key.
 */
#include "game/tables/AchievementTableData.h"

#include "game/tables/CellReader.h"

namespace game {

LoadStatus AchievementTableData::LoadTable(const CsvGrid& grid, int row) {
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    cells.Int(0, Id);
    cells.Int(2, Name);
    cells.Int(3, Description);
    return cells.Status();
}

} // namespace game
