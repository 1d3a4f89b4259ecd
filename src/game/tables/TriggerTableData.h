// A row of the trigger table ("Trigger"): the event (kind and id) that fires the row, up to two
// flags it needs, and what it does (kind and id of its target). Walked in file order.
#pragma once

#include "game/base/Enums.h"
#include "game/tables/BaseTable.h"

namespace game {

class TriggerTableData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    std::int32_t TargetID = 0;
    game::TriggerType TargetType = game::TriggerType::SPECIAL;
    std::int32_t TriggerID = 0;
    game::TriggerType TriggerType = game::TriggerType::SPECIAL;
    // Flags that must be set for the row to fire; 0 for none (an absent or empty cell).
    std::int32_t GameConditionID = 0;
    std::int32_t GameConditionID2 = 0;
};

} // namespace game
