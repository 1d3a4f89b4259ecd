// A row of the post context table ("PostContext"): a post's body (Order 1) or one of its
// comments, with the accounts whose names fill the text's placeholders.
#pragma once

#include "game/tables/BaseTable.h"

#include <vector>

namespace game {

class PostContextTableData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    std::int32_t RefPostID = 0;
    // 1 marks the post's own body; any other value a comment (comments keep table order).
    std::int32_t Order = 0;
    std::int32_t AccountID = 0;
    std::int32_t PostContentTID = 0;
    // Account ids for "{0}", "{1}", "{2}" in order; all three cells hold a number, 0 for none.
    std::vector<std::int32_t> TagName;
};

} // namespace game
