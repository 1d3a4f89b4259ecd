/*
 * Loads one text id with its two language texts.
 */
#include "game/tables/ContentData.h"

#include "game/tables/CellReader.h"

namespace game {

LoadStatus ContentData::LoadTable(const CsvGrid& grid, int row) {
    CellReader cells(grid, row);
    if (cells.IsAbsent(0))
        return {};
    std::optional<std::string> chinese, english;
    // Both entries are added or neither: when the id fails, the chain stops and textDic stays
    // empty.
    if (cells.Int(0, Id) && cells.Text(1, chinese) && cells.Text(2, english)) {
        textDic.Add(SystemLanguage::ChineseTraditional, std::move(chinese));
        textDic.Add(SystemLanguage::English, std::move(english));
    }
    return cells.Status();
}

} // namespace game
