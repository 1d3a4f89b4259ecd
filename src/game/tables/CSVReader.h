// The CSV reader: splits a table text into lines and fields by the one grammar every content
// table uses, stores them in a cell grid, and hands each line after the header to a fresh row
// record. It knows nothing about columns or meanings; the row type alone decides those.
#pragma once

#include "game/tables/BaseTable.h"
#include "game/tables/CsvGrid.h"
#include "game/tables/Table.h"
#include "game/tables/TableError.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// The parts of the reader that do not depend on the row type.
class CSVReaderBase {
public:
    // The cell grid of a whole text. Lines end only at "\r\n"; a lone "\r" or "\n" stays
    // inside its line. Texts are limited to 4 GiB (resources are far smaller).
    static CsvGrid SplitCsvGrid(std::string_view text);
    // The fields of one line, in order, with pairs of double quotes still doubled.
    static std::vector<std::string> SplitCsvLine(std::string_view line);
    // Writes the grid to the log as one information entry: each line's cells followed by "|",
    // one text line per grid line; absent cells print as nothing. A diagnostic only.
    static void DebugOutputGrid(const CsvGrid& grid);
    // The text DebugOutputGrid writes.
    static std::string FormatGrid(const CsvGrid& grid);
};

template <class Row> class CSVReader : public CSVReaderBase {
    static_assert(std::is_base_of_v<BaseTable, Row> && std::is_default_constructible_v<Row>);

public:
    // The table of the text, or the first cell fault, named after tableName ("Post").
    static TableResult<Table<Row>> CreateTable(std::string_view text, std::string_view tableName) {
        CSVReader reader;
        return reader.loadTable(text, tableName);
    }

    TableResult<Table<Row>> loadTable(std::string_view text, std::string_view tableName) {
        Table<Row> records;
        const CsvGrid grid = SplitCsvGrid(text);
        if (TableResult<> mapped = mapping(grid, records, tableName); !mapped.Ok())
            return engine::Fail(mapped.Error());
        return records;
    }

    // One record per line after the header, stored under its Id; a repeated id replaces the
    // earlier record in its place. Empty lines load too (as records with every field at its
    // default, under id 0), since every row type treats an absent first cell that way.
    static TableResult<> mapping(const CsvGrid& grid, Table<Row>& records, std::string_view tableName) {
        const int lines = grid.Height() - 1;
        records.Reserve(std::size_t(lines > 1 ? lines - 1 : 0));
        for (int r = 1; r < lines; ++r) {
            Row record;
            record.SourceLine = r + 1;
            if (LoadStatus status = record.LoadTable(grid, r); !status.Ok())
                return engine::Fail(TableError::AtCell(tableName, r, status.Error()));
            records.Store(std::move(record));
        }
        return {};
    }
};

} // namespace game
