// The form of a content table file, checked before its cells are read, so that a file saved
// with the wrong line ends, a quote left open, an extra column, a byte order mark or bytes that
// are not UTF-8 stop loading with one error that names the line and column, instead of rows
// that silently merge or split. The cell grammar itself stays the reader's. The header's names
// are checked apart: the loaders read columns by position and never the header, so a renamed
// header is the linter's error and only a warning for the game.
#pragma once

#include "game/tables/TableError.h"

#include <optional>
#include <string_view>

namespace game {

// The header line each table file begins with (nothing for a name that is no content table).
std::optional<std::string_view> CsvHeaderOf(std::string_view table);

// The first fault of the text's form, or nothing. Column is the 1-based cell of the line.
TableResult<> CheckCsvFormat(std::string_view text, std::string_view table);
// A header line that differs from the table's own, named at its first differing cell.
TableResult<> CheckCsvHeader(std::string_view text, std::string_view table);

} // namespace game
