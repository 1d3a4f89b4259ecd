/*
 * Reads one CSV row into the trigger fields by column position, leaving them as they were when the
 * row's first cell is absent.
 */
#include "game/tables/TriggerTableData.h"

#include "game/tables/CellReader.h"

namespace game {

LoadStatus TriggerTableData::LoadTable(const CsvGrid& grid, int row) {
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    cells.Int(0, Id);
    cells.Int(1, TargetID);
    cells.Enum(2, TargetType);
    cells.Int(3, TriggerID);
    cells.Enum(4, TriggerType);
    cells.OptionalInt(5, GameConditionID);
    cells.OptionalInt(6, GameConditionID2);
    return cells.Status();
}

} // namespace game
