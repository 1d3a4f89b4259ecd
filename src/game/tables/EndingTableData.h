// A row of the ending table ("Ending"): which scenes of an ending's illustrated transition are
// shown (calendar, door, room, lobby, gate, train), which figures and props are visible, and
// the texts each scene shows one after another.
#pragma once

#include "game/tables/BaseTable.h"

#include <vector>

namespace game {

class EndingTableData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    bool CalenderAvailable = false;
    std::vector<std::int32_t> CalenderText;
    bool DoorAvailable = false;
    bool NPC_JCVisible = false;
    bool NPC_RainbowVisible = false;
    bool NPC_CateVisible = false;
    bool NPC_NewbieVisible = false;
    bool RoomAvailable = false;
    bool ToyVisible = false;
    bool GiraffeVisible = false;
    bool DessertVisible = false;
    bool TrophyVisible = false;
    // Unlike the other three lists, a 0 here is a text id that is kept.
    std::vector<std::int32_t> RoomText;
    bool LobbyAvailable = false;
    std::vector<std::int32_t> LobbyText;
    bool GateAvailable = false;
    bool TrainAvailable = false;
    bool BagVisible = false;
    bool TicketVisible = false;
    bool CapVisible = false;
    bool TrainDessertVisible = false;
    bool HotdogVisible = false;
    std::vector<std::int32_t> TrainText;
};

} // namespace game
