// The cell grid of one CSV text: cells by (column, line), column first, each either a text or
// absent. Absent is not empty: a line with fewer fields than the widest line leaves its trailing
// cells absent, and the extra last column and extra last line are always absent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CsvGrid {
public:
    // (greatest field count of any line) + 1.
    int Width() const { return m_Width; }
    // (number of lines) + 1.
    int Height() const { return m_Height; }

    // The stored text of a cell (pairs of double quotes already collapsed), or nothing for an
    // absent cell. Positions outside the grid read as absent too, so a loader that reads more
    // columns than a narrow file has sees absent cells rather than memory it does not own.
    std::optional<std::string_view> Cell(int column, int line) const {
        if (line < 0 || line >= m_Height - 1 || column < 0)
            return std::nullopt;
        const std::uint32_t first = m_LineStart[std::size_t(line)];
        if (std::uint32_t(column) >= m_LineStart[std::size_t(line) + 1] - first)
            return std::nullopt;
        const Span span = m_Cells[first + std::uint32_t(column)];
        return std::string_view(m_Text).substr(span.Offset, span.Length);
    }
    bool IsAbsent(int column, int line) const { return !Cell(column, line).has_value(); }

    // The number of fields that line held (its leading present cells).
    int FieldCount(int line) const {
        if (line < 0 || line >= m_Height - 1)
            return 0;
        return int(m_LineStart[std::size_t(line) + 1] - m_LineStart[std::size_t(line)]);
    }

private:
    friend class CSVReaderBase;
    struct Span {
        std::uint32_t Offset;
        std::uint32_t Length;
    };
    // Every cell's text, one after another. The grid is stored line by line with only the
    // fields each line has: a text with one very wide line and many short ones stays small.
    std::string m_Text;
    std::vector<Span> m_Cells;
    std::vector<std::uint32_t> m_LineStart{0}; // index of each line's first cell, plus the end
    int m_Width = 1;
    int m_Height = 1;
};

} // namespace game
