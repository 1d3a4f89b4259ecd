// A row of the account table ("Account"): an account's name and profile texts, its kind and
// follower count. The player's own account takes its name and avatar from the game state.
#pragma once

#include "game/base/Enums.h"
#include "game/tables/BaseTable.h"

#include <optional>
#include <string>

namespace game {

class AccountTableData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    std::int32_t NameTID = 0;
    std::int32_t ProfileTID = 0;
    game::AccountType AccountType = game::AccountType::Main;
    // Kept but unused: avatars are found by account id.
    std::optional<std::string> ImageName;
    std::int32_t FollowerCount = 0;
};

} // namespace game
