// A row of the post table ("Post"): a post's author, time stamp, like count and picture.
// The body and comments are rows of the post context table.
#pragma once

#include "game/tables/BaseTable.h"
#include "game/tables/CellReader.h"

#include <optional>
#include <string>

namespace game {

class PostTableData : public BaseTable {
public:
    LoadStatus LoadTable(const CsvGrid& grid, int row) override;

    std::int32_t AccountID = 0;
    // Orders the newsfeed; written "yyyy/MM/dd HH:mm" or "yyyy/MM/dd" in the file.
    PostTime TimeStamp{};
    std::int32_t LikeCount = 0;
    // Absent or empty for a post without a picture.
    std::optional<std::string> ImageName;
};

} // namespace game
