/*
 * Builds the one-line messages for table faults, either for one cell, quoting its content, or for
 * a whole table, where line and column stay 0.
 */
#include "game/tables/TableError.h"

namespace game {

namespace {
// The cell as it appears in the message: quoted, kept on one line, and cut when very long.
std::string QuoteCell(std::string_view text) {
    constexpr std::size_t kMaxShown = 80;
    std::string shown = "\"";
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The limit counts input bytes, and a cut waits for a byte that starts a UTF-8 character.
        // A three-byte character starting at the 80th byte is therefore kept whole, and the dots
        // follow it.
        if (count >= kMaxShown && (c & 0xC0) != 0x80) {
            shown += "...";
            break;
        }
        if (c == '\r')
            shown += "\\r";
        else if (c == '\n')
            shown += "\\n";
        else
            shown += char(c);
        ++count;
    }
    return shown + "\"";
}
} // namespace

TableError TableError::AtCell(std::string_view table, int line, const CellError& cell) {
    TableError error;
    error.Table = std::string(table);
    error.Line = line + 1;
    error.Column = cell.Column + 1;
    error.Message = "CSV " + error.Table + " line " + std::to_string(error.Line) + " column " +
                    std::to_string(error.Column) + ": ";
    // Problem counts only when the cell has text; an absent cell is reported as missing whatever
    // Problem says.
    if (cell.Text && !cell.Problem.empty())
        error.Message += QuoteCell(*cell.Text) + " " + cell.Problem;
    else if (cell.Text)
        error.Message += QuoteCell(*cell.Text) + " is not " + cell.Expected;
    else
        error.Message += "missing cell, expected " + cell.Expected;
    return error;
}

TableError TableError::Whole(std::string_view table, std::string message) {
    TableError error;
    error.Table = std::string(table);
    error.Message = std::move(message);
    return error;
}

} // namespace game
