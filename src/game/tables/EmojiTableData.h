// A row of the emoji table ("Emoji"): an emoji as it occurs in texts and the name of the
// picture drawn over it. The registry keeps only the map these rows build.
#pragma once

#include "game/tables/BaseTable.h"

#include <optional>
#include <string>

namespace game {

class EmojiTableData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    std::optional<std::string> Emoji;
    std::optional<std::string> EmojiImageName;
};

} // namespace game
