/*
 * Joins a post's saved flags to its table rows, which are found by ID through the active story
 * engine and remembered as plain pointers. The accessors go through the two cache methods and fall
 * back to a neutral value when a row is missing. Since the pointers lead into the tables,
 * ForgetRows must be called once those are loaded again.
 */
#include "game/core/PostData.h"

#include "engine/core/Log.h"
#include "game/core/PlayerController.h"
#include "game/tables/TableController.h"

#include <algorithm>

namespace game {

namespace {
const TableController* Tables() {
    const PlayerController* player = PlayerController::Active();
    return player ? &player->Tables() : nullptr;
}

// Static, so the reference TagName returns stays valid after the call.
const IdList& EmptyList() {
    static const IdList empty;
    return empty;
}

// Counts minutes from the Unix epoch at 600000000 ticks each, so 2 minutes add 1200000000 ticks.
DateTime ToDateTime(PostTime time) {
    const int64_t minutes = time.time_since_epoch().count();
    return DateTime{DateTime::UnixEpochTicks + minutes * 600000000};
}
} // namespace

PostData::PostData(const PostTableData& row) : ID(row.Id), m_PostRow(&row) {}

const PostTableData* PostData::PostTableDataCache() const {
    if (m_PostRow)
        return m_PostRow;
    const TableController* tables = Tables();
    m_PostRow = tables && tables->_PostTable ? tables->_PostTable->Find(ID) : nullptr;
    // Only the error is limited to once; the lookup is repeated on each call, so a row that
    // becomes available later is still found.
    if (!m_PostRow && !m_PostRowMissing) {
        m_PostRowMissing = true;
        engine::LogError("Data not exist, _PostDataTable , ID = " + std::to_string(ID));
    }
    return m_PostRow;
}

const PostContextTableData* PostData::PostContextTableDataCache() const {
    if (m_BodyRow)
        return m_BodyRow;
    const TableController* tables = Tables();
    if (!tables || !tables->_PostContextTable)
        return nullptr;
    // No early exit: a later matching row replaces an earlier one.
    for (const PostContextTableData& row : *tables->_PostContextTable)
        if (row.RefPostID == ID && row.Order == 1)
            m_BodyRow = &row;
    return m_BodyRow;
}

int32_t PostData::AccountID() const {
    const PostTableData* row = PostTableDataCache();
    return row ? row->AccountID : 0;
}

const IdList& PostData::TagName() const {
    if (!PostTableDataCache())
        return EmptyList();
    const PostContextTableData* body = PostContextTableDataCache();
    return body ? body->TagName : EmptyList();
}

int32_t PostData::ContentID() const {
    if (!PostTableDataCache())
        return 0;
    const PostContextTableData* body = PostContextTableDataCache();
    return body ? body->PostContentTID : 0;
}

DateTime PostData::Time() const {
    const PostTableData* row = PostTableDataCache();
    return row ? ToDateTime(row->TimeStamp) : DateTime::Now();
}

int32_t PostData::Like() const {
    const PostTableData* row = PostTableDataCache();
    return row ? row->LikeCount : 0;
}

std::string PostData::ImageName() const {
    const PostTableData* row = PostTableDataCache();
    return row ? row->ImageName.value_or(std::string()) : std::string();
}

// Scans the whole table on each call and keeps nothing. The pointers belong to the table and must
// not be used after it is gone.
std::vector<const PostContextTableData*> PostData::GetCommentDataList() const {
    std::vector<const PostContextTableData*> comments;
    const TableController* tables = Tables();
    if (tables && tables->_PostContextTable)
        for (const PostContextTableData& row : *tables->_PostContextTable)
            if (row.RefPostID == ID && row.Order != 1)
                comments.push_back(&row);
    return comments;
}

} // namespace game
