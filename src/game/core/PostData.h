// One newsfeed post of the game state: the persisted flags (liked, read) and, found lazily
// through the active story engine's table registry, the post's table rows. A post without its
// row logs the fault once and reads as empty.
#pragma once

#include "game/base/DateTime.h"
#include "game/conversation/MessageData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class PostTableData;
class PostContextTableData;

class PostData {
public:
    int32_t ID = 0;
    bool IsLike = false;
    bool FirstLike = false;
    bool IsRead = false;

    PostData() = default;
    explicit PostData(const PostTableData& row);

    void SetNewsfeedData(const PostTableData& row) { m_PostRow = &row; }

    // The post row, looked up by ID on first use; nothing (with an error line) without one.
    const PostTableData* PostTableDataCache() const;
    // The body row (the last order-1 row of this post in file order); looked for again on
    // every read while there is none.
    const PostContextTableData* PostContextTableDataCache() const;

    int32_t AccountID() const;
    // The body row's tags; empty without a post row or a body row.
    const IdList& TagName() const;
    // The body row's text id; 0 without a post row or a body row.
    int32_t ContentID() const;
    // The post row's time stamp; the current local time without a post row.
    DateTime Time() const;
    int32_t Like() const;
    // The post row's picture name; empty without a post row or picture.
    std::string ImageName() const;
    // The post's comment rows (every other order), in the table's file order.
    std::vector<const PostContextTableData*> GetCommentDataList() const;

    // Drops the row caches (the tables were loaded again).
    void ForgetRows() const {
        m_PostRow = nullptr;
        m_BodyRow = nullptr;
        m_PostRowMissing = false;
    }

    // Compares the persisted fields.
    bool operator==(const PostData& other) const {
        return ID == other.ID && IsLike == other.IsLike && FirstLike == other.FirstLike &&
               IsRead == other.IsRead;
    }

private:
    mutable const PostTableData* m_PostRow = nullptr;
    mutable const PostContextTableData* m_BodyRow = nullptr;
    // The error of a missing row is written once per post, not on every frame that reads it.
    mutable bool m_PostRowMissing = false;
};

} // namespace game
