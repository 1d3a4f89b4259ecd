// A row of the achievement table ("Achievement"): the text ids of an achievement's name and
// description. The id also selects its icon.
#pragma once

#include "game/tables/BaseTable.h"

namespace game {

class AchievementTableData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    std::int32_t Name = 0;
    std::int32_t Description = 0;
};

} // namespace game
