// A row of the conversation table ("Message"): which account a conversation script talks with
// and the name of its script resource.
#pragma once

#include "game/tables/BaseTable.h"

#include <optional>
#include <string>

namespace game {

class MessageTableData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    std::int32_t AccountID = 0;
    // The script resource is "MessageJson/" + this name.
    std::optional<std::string> MessageFileName;
};

} // namespace game
