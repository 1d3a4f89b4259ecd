// The base of every content table row. A row reads its own cells from one line of the cell
// grid; the reader creates one record per line and never reuses one.
#pragma once

#include "game/tables/CsvGrid.h"
#include "game/tables/TableError.h"

#include <cstdint>

namespace game {

class BaseTable {
public:
    virtual ~BaseTable() = default;

    // Reads the fields from line `row` of the grid. The base reads nothing.
    virtual LoadStatus LoadTable(const CsvGrid& grid, int row) {
        (void)grid;
        (void)row;
        return {};
    }

    // The row's key in its table; set by the row type's loader.
    std::int32_t Id = 0;
    // The 1-based line of the file the record was read from, for messages about the row.
    std::int32_t SourceLine = 0;

protected:
    BaseTable() = default;
    BaseTable(const BaseTable&) = default;
    BaseTable& operator=(const BaseTable&) = default;
    BaseTable(BaseTable&&) = default;
    BaseTable& operator=(BaseTable&&) = default;
};

} // namespace game
