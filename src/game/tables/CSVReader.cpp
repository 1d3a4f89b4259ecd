#include "game/tables/CSVReader.h"

#include "engine/core/Log.h"

#include <cassert>
#include <cstring>
#include <limits>

namespace game {

namespace {

// Calls emit(field) for every field of one line (no "\r\n" inside), left to right, with pairs
// of double quotes still doubled. At each position the first rule that applies wins:
//   - a comma, carriage return or line feed is an empty field (a comma is consumed with it,
//     the other two are stepped over);
//   - a double quote opens a quoted field that runs to the next double quote not followed by
//     another one, pairs included; when the line ends first, the first quote of the last pair
//     closes it instead; at least one character or pair must lie inside, or the rule fails;
//   - otherwise a bare field runs to the next comma, carriage return or line feed.
// A comma right after a quoted or bare field is consumed; a line ending in a comma has one
// more, empty, field; an empty line has none. The scan never looks back, so it is linear: a
// quoted field that fails scanned to the end of the line without meeting a lone quote, which
// means no later field can start with one.
template <class Emit> void ScanFields(std::string_view line, Emit&& emit) {
    const std::size_t n = line.size();
    std::size_t pos = 0;
    while (pos < n) {
        const char c = line[pos];
        if (c == ',' || c == '\r' || c == '\n') {
            emit(std::string_view());
            ++pos;
            continue;
        }
        if (c == '"') {
            std::size_t i = pos + 1;
            std::size_t items = 0;
            std::size_t close = std::string_view::npos;
            std::size_t lastPair = std::string_view::npos;
            std::size_t itemsBeforeLastPair = 0;
            while (i < n) {
                if (line[i] != '"') {
                    ++i;
                    ++items;
                } else if (i + 1 < n && line[i + 1] == '"') {
                    lastPair = i;
                    itemsBeforeLastPair = items;
                    i += 2;
                    ++items;
                } else {
                    close = i;
                    break;
                }
            }
            if (close == std::string_view::npos && lastPair != std::string_view::npos &&
                itemsBeforeLastPair > 0)
                close = lastPair;
            else if (close != std::string_view::npos && items == 0)
                close = std::string_view::npos;
            if (close != std::string_view::npos) {
                emit(line.substr(pos + 1, close - pos - 1));
                pos = close + 1;
                if (pos < n && line[pos] == ',')
                    ++pos;
                continue;
            }
        }
        std::size_t end = pos + 1;
        while (end < n && line[end] != ',' && line[end] != '\r' && line[end] != '\n')
            ++end;
        emit(line.substr(pos, end - pos));
        pos = end;
        if (pos < n && line[pos] == ',')
            ++pos;
    }
    if (n > 0 && line[n - 1] == ',')
        emit(std::string_view());
}

// Calls onLine(line) for every piece of the text between "\r\n" separators, empty ones included.
template <class OnLine> void ScanLines(std::string_view text, OnLine&& onLine) {
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            onLine(text.substr(start));
            return;
        }
        onLine(text.substr(start, end - start));
        start = end + 2;
    }
}

// Appends field to out with every pair of double quotes made one, left to right without overlap.
void AppendCollapsed(std::string& out, std::string_view field) {
    std::size_t start = 0;
    while (true) {
        std::size_t quote = field.find("\"\"", start);
        if (quote == std::string_view::npos) {
            out.append(field.substr(start));
            return;
        }
        out.append(field.substr(start, quote + 1 - start));
        start = quote + 2;
    }
}

} // namespace

CsvGrid CSVReaderBase::SplitCsvGrid(std::string_view text) {
    assert(text.size() < std::numeric_limits<std::uint32_t>::max());
    CsvGrid grid;
    grid.m_Text.reserve(text.size());
    int lines = 0;
    std::size_t widest = 0;
    ScanLines(text, [&](std::string_view line) {
        const std::size_t first = grid.m_Cells.size();
        ScanFields(line, [&](std::string_view field) {
            const auto offset = std::uint32_t(grid.m_Text.size());
            AppendCollapsed(grid.m_Text, field);
            grid.m_Cells.push_back({offset, std::uint32_t(grid.m_Text.size() - offset)});
        });
        widest = std::max(widest, grid.m_Cells.size() - first);
        grid.m_LineStart.push_back(std::uint32_t(grid.m_Cells.size()));
        ++lines;
    });
    grid.m_Width = int(widest) + 1;
    grid.m_Height = lines + 1;
    return grid;
}

std::vector<std::string> CSVReaderBase::SplitCsvLine(std::string_view line) {
    std::vector<std::string> fields;
    ScanFields(line, [&](std::string_view field) { fields.emplace_back(field); });
    return fields;
}

std::string CSVReaderBase::FormatGrid(const CsvGrid& grid) {
    std::string text;
    for (int line = 0; line <= grid.Height() - 2; ++line) {
        for (int column = 0; column <= grid.Width() - 2; ++column) {
            if (auto cell = grid.Cell(column, line))
                text += *cell;
            text += '|';
        }
        text += '\n';
    }
    return text;
}

void CSVReaderBase::DebugOutputGrid(const CsvGrid& grid) {
    engine::LogInfo(FormatGrid(grid));
}

} // namespace game
