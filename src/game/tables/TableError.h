// How a content table fault travels: a row loader reports the first cell it cannot convert
// (CellError), the reader adds the table and line (TableError), and loading stops there.
// The content ships with the build, so a fault here is a fault of the build, reported once.
#pragma once

#include "engine/core/Result.h"

#include <optional>
#include <string>
#include <string_view>

namespace game {

// A cell a row loader could not convert. Column is 0-based; Text is absent for an absent cell.
struct CellError {
    int Column = 0;
    std::optional<std::string> Text;
    // What the cell should have held, as a noun phrase ("an integer", "a date").
    std::string Expected;
    // When set, says what is wrong with a present cell instead of "is not " + Expected
    // ("is already in the emoji map").
    std::string Problem;
};

// The outcome of LoadTable on one line: the first cell it could not convert, if any.
using LoadStatus = engine::Result<void, CellError>;

// One fault that stopped loading, as one line for the log and the tool:
// `CSV Post line 12 column 3: "2026/13/01" is not a date`.
struct TableError {
    std::string Table; // resource name ("Post")
    int Line = 0;      // 1-based as a spreadsheet shows it; 0 when the fault is not about a cell
    int Column = 0;    // 1-based; 0 when the fault is not about a cell
    std::string Message;

    // A fault of the cell at 0-based (column, line) of the named table.
    static TableError AtCell(std::string_view table, int line, const CellError& cell);
    // A fault of the table as a whole ("CSV not found : Post").
    static TableError Whole(std::string_view table, std::string message);
};

// A table operation's outcome: its value (nothing for a check), or the fault that stopped it.
template <class T = void> using TableResult = engine::Result<T, TableError>;

} // namespace game
