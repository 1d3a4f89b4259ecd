/*
 * Fills one ending row from its grid line: the id, then visibility flags mixed with lists of text
 * ids, each read at a fixed column. A line with no first cell succeeds without touching the row.
 */
#include "game/tables/EndingTableData.h"

#include "game/tables/CellReader.h"

namespace game {

LoadStatus EndingTableData::LoadTable(const CsvGrid& grid, int row) {
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    // Columns 1 to 3 are notes for the authors.
    cells.Int(0, Id);
    cells.Bool(4, CalenderAvailable);
    // The next read is at column 8, which leaves columns 5 to 7 to this list; the lists at 18 and
    // 22 have the same three-column room.
    cells.IdList(5, IdListRule::SkipEmptyDropZero, CalenderText);
    cells.Bool(8, DoorAvailable);
    cells.Bool(9, NPC_JCVisible);
    cells.Bool(10, NPC_RainbowVisible);
    cells.Bool(11, NPC_CateVisible);
    cells.Bool(12, NPC_NewbieVisible);
    cells.Bool(13, RoomAvailable);
    cells.Bool(14, ToyVisible);
    cells.Bool(15, GiraffeVisible);
    cells.Bool(16, DessertVisible);
    cells.Bool(17, TrophyVisible);
    cells.IdList(18, IdListRule::SkipEmptyKeepAll, RoomText);
    cells.Bool(21, LobbyAvailable);
    cells.IdList(22, IdListRule::SkipEmptyDropZero, LobbyText);
    cells.Bool(25, GateAvailable);
    cells.Bool(26, TrainAvailable);
    cells.Bool(27, BagVisible);
    cells.Bool(28, TicketVisible);
    cells.Bool(29, CapVisible);
    cells.Bool(30, TrainDessertVisible);
    cells.Bool(31, HotdogVisible);
    cells.IdList(32, IdListRule::SkipEmptyDropZero, TrainText);
    return cells.Status();
}

} // namespace game
